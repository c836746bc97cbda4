#!/bin/sh
# Runs a command as a client of a headless Wayland compositor (weston) of
# its own. Exit code 77 (skipped) when weston is not installed.
# WESTON_BACKEND=x11-backend.so runs it in a window of the X server in
# DISPLAY instead, which gives it a seat (keyboard, pointer, clipboard);
# skipped without one.
set -u
command -v weston >/dev/null 2>&1 || { echo "SKIP: weston is not installed (scripts/install-deps.sh installs it)"; exit 77; }
backend=${WESTON_BACKEND:-headless-backend.so}
if [ "$backend" = x11-backend.so ] && [ -z "${DISPLAY:-}" ]; then
    echo "SKIP: no DISPLAY for weston's X11 back-end"
    exit 77
fi
runtime=$(mktemp -d) || exit 1
chmod 700 "$runtime"
socket=varkelo-test
XDG_RUNTIME_DIR=$runtime weston --backend=$backend --socket=$socket --idle-time=0 >"$runtime/weston.log" 2>&1 &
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
