#!/bin/sh
# Times a key typed into the program's search box, from the press until the
# X server shows the first changed pixels, against a plain QLineEdit in a
# window of the same size (the floor), under Xvfb with a notification area,
# interleaved round by round: see bench/latency/keystroke-runs.sh. The first
# argument is the number of rounds (default 9); BUILD names the build folder
# (default build-bench); WORD is the word typed (default mountain).
set -eu
cd "$(dirname "$0")/.."
runs=${1:-9}
build=${BUILD:-build-bench}
scripts/install-deps.sh libxcb-damage0-dev libxcb-xtest0-dev
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel 2 --target varkelo varkelo-line-edit-window varkelo-pixel-watch
exec xvfb-run -a -s '-screen 0 1280x1024x24' bench/latency/keystroke-runs.sh "$runs" "$build"
