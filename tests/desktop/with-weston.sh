#!/bin/sh
# Runs a command as a client of a headless Wayland compositor (weston) of
# its own. Exit code 77 (skipped) when weston is not installed.
set -u
command -v weston >/dev/null 2>&1 || { echo "SKIP: weston is not installed (scripts/install-deps.sh installs it)"; exit 77; }
runtime=$(mktemp -d) || exit 1
chmod 700 "$runtime"
socket=varkelo-test
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=$socket --idle-time=0 >"$runtime/weston.log" 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null; wait $compositor 2>/dev/null; rm -rf "$runtime"' EXIT
# The socket appears once the compositor listens.
tries=0
until [ -S "$runtime/$socket" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 $compositor 2>/dev/null; then
        cat "$runtime/weston.log"
        exit 1
    fi
    sleep 0.05
done
# The headless compositor has no seat, and Qt's Wayland text input fails
# without one; the plain compose input method serves key events as well.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$@"
