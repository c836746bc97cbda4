# Sourced by the latency benchmarks: a scratch folder ($work) and the
# processes they start ($pids), both gone however the script ends.
work=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
# The load average over 1, 5 and 15 minutes, printed before and after the rounds.
load() { cut -d' ' -f1-3 /proc/loadavg; }
# How many rounds NAME failed: the lines of $work/NAME.failures.
failed_rounds() {
    if [ -f "$work/$1.failures" ]; then wc -l <"$work/$1.failures"; else echo 0; fi
}
