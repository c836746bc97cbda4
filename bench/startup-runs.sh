#!/bin/sh
# startup-runs.sh RUNS FLOOR TEXT-FLOOR PROGRAM... — run inside an X server (see
# scripts/bench-startup.sh).
#
# Starts FLOOR and each PROGRAM in turn, RUNS rounds, so that the machine's
# changing load falls on all of them alike, and measures from the moment
# each is started:
#   shown       its main window is mapped and visible;
#   responsive  a click on the first English headword and a click on "&Copy"
#               have been handled: the entry's text is on the clipboard;
# and at that point the CPU time it has used (user and system), its peak
# resident memory (VmHWM), its resident and its proportional set size
# (Rss, Pss). Prints each run, then for each program the median, minimum
# and maximum of each figure, and its medians against the floor's and, for
# the programs after the second, against the second's: the text floor.
set -eu
runs=$1
shift
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

milliseconds() { date +%s%N | cut -c1-13; }

measure() {
    program=$1
    out=$2
    start=$(milliseconds)
    "$program" >/dev/null 2>&1 &
    pid=$!
    window=""
    # The short pauses leave the second core to the program and the X server.
    until [ -n "$window" ]; do
        window=$(xdotool search --onlyvisible --name '^Varkelo v3.0$' 2>/dev/null | head -n 1) || sleep 0.005
    done
    shown=$(milliseconds)
    # Row 0 of the English list, then the Copy button, in window coordinates.
    xdotool mousemove --window "$window" 30 70 click 1 mousemove --window "$window" 326 36 click 1
    until [ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]; do sleep 0.005; done
    responsive=$(milliseconds)
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
    rss=$(awk '/^Rss:/ { print $2 }' "/proc/$pid/smaps_rollup")
    pss=$(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup")
    ticks=$(sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }')
    cpu=$((ticks * 1000 / $(getconf CLK_TCK)))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(basename "$program") run $run: shown $((shown - start)) ms, responsive $((responsive - start)) ms, CPU $cpu ms, peak $((peak / 1024)) MiB, RSS $((rss / 1024)) MiB, PSS $((pss / 1024)) MiB"
    echo "$((shown - start)) $((responsive - start)) $cpu $peak $rss $pss" >>"$out"
}

. "$(dirname "$0")/interleaved-rounds.sh"
measure_round() { measure "$1" "$results/$2"; }
rounds "$runs" measure_round "$@"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One figure of one program: median (min, max), and against the floors' medians.
figure() {
    column=$1 name=$2 unit=$3 scale=$4 file=$5 against_text=$6
    floor=$(cut -d' ' -f"$column" "$results/0" | median)
    text=$(cut -d' ' -f"$column" "$results/1" | median)
    cut -d' ' -f"$column" "$file" | sort -n | awk -v name="$name" -v unit="$unit" -v scale="$scale" \
        -v floor="$floor" -v text="$text" -v against_text="$against_text" '
        { v[NR] = $1 }
        END {
            m = v[int((NR + 1) / 2)]
            printf "  %-12s median %8.1f %s  (min %.1f, max %.1f, %d runs)  floor x%.2f, %+.1f %s",
                name, m / scale, unit, v[1] / scale, v[NR] / scale, NR, (floor > 0 ? m / floor : 0), (m - floor) / scale, unit
            if (against_text)
                printf "; text floor x%.2f, %+.1f %s", (text > 0 ? m / text : 0), (m - text) / scale, unit
            printf "\n"
        }'
}

n=0
for program in "$@"; do
    case $n in
    0) echo "$program (the floor):" ;;
    1) echo "$program (the text floor):" ;;
    *) echo "$program:" ;;
    esac
    against_text=$([ $n -ge 2 ] && echo 1 || echo 0)
    figure 1 shown ms 1 "$results/$n" "$against_text"
    figure 2 responsive ms 1 "$results/$n" "$against_text"
    figure 3 "CPU time" ms 1 "$results/$n" "$against_text"
    figure 4 "peak memory" MiB 1024 "$results/$n" "$against_text"
    figure 5 RSS MiB 1024 "$results/$n" "$against_text"
    figure 6 PSS MiB 1024 "$results/$n" "$against_text"
    n=$((n + 1))
done
