#!/bin/sh
# Times varkelo-lookup as a whole process, start to exit, as a script would
# call it: built with the shipped lists and with made-up lists of the full
# dictionary's size. Each figure is the mean over RUNS processes (first
# argument, default 200), next to a process that does nothing (/bin/true)
# on the same machine. BUILD names the build folder (default build-bench).
set -eu
cd "$(dirname "$0")/.."
runs=${1:-200}
build=${BUILD:-build-bench}
scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel 2 --target varkelo-lookup varkelo-lookup-full-scale

# Mean milliseconds per run of the command given.
mean_ms() {
    start=$(date +%s%N)
    i=0
    while [ $i -lt "$runs" ]; do
        "$@" >/dev/null 2>&1 || true
        i=$((i + 1))
    done
    end=$(date +%s%N)
    awk -v ns=$((end - start)) -v runs="$runs" 'BEGIN { printf "%.2f", ns / runs / 1000000 }'
}

shipped="$build/src/lookup/varkelo-lookup"
full="$build/src/lookup/varkelo-lookup-full-scale"
printf '%-52s %8s ms\n' "/bin/true (process start and exit alone)" "$(mean_ms /bin/true)"
printf '%-52s %8s ms\n' "shipped lists, a match" "$(mean_ms "$shipped" pashto)"
printf '%-52s %8s ms\n' "shipped lists, no match (whole list scanned)" "$(mean_ms "$shipped" zzzzzz)"
printf '%-52s %8s ms\n' "full scale, no match in English" "$(mean_ms "$full" zzzzzz)"
printf '%-52s %8s ms\n' "full scale, no match in Pashto" "$(mean_ms "$full" --pashto zzzzzz)"
