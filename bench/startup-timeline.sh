#!/bin/sh
# startup-timeline.sh RUNS WINDOW-PROGRAM PROGRAM... — run as root inside an
# X server (see scripts/bench-startup.sh --timeline).
#
# Where a start's milliseconds go: each PROGRAM is started RUNS times under
# `perf record` with user-space probes at the steps of a start, and the
# median moment of each step is printed in milliseconds from the program's
# exec. WINDOW-PROGRAM is the binary that holds the window's code (behind
# the small front); its steps are found by name in its symbols, Qt's and
# fontconfig's in their libraries' exported symbols. A PROGRAM without one
# of the steps leaves it blank. The probes cost a few microseconds each.
set -eu
runs=$1
window_program=$2
shift 2
group=varkelo_start
work=$(mktemp -d)
remove_probes() { perf probe -q -d "$group:*" 2>/dev/null || true; }
trap 'remove_probes; rm -rf "$work"' EXIT
# Those of a run that was killed.
remove_probes

library() { ldconfig -p | awk -v name="$1" '$1 == name { print $NF; exit }'; }
# probe NAME BINARY SYMBOL NM-OPTION: a probe at SYMBOL, found in the symbols
# nm lists with NM-OPTION (-C for the program, -D for a library).
probe() {
    name=$1 binary=$2 symbol=$3 option=$4
    address=$(nm "$option" --defined-only "$binary" 2>/dev/null | awk -v symbol="$symbol" '
        { line = $0; sub(/^[0-9a-f]+ [A-Za-z] /, "", line); sub(/@@.*/, "", line) }
        line == symbol { sub(/^0+/, "", $1); print $1; exit }')
    if [ -z "$address" ]; then
        echo "no $name in $binary" >&2
        return
    fi
    perf probe -q -x "$binary" -a "$group:$name=0x$address" >/dev/null
}
qt_widgets=$(library libQt6Widgets.so.6)
fontconfig=$(library libfontconfig.so.1)
probe main "$window_program" "main" -C
probe window_built "$window_program" "varkelo::TForm1::TForm1(varkelo::DictionaryImage, varkelo::TForm1::Start, QWidget*)" -C
probe window_shown "$window_program" "varkelo::TForm1::FormCreate()" -C
probe deferred_start "$window_program" "varkelo::DeferredStart::begin()" -C
probe application "$qt_widgets" "_ZN12QApplicationC1ERiPPci" -D
probe painting "$qt_widgets" "_ZN21QWidgetRepaintManager13paintAndFlushEv" -D
probe tray_icon_shown "$qt_widgets" "_ZN15QSystemTrayIcon10setVisibleEb" -D
probe fonts_configured "$fontconfig" "FcInit" -D
probe fonts_listed "$fontconfig" "FcFontList" -D

steps="main application fonts_configured window_built fonts_listed window_shown painting deferred_start tray_icon_shown"
n=0
for program in "$@"; do
    for run in $(seq "$runs"); do
        perf record -q -o "$work/data" -e "$group:*" -e sched:sched_process_exec -- \
            timeout -s INT 1.5 "$program" >/dev/null 2>&1 || true
        # The first moment of each step, from the last exec (the front execs the window program).
        perf script -i "$work/data" -F comm,time,event 2>/dev/null | awk -v program="$(basename "$program")" '
            { time = $2; sub(":", "", time); event = $3; sub(/:$/, "", event) }
            event == "sched:sched_process_exec" && $1 != "timeout" { if (!start) start = time; next }
            start { sub(/^[^:]*:/, "", event); if (!(event in at)) at[event] = (time - start) * 1000 }
            END { for (e in at) printf "%s %.1f\n", e, at[e] }' >"$work/run$n.$run"
    done
    n=$((n + 1))
done

printf '%-22s' "ms from exec (median)"
for program in "$@"; do printf ' %14.14s' "$(basename "$program")"; done
echo
for step in $steps; do
    printf '%-22s' "$step"
    n=0
    for program in "$@"; do
        cat "$work"/run$n.* | awk -v step="$step" '$1 == step { print $2 }' | sort -n |
            awk '{ v[NR] = $1 } END { if (NR) printf " %14.1f", v[int((NR + 1) / 2)]; else printf " %14s", "" }'
        n=$((n + 1))
    done
    echo
done
