#!/bin/sh
# Times whole programs from process start until the main window is shown
# and answers input, with their memory, under Xvfb with a notification
# area, interleaved round by round: an empty Qt Widgets window (the floor),
# the same window painting the program's captions in its fonts (the cost
# of showing any text), the program with made-up lists of the full
# dictionary's size, with 16 times those lists, and as shipped. The first
# argument is the number of rounds (default 15). With --instructions
# instead, counts each program's instructions to the same point under
# callgrind, once each: the figures to compare when the machine is busy or
# a difference is small. With --settled, times each from its start until
# the screen shows its window as it stands once settled, with the processor
# time it has used by then (needs libxcb-damage0-dev and libxcb-xtest0-dev
# for varkelo-pixel-watch); the program also runs there with two FreeDict
# images as a user imports them, vouched for by the record of checked files
# as at every start after the first: English-Arabic and Arabic-English
# (87,424 and 49,660 headwords), and English-German (464,221 entries).
# With --timeline (as root, with perf), prints the median moment of each
# step of a start (bench/startup-timeline.sh) for the floors and the program.
set -eu
cd "$(dirname "$0")/.."
mode=times
case ${1:-} in
--instructions | --settled | --timeline)
    mode=${1#--}
    shift
    ;;
esac
runs=${1:-15}
scripts/install-deps.sh valgrind libxcb-damage0-dev libxcb-xtest0-dev dict-freedict-eng-deu linux-perf
launcher=""
command -v ccache >/dev/null && launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_BENCHMARKS=ON $launcher >/dev/null
cmake --build build-bench --parallel 2 --target varkelo-empty-window varkelo-text-window varkelo-full-scale varkelo-16x \
    varkelo varkelo-window varkelo-pixel-watch varkelo-pack varkelo-lookup
set -- build-bench/bench/varkelo-empty-window build-bench/bench/varkelo-text-window build-bench/bench/varkelo-full-scale \
    build-bench/bench/varkelo-16x build-bench/src/app/varkelo
case $mode in
instructions) set -- bench/startup-instructions.sh "$@" ;;
timeline)
    set -- bench/startup-timeline.sh "$runs" build-bench/src/libexec/varkelo/varkelo-window \
        build-bench/bench/varkelo-empty-window build-bench/bench/varkelo-text-window build-bench/src/app/varkelo
    ;;
settled)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    dictd=/usr/share/dictd
    build-bench/src/pack/varkelo-pack --english-pashto "$dictd/freedict-eng-ara.index" \
        --pashto-english "$dictd/freedict-ara-eng.index" -o "$work/freedict-eng-ara.vkd" >/dev/null
    build-bench/src/pack/varkelo-pack --english-pashto "$dictd/freedict-eng-deu.index" \
        -o "$work/freedict-eng-deu.vkd" >/dev/null
    # A record trusts a file two seconds old or more.
    sleep 2
    for image in freedict-eng-ara freedict-eng-deu; do
        XDG_CACHE_HOME="$work/cache" build-bench/src/lookup/varkelo-lookup --dictionary "$work/$image.vkd" apple \
            >/dev/null
    done
    # Each contestant starts through a script of its own, so all pay the same exec.
    contestants=""
    contestant() {
        printf '#!/bin/sh\n%s\n' "$2" >"$work/$1"
        chmod +x "$work/$1"
        contestants="$contestants $work/$1"
    }
    for program in "$@"; do
        contestant "$(basename "$program")" "unset VARKELO_DICTIONARY; exec '$PWD/$program'"
    done
    for image in freedict-eng-ara freedict-eng-deu; do
        contestant "varkelo-$image" \
            "XDG_CACHE_HOME='$work/cache' VARKELO_DICTIONARY='$work/$image.vkd' exec '$PWD/build-bench/src/app/varkelo'"
    done
    # shellcheck disable=SC2086
    set -- bench/startup-settled.sh "$runs" build-bench/bench/varkelo-pixel-watch $contestants
    ;;
*) set -- bench/startup-runs.sh "$runs" "$@" ;;
esac
status=0
xvfb-run -a -s '-screen 0 1280x1024x24' sh -c \
    'trayer --edge top --align right --widthtype request --height 28 >/dev/null 2>&1 & tray=$!; sleep 1; \
     status=0; "$@" || status=$?; kill $tray 2>/dev/null; exit $status' sh "$@" || status=$?
exit $status
