#!/bin/sh
# Runs a command on an X server of its own (Xvfb) with a window manager
# (openbox), so that it may switch keyboard layouts, grab keys and stack
# windows without touching the X server other tests share. Exit code 77
# (skipped) where there is no display, as for the other desktop tests.
set -u
[ -n "${DISPLAY:-}" ] || { echo "SKIP: no DISPLAY"; exit 77; }
for tool in Xvfb openbox xprop; do
    command -v $tool >/dev/null 2>&1 || { echo "$tool is not installed (scripts/install-deps.sh installs it)"; exit 1; }
done
work=$(mktemp -d) || exit 1
# -noreset keeps a layout set while no client is connected.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
trap 'kill $manager $server 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
manager=""
tries=0
until [ -s "$work/display" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 400 ] || ! kill -0 $server 2>/dev/null; then
        cat "$work/xvfb.log"
        exit 1
    fi
    sleep 0.05
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
# Nobody's own settings: openbox's defaults.
XDG_CONFIG_HOME=$work openbox >"$work/openbox.log" 2>&1 &
manager=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ $tries -gt 400 ] || ! kill -0 $manager 2>/dev/null; then
        cat "$work/openbox.log"
        exit 1
    fi
    sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
