#!/bin/sh
# Times a second start of the program handing a look-up to its running copy
# (bench/lookup-forward.sh) under Xvfb with a notification area. The first
# argument is the number of rounds (default 31); BUILD names the build
# folder (default build-bench).
set -eu
cd "$(dirname "$0")/.."
runs=${1:-31}
build=${BUILD:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel 2 --target varkelo
exec xvfb-run -a -s '-screen 0 1280x1024x24' sh -c \
    'trayer --edge top --align right --widthtype request --height 28 >/dev/null 2>&1 & tray=$!; sleep 1; \
     status=0; bench/lookup-forward.sh "$1" "$2" || status=$?; kill $tray 2>/dev/null; exit $status' \
    sh "$runs" "$build/src/app/varkelo"
