# Sourced by the start-up benchmarks. rounds RUNS MEASURE PROGRAM... calls
# MEASURE PROGRAM N for each program in turn (N counting from 0), RUNS
# rounds, so that the machine's changing load falls on all alike; $run is
# the round. Prints the load average before and after.
load() { cut -d' ' -f1-3 /proc/loadavg; }

rounds() {
    count=$1
    measure_with=$2
    shift 2
    echo "load average before: $(load)"
    run=1
    while [ "$run" -le "$count" ]; do
        n=0
        for program in "$@"; do
            "$measure_with" "$program" "$n"
            n=$((n + 1))
        done
        run=$((run + 1))
    done
    echo "load average after: $(load)"
}
