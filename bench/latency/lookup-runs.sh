#!/bin/sh
# lookup-runs.sh RUNS BUILD — run inside an X server with no other clients
# (see scripts/bench-lookup-latency.sh).
#
# Times a lookup handed to a copy that already runs, hidden, for Varkelo
# and for GoldenDict, from the moment the command starts until the X
# server shows the word's entry in the program's meaning panel. BUILD
# holds varkelo and bench/varkelo-pixel-watch, which starts each command
# itself and reports, in milliseconds from the start:
#   shown   the first change of the panel's pixels (the window appears);
#   entry   the panel shows exactly what it shows once the lookup has
#           settled (a picture taken before the timed rounds);
#   ended   the command's own process has ended;
#   cpu     the processor time that process used (user and system), which
#           a busy machine stretches far less than the others.
# Before each round both programs' windows are hidden, and the rounds
# alternate between two words, so each round has to draw the entry anew.
#
# VARKELO_COMMAND is Varkelo's command, @WORD standing for the word; any
# command that makes the running copy show its window can stand in. WORDS
# names the two words (headwords of the English list, without blanks).
# GOLDENDICT_SHOWS is where GoldenDict shows the word: "main", its main
# window (as Varkelo does, and as GoldenDict does with its scan popup
# off), or "popup", its scan popup (as its first start's settings have it).
# PICTURES names a folder to keep the panels' pictures in (binary PPM), to
# check by eye what the rounds waited for.
set -eu
runs=$1
build=$2
watch="$build/bench/varkelo-pixel-watch"
program="$build/src/app/varkelo"
varkelo_command=${VARKELO_COMMAND:-"$program --lookup @WORD"}
words=${WORDS:-"sharp mountain"}
goldendict_shows=${GOLDENDICT_SHOWS:-main}
# The meaning panel in each window, relative to the window's corner: the
# main window's reMean (src/app/Unit1.cpp), and the article in GoldenDict's
# main window or popup.
varkelo_panel=276,56,297,249
case $goldendict_shows in
main) goldendict_panel=3,99,436,430 scan_popup=0 ;;
popup) goldendict_panel=6,36,508,360 scan_popup=1 ;;
*)
    echo "lookup-runs.sh: GOLDENDICT_SHOWS is main or popup, not \"$goldendict_shows\"" >&2
    exit 1
    ;;
esac
timeout_ms=5000

. "$(dirname "$0")/scratch.sh"
started() { pids="$pids $1"; }

# Private homes and run-time folder: no settings, history or socket of the
# user's reach either program.
mkdir -p "$work/varkelo-home" "$work/goldendict-home/.config/goldendict" "$work/dictionary" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME

# GoldenDict gets the program's own English-Pashto lists as a StarDict
# dictionary, and nothing that reaches the network or works in the
# background: no online sources, no update check, no full-text index, and
# no global keys.
scripts/lists-to-stardict.py data "$work/dictionary" >/dev/null
cat >"$work/goldendict-home/.config/goldendict/config" <<EOF
<config>
 <paths>
  <path recursive="0">$work/dictionary</path>
 </paths>
 <mediawikis/>
 <websites/>
 <programs/>
 <preferences>
  <enableTrayIcon>1</enableTrayIcon>
  <startToTray>1</startToTray>
  <closeToTray>1</closeToTray>
  <enableScanPopup>$scan_popup</enableScanPopup>
  <enableMainWindowHotkey>0</enableMainWindowHotkey>
  <enableClipboardHotkey>0</enableClipboardHotkey>
  <checkForNewReleases>0</checkForNewReleases>
  <fullTextSearch>
   <enabled>0</enabled>
  </fullTextSearch>
 </preferences>
</config>
EOF

# A window manager (closing a window, activation) and a notification area
# for both programs to hide in.
openbox >/dev/null 2>&1 &
started $!
trayer --edge top --align right --widthtype request --height 28 >/dev/null 2>&1 &
started $!
sleep 1

. "$(dirname "$0")/windows.sh"
has_window() { [ -n "$(xdotool search --class "$1" 2>/dev/null)" ]; }

# Homes differ per program; a subshell keeps each one's, and becomes the
# program, so that the process started in the background is the program.
as_varkelo() { (HOME="$work/varkelo-home" && export HOME && exec "$@"); }
as_goldendict() { (HOME="$work/goldendict-home" && export HOME && exec "$@"); }

as_varkelo "$program" /startup >"$work/varkelo.log" 2>&1 &
started $!
as_goldendict goldendict >"$work/goldendict.log" 2>&1 &
started $!
wait_for has_window '^Varkelo$'
wait_for has_window '^GoldenDict$'

varkelo_window() { xdotool search --name '^Varkelo v[0-9]' 2>/dev/null | head -n 1; }
# The popup is named "Dialog"; the main window is the other one that is
# larger than the tray icon.
goldendict_window() {
    for window in $(xdotool search --class '^GoldenDict$' 2>/dev/null); do
        name=$(xdotool getwindowname "$window")
        case $goldendict_shows:$name in
        popup:Dialog) wanted=yes ;;
        popup:* | main:Dialog) wanted=no ;;
        main:*) wanted=$(xwininfo -id "$window" | awk '/Width:/ { print ($2 > 100 ? "yes" : "no") }') ;;
        esac
        if [ "$wanted" = yes ]; then
            echo "$window"
            return
        fi
    done
}

