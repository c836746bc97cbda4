#!/bin/sh
# Times `varkelo --lookup WORD` handed to a hidden running copy, before and
# after a change, under Xvfb with a window manager and a notification area:
# see bench/latency/handoff-runs.sh. BEFORE names the other build's
# `varkelo` (e.g. a build of main: BEFORE=../main/build/src/app/varkelo);
# the first argument is the number of rounds (default 21); BUILD names
# this tree's build folder (default build-bench).
set -eu
cd "$(dirname "$0")/.."
runs=${1:-21}
build=${BUILD:-build-bench}
: "${BEFORE:?BEFORE must name the varkelo program to compare with}"
scripts/install-deps.sh libxcb-damage0-dev libxcb-xtest0-dev
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel 2 --target varkelo varkelo-pixel-watch
exec xvfb-run -a -s '-screen 0 1920x1200x24' bench/latency/handoff-runs.sh "$runs" "$(realpath "$BEFORE")" \
    "$PWD/$build/src/app/varkelo" "$PWD/$build/bench/varkelo-pixel-watch"
