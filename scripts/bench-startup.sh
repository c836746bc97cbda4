#!/bin/sh
# Times the whole program from process start until its main window is shown
# and answers input, with its peak memory, under Xvfb with a notification
# area: first built with made-up word lists of the full dictionary's size,
# then as shipped. The first argument is the number of runs (default 9).
set -eu
cd "$(dirname "$0")/.."
runs=${1:-9}
scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build-bench --parallel 2 --target varkelo-full-scale varkelo
exec xvfb-run -a -s '-screen 0 1280x1024x24' sh -c \
    'trayer --edge top --align right --widthtype request --height 28 >/dev/null 2>&1 & tray=$!; sleep 1; \
     status=0; \
     bench/startup-runs.sh build-bench/bench/varkelo-full-scale "$1" || status=$?; \
     bench/startup-runs.sh build-bench/src/app/varkelo "$1" || status=$?; \
     kill $tray 2>/dev/null; exit $status' sh "$runs"
