#!/bin/sh
# Times a lookup handed to a copy that already runs, from the command to
# the entry's pixels on the X server, for Varkelo (`varkelo --lookup WORD`)
# and for GoldenDict (`goldendict WORD`) side by side, under Xvfb with a
# window manager and a notification area: see bench/latency/lookup-runs.sh.
# The first argument is the number of rounds (default 30); BUILD names the
# build folder (default build-bench); VARKELO_COMMAND replaces Varkelo's
# command, @WORD standing for the word (`BUILD/src/app/varkelo` alone
# times bringing the hidden window up).
set -eu
cd "$(dirname "$0")/.."
runs=${1:-30}
build=${BUILD:-build-bench}
scripts/install-deps.sh goldendict libxcb-damage0-dev libxcb-xtest0-dev python3
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel 2 --target varkelo varkelo-pixel-watch
exec xvfb-run -a -s '-screen 0 1920x1200x24' bench/latency/lookup-runs.sh "$runs" "$build"