# Both windows hidden, and the pointer where GoldenDict's popup will open
# (at the pointer) clear of Varkelo's window (at the screen's centre).
hide_all() {
    window=$(varkelo_window)
    if [ -n "$window" ] && mapped "$window"; then
        wmctrl -i -c "$window"
        wait_for unmapped "$window"
    fi
    window=$(goldendict_window)
    if [ -n "$window" ] && mapped "$window"; then
        # The popup, not managed by the window manager, goes on Escape.
        if [ "$goldendict_shows" = popup ]; then
            xdotool windowfocus "$window" key Escape
        else
            wmctrl -i -c "$window"
        fi
        wait_for unmapped "$window"
    fi
    xdotool mousemove 10 10
    sleep 0.3
}

command_for() {
    case $1 in
    varkelo) echo "$varkelo_command" | sed "s/@WORD/$2/g" ;;
    goldendict) echo "goldendict $2" ;;
    esac
}

# One untimed lookup of each word in each program, the panel's picture
# taken once it has settled: what a timed round waits for.
set -f
for name in varkelo goldendict; do
    for word in $words; do
        hide_all
        # shellcheck disable=SC2046
        "as_$name" $(command_for "$name" "$word") >/dev/null 2>&1
        sleep 2
        if [ "$name" = varkelo ]; then
            window=$(varkelo_window) panel=$varkelo_panel
        else
            window=$(goldendict_window) panel=$goldendict_panel
        fi
        if [ -z "$window" ] || ! mapped "$window"; then
            echo "lookup-runs.sh: $name showed no window for: $(command_for "$name" "$word")" >&2
            exit 1
        fi
        area=$("$watch" --window "$window" --area "$panel" --print-area)
        eval "${name}_area=\$area"
        "$watch" --area "$area" --save "$work/$name-$word.ppm"
    done
done
first=$(echo "$words" | cut -d' ' -f1)
second=$(echo "$words" | cut -d' ' -f2)
for name in varkelo goldendict; do
    if cmp -s "$work/$name-$first.ppm" "$work/$name-$second.ppm"; then
        echo "note: $name's panel looks the same for both words: its command does not look the word up"
    fi
    if [ -n "${PICTURES:-}" ]; then
        mkdir -p "$PICTURES"
        cp "$work/$name-$first.ppm" "$work/$name-$second.ppm" "$PICTURES"
    fi
done

echo "Varkelo: $varkelo_command"
echo "GoldenDict: goldendict @WORD, shown in its $goldendict_shows window ($(dpkg-query -W -f='${Version}' goldendict 2>/dev/null || echo unknown version))"
echo "load average before: $(load)"
round=1
while [ "$round" -le "$runs" ]; do
    word=$(echo "$words" | cut -d' ' -f$(((round - 1) % 2 + 1)))
    for name in varkelo goldendict; do
        hide_all
        eval "area=\$${name}_area"
        # shellcheck disable=SC2046
        if figures=$("as_$name" "$watch" --area "$area" --timeout "$timeout_ms" \
            --until-matches "$work/$name-$word.ppm" -- $(command_for "$name" "$word")); then
            echo "$figures" >>"$work/$name.times"
            echo "$name round $round ($word): shown, entry, ended (ms), status, cpu (ms): $figures"
        else
            echo "$name round $round ($word): failed" >>"$work/$name.failures"
            echo "$name round $round ($word): failed"
        fi
    done
    round=$((round + 1))
done
echo "load average after: $(load)"

# Median (min, max) of one column of a program's rounds.
spread() {
    [ -s "$work/$1.times" ] || { echo "no round succeeded"; return; }
    cut -d' ' -f"$2" "$work/$1.times" | grep -v -- - | sort -n | awk '
        { v[NR] = $1 }
        END {
            if (NR == 0) { printf "no figure"; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "median %7.1f ms  (min %.1f, max %.1f, %d rounds)", m, v[1], v[NR], NR
        }'
}
median() { spread "$1" "$2" | awk '{ print $2 }'; }
echo
for name in varkelo goldendict; do
    echo "$name ($(failed_rounds "$name") failed rounds):"
    echo "  shown  $(spread "$name" 1)"
    echo "  entry  $(spread "$name" 2)"
    echo "  ended  $(spread "$name" 3)"
    echo "  cpu    $(spread "$name" 5)"
    statuses=$(cut -d' ' -f4 "$work/$name.times" 2>/dev/null | sort -u | tr '\n' ' ')
    echo "  exit statuses: ${statuses:-none}"
done
ours=$(median varkelo 2)
theirs=$(median goldendict 2)
awk -v ours="$ours" -v theirs="$theirs" 'BEGIN {
    if (ours == "" || theirs == "" || theirs + 0 == 0) { print "no ratio: a program had no successful round"; exit }
    ratio = ours / theirs
    printf "entry, median against median: Varkelo / GoldenDict = %.2f\n", ratio
    printf "target (median <= 60 ms and <= 0.5 x GoldenDict): %s\n", (ours <= 60 && ratio <= 0.5) ? "met" : "missed"
}'
