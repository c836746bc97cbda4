#!/bin/sh
# startup-runs.sh PROGRAM RUNS — run inside an X server (see scripts/bench-startup.sh).
#
# Starts PROGRAM RUNS times and measures, from the moment it is started:
#   shown       its main window is mapped and visible;
#   responsive  a click on the first English headword and a click on "&Copy"
#               have been handled: the entry's text is on the clipboard;
# and at that point the CPU time it has used (user and system, which a busy
# machine inflates far less than the clock on the wall) and its peak
# resident memory (VmHWM). Prints each run, then the median, minimum and
# maximum of each figure.
set -eu
program=$1
runs=$2
results=$(mktemp)
trap 'rm -f "$results"' EXIT

milliseconds() { date +%s%N | cut -c1-13; }

run=1
while [ "$run" -le "$runs" ]; do
    start=$(milliseconds)
    "$program" >/dev/null 2>&1 &
    pid=$!
    window=""
    until [ -n "$window" ]; do
        window=$(xdotool search --onlyvisible --name '^Varkelo v3.0$' 2>/dev/null | head -n 1) || true
    done
    shown=$(milliseconds)
    # Row 0 of the English list, then the Copy button, in window coordinates.
    xdotool mousemove --window "$window" 30 70 click 1 mousemove --window "$window" 326 36 click 1
    until [ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]; do :; done
    responsive=$(milliseconds)
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    ticks=$(sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }')
    cpu=$((ticks * 1000 / $(getconf CLK_TCK)))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "run $run: shown $((shown - start)) ms, responsive $((responsive - start)) ms, CPU $cpu ms, peak memory $((peak / 1024)) MiB"
    echo "$((shown - start)) $((responsive - start)) $peak $cpu" >>"$results"
    run=$((run + 1))
done

summary() {
    sort -n | awk -v name="$1" -v unit="$2" -v scale="$3" '
        { value[NR] = $1 / scale }
        END { printf "%-11s median %8.1f %s  (min %.1f, max %.1f, %d runs)\n", name, value[int((NR + 1) / 2)], unit, value[1], value[NR], NR }'
}
echo "$program:"
cut -d' ' -f1 "$results" | summary shown ms 1
cut -d' ' -f2 "$results" | summary responsive ms 1
cut -d' ' -f4 "$results" | summary "CPU time" ms 1
cut -d' ' -f3 "$results" | summary "peak memory" MiB 1024
