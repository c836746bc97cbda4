#!/bin/sh
# Installs the Debian 12 packages that building, running and testing need,
# and those named as arguments (the benchmarks' own); packages already
# present are left alone.
set -eu

packages="cmake g++ make pkg-config qt6-base-dev libxcb1-dev libfontconfig-dev libgtest-dev libbenchmark-dev libicu-dev \
xvfb xauth xdotool xterm x11-utils x11-xkb-utils xkb-data wmctrl trayer openbox tint2 weston qt6-wayland wl-clipboard xclip unrtf fonts-noto-core fonts-dejavu-core fonts-liberation2 fontconfig nodejs \
desktop-file-utils appstream dpkg-dev dbus at-spi2-core python3 python3-pyatspi scdoc man-db lintian hicolor-icon-theme \
libreoffice-writer-nogui poppler-utils \
clang libclang-rt-14-dev zlib1g-dev nlohmann-json3-dev sdcv dictzip stardict-czech dict-freedict-eng-lat dict-freedict-eng-ara dict-freedict-ara-eng wordnet-base python3-icu \
g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine64 wine $*"

missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 $missing
