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
