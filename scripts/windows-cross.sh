#!/bin/sh
# windows-cross.sh WORK_DIR HOST_PACK HOST_LOOKUP
#
# Builds the core, its tests and varkelo-lookup for Windows x86_64 and i686
# with Debian's mingw-w64, each in a folder of WORK_DIR; runs the x86_64
# tests under Wine and checks that the Windows varkelo-lookup answers as
# HOST_LOOKUP (this machine's, built over the same lists) does, for English
# and Pashto arguments and standard input. This machine's kernel runs no
# 32-bit programs, so the i686 build is built, not run. HOST_PACK is
# varkelo-pack built for this machine: the cross builds run it. Exit code
# 77: a tool is missing and nothing was checked.
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$1 pack=$2 host_lookup=$3
wine=/usr/lib/wine/wine64

for tool in x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-posix "$wine"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/install-deps.sh)"; exit 77; }
done
[ -f /usr/src/googletest/CMakeLists.txt ] || { echo "skipped: no /usr/src/googletest"; exit 77; }
launcher=""
command -v ccache >/dev/null && launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache

# Configures and builds the core, its tests and varkelo-lookup for one
# architecture, unoptimised and without debugging data: quickest to build.
build() {
    arch=$1
    shift
    start=$(date +%s)
    cmake -S "$source_dir" -B "$work/$arch" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/toolchains/mingw-w64-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_C_FLAGS_DEBUG=-O0 -DVARKELO_BUILD_PROGRAM=OFF -DVARKELO_BUILD_TESTS=ON \
        -DVARKELO_GTEST_SOURCE_DIR=/usr/src/googletest -DVARKELO_HOST_PACK="$pack" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" $launcher "$@" >"$work/$arch-configure.log" ||
        { cat "$work/$arch-configure.log"; exit 1; }
    cmake --build "$work/$arch" --parallel 2 --target varkelo_core_tests LookupOptionsTest varkelo-lookup
    echo "windows $arch: built in $(($(date +%s) - start)) s"
}

# x86_64 reads its built-in dictionary from a resource, as MSVC builds do,
# and Wine runs it; i686 includes it with the assembler, under the
# underscore-prefixed names of 32-bit Windows, and the linker checks them.
build x86_64 -DVARKELO_DICTIONARY_AS_RESOURCE=ON

# A Wine of our own for this run, made ready once before the tests.
WINEPREFIX=$(mktemp -d)
WINEDEBUG=-all
WINELOADER=$wine
export WINEPREFIX WINEDEBUG WINELOADER
trap '/usr/lib/wine/wineserver64 -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
start=$(date +%s)
"$wine" wineboot --init >/dev/null 2>&1
echo "wine: prefix ready in $(($(date +%s) - start)) s"

status=0
ctest --test-dir "$work/x86_64" --output-on-failure --no-tests=error || status=1

lookup="$work/x86_64/src/lookup/varkelo-lookup.exe"
# Both programs read the same input; output and exit status must agree byte for byte.
compare() {
    description=$1
    shift
    printf '%s' "$input" | "$host_lookup" "$@" >"$work/expected.out" 2>/dev/null && expected=0 || expected=$?
    printf '%s' "$input" | "$wine" "$lookup" "$@" >"$work/actual.out" 2>/dev/null && actual=0 || actual=$?
    if [ "$expected" = "$actual" ] && cmp -s "$work/expected.out" "$work/actual.out"; then
        echo "lookup $description: same answer (status $actual)"
    else
        echo "lookup $description: differs (status $expected here, $actual on Windows)"
        diff "$work/expected.out" "$work/actual.out" || true
        status=1
    fi
}
input=""
compare "English argument" tea
compare "Pashto argument" --pashto پښ
compare "several arguments" book zzzz --pashto
input=$(printf 'water\r\npeace\n')
compare "standard input" --
input=$(printf 'پښ\nکور\n')
compare "Pashto on standard input" --pashto

# On a terminal Wine gives the program a console, which it writes to in
# UTF-16: the Pashto headword must reach the terminal whole.
headword=$("$host_lookup" --pashto پښ | cut -f1)
script -qec "\"$wine\" \"$lookup\" --pashto پښ" /dev/null </dev/null >"$work/console.out" 2>&1 || true
if grep -qF "$headword" "$work/console.out"; then
    echo "lookup on a console: $headword shown"
else
    echo "lookup on a console: $headword not shown"
    cat "$work/console.out"
    status=1
fi

build i686 -DVARKELO_DICTIONARY_AS_RESOURCE=OFF
exit $status
