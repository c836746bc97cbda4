#!/bin/sh
# startup-instructions.sh FLOOR TEXT-FLOOR PROGRAM... — run inside an X server (see
# scripts/bench-startup.sh).
#
# Counts the instructions each program executes from its first one until
# its first frame is on the screen, and until its window is shown and a
# click on the first English headword and on "&Copy" has put the entry on
# the clipboard, under callgrind. Unlike
# times, the counts hardly move with the machine's load, so they show
# small differences that wall-clock rounds would drown. Prints each count
# and its ratio to the floor's (and to the text floor's), and the share of
# the largest costs that the empty floor does not have.
set -eu
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

count() {
    program=$1
    out=$2
    # A dump after each flush of a window to the screen: the first is the
    # first frame's count, and all of them with the last make the whole.
    valgrind --tool=callgrind --callgrind-out-file="$out" --dump-after='QWidgetRepaintManager::flush*' "$program" \
        >/dev/null 2>&1 &
    pid=$!
    window=""
    until [ -n "$window" ]; do
        window=$(xdotool search --onlyvisible --name '^Varkelo v3.0$' 2>/dev/null | head -n 1) || sleep 0.1
    done
    xdotool mousemove --window "$window" 30 70 click 1 mousemove --window "$window" 326 36 click 1
    until [ -n "$(xclip -o -selection clipboard 2>/dev/null)" ]; do sleep 0.1; done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk '/^totals:/ { whole += $2; if (FILENAME ~ /\.1$/) first = $2 } END { print whole, first }' "$out" "$out".*
}

n=0
for program in "$@"; do
    counts=$(count "$program" "$results/$n")
    instructions=${counts% *}
    frame=${counts#* }
    [ $n -eq 0 ] && floor=$instructions && floorFrame=$frame
    [ $n -eq 1 ] && text=$instructions && textFrame=$frame
    awk -v name="$(basename "$program")" -v i="$instructions" -v floor="$floor" -v text="${text:-0}" -v n=$n \
        -v f="$frame" -v floorFrame="$floorFrame" -v textFrame="${textFrame:-0}" '
        BEGIN {
            printf "%-22s %6.1f million instructions  floor x%.2f", name, i / 1e6, i / floor
            if (n >= 2)
                printf ", text floor x%.2f", i / text
            printf "; to the first frame %6.1f million, floor x%.2f", f / 1e6, f / floorFrame
            if (n >= 2)
                printf ", text floor x%.2f", f / textFrame
            printf "\n"
        }'
    n=$((n + 1))
done

# Where the program's extra instructions go, by the costs it has and the
# floor has not: fonts, the list views' layout, linking, its own parts.
n=2
shift 2
for program in "$@"; do
    echo
    echo "$(basename "$program"), inclusive costs to the first frame:"
    callgrind_annotate --inclusive=yes --threshold=100 "$results/$n.1" 2>/dev/null | awk '
        / \[/ {
            for (i = 1; i <= nparts; i++)
                if (!(i in seen) && index($0, part[i])) {
                    seen[i] = 1
                    count = $1; gsub(",", "", count)
                    printf "  %-40s %6.1f million\n", part[i], count / 1e6
                }
        }
        BEGIN {
            nparts = split("QApplication::QApplication|_dl_relocate_object|QFontDatabasePrivate::findFont|" \
                           "QListView::doItemsLayout()|QImageReader::read()|varkelo::TForm1::buildComponents|" \
                           "varkelo::TForm1::buildControls|varkelo::TForm1::FormCreate|" \
                           "varkelo::TfrmHelp::TfrmHelp|varkelo::loadDictionary|varkelo::SingleInstance::Claim", part, "|")
        }'
    n=$((n + 1))
done
