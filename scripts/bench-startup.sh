#!/bin/sh
# Times whole programs from process start until the main window is shown
# and answers input, with their memory, under Xvfb with a notification
# area, interleaved round by round: an empty Qt Widgets window (the floor),
# the same window painting the program's captions in its fonts (the cost
# of showing any text), the program with made-up lists of the full
# dictionary's size, with 16 times those lists, and as shipped. The first argument is the number of
# rounds (default 15). With --instructions instead, counts each program's
# instructions to the same point under callgrind, once each: the figures
# to compare when the machine is busy or a difference is small. With
# --settled, times each from its start until the screen shows its window as
# it stands once settled (needs libxcb-damage0-dev and libxcb-xtest0-dev
# for varkelo-pixel-watch).
set -eu
cd "$(dirname "$0")/.."
mode=times
case ${1:-} in
--instructions | --settled)
    mode=${1#--}
    shift
    ;;
esac
runs=${1:-15}
scripts/install-deps.sh valgrind libxcb-damage0-dev libxcb-xtest0-dev
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build-bench --parallel 2 --target varkelo-empty-window varkelo-text-window varkelo-full-scale varkelo-16x varkelo \
    varkelo-pixel-watch
case $mode in
instructions) set -- bench/startup-instructions.sh ;;
settled) set -- bench/startup-settled.sh "$runs" build-bench/bench/varkelo-pixel-watch ;;
*) set -- bench/startup-runs.sh "$runs" ;;
esac
exec xvfb-run -a -s '-screen 0 1280x1024x24' sh -c \
    'trayer --edge top --align right --widthtype request --height 28 >/dev/null 2>&1 & tray=$!; sleep 1; \
     status=0; \
     "$@" build-bench/bench/varkelo-empty-window build-bench/bench/varkelo-text-window \
         build-bench/bench/varkelo-full-scale \
         build-bench/bench/varkelo-16x build-bench/src/app/varkelo || status=$?; \
     kill $tray 2>/dev/null; exit $status' sh "$@"
