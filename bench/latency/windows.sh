# Sourced by the latency benchmarks: waiting for the X server's windows.

# Runs the command until it succeeds, every 50 ms for at most 10 s.
wait_for() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 200 ]; then
            echo "$(basename "$0"): gave up waiting for: $*" >&2
            exit 1
        fi
        sleep 0.05
    done
}
mapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
unmapped() { ! mapped "$1"; }
