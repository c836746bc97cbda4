#!/bin/sh
# lookup-forward.sh RUNS PROGRAM — run inside an X server with a notification
# area (see scripts/bench-lookup-forward.sh).
#
# Times a second start of PROGRAM handing its request to the running copy,
# from its start until it has ended: a plain start (show the window), a
# --lookup of a word and a --lookup-selection, in turn, RUNS rounds, so that
# the machine's changing load falls on all three alike. Prints the median,
# minimum and maximum of each.
set -eu
runs=$1
program=$2
results=$(mktemp -d)
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
"$program" /startup >/dev/null 2>&1 &
running=$!
trap 'kill $running 2>/dev/null; wait $running 2>/dev/null; rm -rf "$results" "$runtime"' EXIT
until [ -S "$runtime"/varkelo-* ] 2>/dev/null; do sleep 0.05; done
printf 'house' | xclip -selection primary -i >/dev/null 2>&1

nanoseconds() { date +%s%N; }

time_of() {
    name=$1
    shift
    start=$(nanoseconds)
    "$program" "$@" >/dev/null 2>&1
    end=$(nanoseconds)
    echo $(((end - start) / 1000)) >>"$results/$name"
}

run=1
while [ "$run" -le "$runs" ]; do
    time_of show
    time_of lookup --lookup house
    time_of lookup-selection --lookup-selection
    run=$((run + 1))
done
kill -0 $running || { echo "the running copy ended"; exit 1; }
for name in show lookup lookup-selection; do
    sort -n "$results/$name" | awk -v name="$name" '
        { v[NR] = $1 }
        END { printf "  %-17s median %6.1f ms  (min %.1f, max %.1f, %d runs)\n",
                     name, v[int((NR + 1) / 2)] / 1000, v[1] / 1000, v[NR] / 1000, NR }'
done
