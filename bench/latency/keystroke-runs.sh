#!/bin/sh
# keystroke-runs.sh ROUNDS BUILD — run inside an X server with no other
# clients (see scripts/bench-keystroke.sh).
#
# Times each key typed into the program's search box, from the key press
# until the X server shows the window's first changed pixels ("first"), and
# until its last change before it kept still ("settled": for the program,
# the list and the meaning panel too), against the floor: a plain QLineEdit in a window of the same size, where the search
# box is and in its font (bench/LineEditWindow.cpp). Both run side by side
# for the whole benchmark; in each round each in turn gets the input focus
# and BUILD's bench/varkelo-pixel-watch types WORD letter by letter, then
# as many BackSpaces, so every round starts from an empty box. The watch
# waits until the window has kept still before each key, so keys never
# overlap, and a round's order of the two alternates.
set -eu
runs=$1
build=$2
watch="$build/bench/varkelo-pixel-watch"
word=${WORD:-mountain}
names="floor varkelo"

. "$(dirname "$0")/scratch.sh"
. "$(dirname "$0")/windows.sh"

# A private home and run-time folder: no settings, user dictionary or
# running copy of the user's reach the program.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME

trayer --edge top --align right --widthtype request --height 28 >/dev/null 2>&1 &
pids="$pids $!"
sleep 1

"$build/bench/varkelo-line-edit-window" >"$work/floor.log" 2>&1 &
pids="$pids $!"
"$build/src/app/varkelo" >"$work/varkelo.log" 2>&1 &
varkelo_pid=$!
pids="$pids $varkelo_pid"
floor_title='^Varkelo line edit floor$'
varkelo_title='^Varkelo v3\.0$'
shown() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
wait_for shown "$floor_title"
wait_for shown "$varkelo_title"
floor_window=$(xdotool search --onlyvisible --name "$floor_title" | head -n 1)
varkelo_window=$(xdotool search --onlyvisible --name "$varkelo_title" | head -n 1)
# Side by side, so that neither covers the other's watched area.
xdotool windowmove --sync "$floor_window" 20 100
xdotool windowmove --sync "$varkelo_window" 640 100
sleep 1

keys=$(echo "$word" | sed 's/./&,/g')$(echo "$word" | sed 's/./BackSpace,/g')
keys=${keys%,}

type_word() {
    case $1 in
    floor) window=$floor_window ;;
    varkelo) window=$varkelo_window ;;
    esac
    xdotool windowfocus --sync "$window"
    if "$watch" --window "$window" --after-key "$keys" >"$work/round" 2>"$work/error"; then
        sed "s/^/$run /" "$work/round" >>"$work/$1.times"
        echo "$1 round $run, first change (ms): $(cut -d' ' -f2 "$work/round" | tr '\n' ' ')"
    else
        echo "$1 round $run: failed: $(head -n 1 "$work/error")"
        echo "$run" >>"$work/$1.failures"
        if ! kill -0 "$varkelo_pid" 2>/dev/null; then
            echo "keystroke-runs.sh: the program has ended; its output:" >&2
            cat "$work/varkelo.log" >&2
            exit 1
        fi
    fi
}

echo "typing \"$word\" and back: $keys"
echo "load average before: $(load)"
run=1
while [ "$run" -le "$runs" ]; do
    if [ $((run % 2)) -eq 1 ]; then order=$names; else order="varkelo floor"; fi
    for name in $order; do type_word "$name"; done
    run=$((run + 1))
done
echo "load average after: $(load)"

# spread NAME KEYS COLUMN: median (min–max), 90th and 99th percentile
# (nearest rank) of the keys whose name matches the pattern KEYS; COLUMN 3
# is the first change, 4 the settled one.
spread() {
    [ -s "$work/$1.times" ] || { echo "no figure"; return; }
    awk -v keys="$2" -v column="$3" '$2 ~ keys { print $column }' "$work/$1.times" | sort -n | awk '
        function rank(p) { r = int(p * NR); if (r < p * NR) r++; return v[r < 1 ? 1 : r] }
        { v[NR] = $1 }
        END {
            if (NR == 0) { printf "no figure"; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "median %5.1f ms  (%.1f–%.1f)  p90 %5.1f  p99 %5.1f  %d keys", m, v[1], v[NR], rank(0.9), rank(0.99), NR
        }'
}
median() { spread "$1" "$2" "$3" | awk '{ print $2 }'; }
echo
for name in $names; do
    echo "$name ($(failed_rounds "$name") failed rounds):"
    echo "  first    letters    $(spread "$name" '^.$' 3)"
    echo "           BackSpace  $(spread "$name" '^BackSpace$' 3)"
    echo "           all keys   $(spread "$name" . 3)"
    echo "  settled  letters    $(spread "$name" '^.$' 4)"
    echo "           BackSpace  $(spread "$name" '^BackSpace$' 4)"
done
ratio() {
    awk -v ours="$(median varkelo "$2" "$3")" -v floor="$(median floor "$2" "$3")" -v what="$1" 'BEGIN {
        if (ours == "" || floor == "" || floor + 0 == 0) { print what ": no ratio, a window had no figure"; exit }
        printf "%s, median against median: program / floor = %.2f%s\n", what, ours / floor,
               what ~ /^first/ ? sprintf(" (target <= 1.5: %s)", ours / floor <= 1.5 ? "met" : "missed") : ""
    }'
}
ratio "first change, letters" '^.$' 3
ratio "first change, all keys" . 3
ratio "settled, letters" '^.$' 4
