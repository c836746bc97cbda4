#!/bin/sh
# startup-settled.sh RUNS WATCH PROGRAM... — run inside an X server (see
# scripts/bench-startup.sh --settled).
#
# Times each PROGRAM from its start until the screen shows its window as it
# stands once settled, interleaved round by round, with WATCH
# (varkelo-pixel-watch), which starts the program itself and reads the
# window's area each time the X server reports drawing. The settled picture
# of each program is taken first, two seconds after a start of its own.
# Also prints the processor time each program had used when its window
# was settled, to the nanosecond, from the scheduler's count. A program may be
# a one-line script that execs it with its environment.
set -eu
runs=$1
watch=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

window() { xdotool search --onlyvisible --name '^Varkelo v3.0$' 2>/dev/null | head -n 1; }

end_program() {
    w=$(window)
    [ -n "$w" ] && kill "$(xdotool getwindowpid "$w")" 2>/dev/null
    while [ -n "$(window)" ]; do sleep 0.02; done
}

n=0
for program in "$@"; do
    "$program" >/dev/null 2>&1 &
    pid=$!
    until [ -n "$(window)" ]; do sleep 0.02; done
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$(window)")"
    echo "$X,$Y,$WIDTH,$HEIGHT" >"$work/area$n"
    "$watch" --area "$X,$Y,$WIDTH,$HEIGHT" --save "$work/settled$n.ppm"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    n=$((n + 1))
done

# changed reached ended code cpu cpu-at-reached: the settled moment is the
# second, the processor time then the last. The watch waits for the
# program's end until its time-out, then ends it.
measure() {
    "$watch" --timeout 3000 --area "$(cat "$work/area$2")" --until-matches "$work/settled$2.ppm" -- "$1" \
        >"$work/line" 2>/dev/null || true
    end_program
    echo "$(basename "$1") run $run: $(cat "$work/line")"
    cut -d' ' -f2 "$work/line" >>"$work/settled$2"
    cut -d' ' -f6 "$work/line" >>"$work/cpu$2"
}
. "$(dirname "$0")/interleaved-rounds.sh"
rounds "$runs" measure "$@"

median_of() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
n=0
for program in "$@"; do
    for figure in settled cpu; do
        sort -n "$work/$figure$n" | awk -v name="$(basename "$program")" -v figure="$figure" \
            -v floor="$(median_of "$work/${figure}0")" '
            { v[NR] = $1 }
            END { m = v[int((NR + 1) / 2)]
                  printf "%-26s %-7s median %7.1f ms  (min %.1f, max %.1f, %d runs)  floor x%.2f\n",
                         name, figure, m, v[1], v[NR], NR, m / floor }'
    done
    n=$((n + 1))
done
