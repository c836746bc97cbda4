#!/bin/sh
# handoff-runs.sh RUNS BEFORE AFTER WATCH — run inside an X server with no
# other clients (see scripts/bench-lookup-handoff.sh).
#
# Compares two builds' `varkelo --lookup WORD` handed to a hidden running
# copy of the same build: BEFORE and AFTER are the two `varkelo` programs,
# WATCH is bench/varkelo-pixel-watch. In interleaved rounds, each copy in a
# runtime folder and home of its own, it prints per build the medians
# (min, max) of:
#   shown   from the command's start until the panel's pixels first
#           change; equal to entry when the copy repaints in one frame;
#   entry   from the command's start until the meaning panel shows the
#           word's entry as it does once settled;
#   ended   the second process's own wall time, start to exit;
#   cpu     that process's user and system time.
# Then, once each under callgrind, the instructions that second process
# runs, which load cannot stretch; and what the front adds to a start with
# no copy running: its instructions, and the wall time of the front
# exec'ing /bin/true against /bin/true alone.
set -eu
runs=$1
before=$2
after=$3
watch=$4
words="sharp mountain"
# The meaning panel relative to the main window's corner (src/app/Unit1.cpp's reMean).
panel=276,56,297,249
timeout_ms=5000

. "$(dirname "$0")/scratch.sh"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME

openbox >/dev/null 2>&1 &
pids="$pids $!"
trayer --edge top --align right --widthtype request --height 28 >/dev/null 2>&1 &
pids="$pids $!"
sleep 1

. "$(dirname "$0")/windows.sh"
window_of() {
    for window in $(xdotool search --name '^Varkelo v[0-9]' 2>/dev/null); do
        [ "$(xdotool getwindowpid "$window" 2>/dev/null)" = "$1" ] && echo "$window" && return
    done
    return 0
}
# Started with /startup, a copy has its tray icon's window first.
has_window() {
    for window in $(xdotool search --class '^Varkelo$' 2>/dev/null); do
        [ "$(xdotool getwindowpid "$window" 2>/dev/null)" = "$1" ] && return
    done
    return 1
}

# Each build in a home and runtime folder of its own; the running copy
# started in the background is the program (the front execs it).
as_build() {
    name=$1
    shift
    (HOME="$work/$name/home" XDG_RUNTIME_DIR="$work/$name/runtime" && export HOME XDG_RUNTIME_DIR && exec "$@")
}
for name in before after; do
    mkdir -p "$work/$name/home" "$work/$name/runtime"
    chmod 700 "$work/$name/runtime"
    eval "program=\$$name"
    # A simple command, so that $! is the program itself.
    HOME="$work/$name/home" XDG_RUNTIME_DIR="$work/$name/runtime" "$program" /startup >"$work/$name.log" 2>&1 &
    eval "${name}_pid=$!"
    pids="$pids $!"
    wait_for has_window "$!"
done

hide_all() {
    for copy in $before_pid $after_pid; do
        window=$(window_of "$copy")
        if [ -n "$window" ] && mapped "$window"; then
            wmctrl -i -c "$window"
            wait_for unmapped "$window"
        fi
    done
    sleep 0.3
}

# The settled entry of each word, pictured once for each build.
for name in before after; do
    eval "program=\$$name pid=\$${name}_pid"
    for word in $words; do
        hide_all
        as_build "$name" "$program" --lookup "$word" >/dev/null 2>&1
        sleep 2
        area=$("$watch" --window "$(window_of "$pid")" --area "$panel" --print-area)
        eval "${name}_area=\$area"
        "$watch" --area "$area" --save "$work/$name-$word.ppm"
    done
done

echo "before: $before"
echo "after:  $after"
echo "load average before: $(load)"
round=1
while [ "$round" -le "$runs" ]; do
    word=$(echo "$words" | cut -d' ' -f$(((round - 1) % 2 + 1)))
    # Which build goes first alternates, so neither always follows the other.
    order="before after"
    [ $((round % 2)) -eq 0 ] && order="after before"
    for name in $order; do
        hide_all
        eval "program=\$$name area=\$${name}_area"
        if figures=$(as_build "$name" "$watch" --area "$area" --timeout "$timeout_ms" \
            --until-matches "$work/$name-$word.ppm" -- "$program" --lookup "$word"); then
            echo "$figures" >>"$work/$name.times"
        else
            echo "$name round $round ($word): failed"
        fi
    done
    round=$((round + 1))
done
echo "load average after: $(load)"

spread() {
    [ -s "$1" ] || { echo "no figure"; return; }
    sort -n "$1" | awk '
        { v[NR] = $1 }
        END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "median %7.2f  (min %.2f, max %.2f, %d)", m, v[1], v[NR], NR
        }'
}
column() { cut -d' ' -f"$2" "$work/$1.times" 2>/dev/null | grep -v -- - >"$work/column" || true; spread "$work/column"; }
for name in before after; do
    echo "$name, ms:"
    echo "  shown  $(column "$name" 1)"
    echo "  entry  $(column "$name" 2)"
    echo "  ended  $(column "$name" 3)"
    echo "  cpu    $(column "$name" 5)"
    echo "  rounds whose first changed frame was not yet the entry: $(awk '$1 != $2' "$work/$name.times" 2>/dev/null | wc -l)"
done

# Instructions of the second process, the running copies still up.
instructions() {
    out="$work/callgrind.$1"
    as_build "$1" valgrind --tool=callgrind --callgrind-out-file="$out" "$2" --lookup house >/dev/null 2>&1
    awk '/^summary:/ { print $2 }' "$out"
}
for name in before after; do
    eval "program=\$$name"
    echo "$name: $(instructions "$name" "$program") instructions in varkelo --lookup house"
done

# What the front adds to a start with no copy. Its instructions up to the
# exec are counted with no full program to start (callgrind writes no
# figures for a process that execs); the wall time with /bin/true as the
# full program, beside a front of its own.
front="$work/front/bin/varkelo"
mkdir -p "$work/front/bin" "$work/front/runtime"
chmod 700 "$work/front/runtime"
cp "$after" "$front"
export XDG_RUNTIME_DIR="$work/front/runtime"
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.front" "$front" >/dev/null 2>&1 || true
echo "front up to its exec: $(awk '/^summary:/ { print $2 }' "$work/callgrind.front") instructions"
mkdir -p "$work/front/libexec/varkelo"
cp /bin/true "$work/front/libexec/varkelo/varkelo-window"
nanoseconds() { date +%s%N; }
i=1
while [ "$i" -le 200 ]; do
    for name in front true; do
        [ "$name" = front ] && command=$front || command=/bin/true
        start=$(nanoseconds)
        "$command"
        end=$(nanoseconds)
        echo $(((end - start) / 1000)) >>"$work/$name.micro"
    done
    i=$((i + 1))
done
echo "wall, microseconds, 200 interleaved runs:"
echo "  front then /bin/true  $(spread "$work/front.micro")"
echo "  /bin/true alone       $(spread "$work/true.micro")"
