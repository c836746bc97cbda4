#!/bin/sh
# Times varkelo-pack's import as whole processes and takes each run's peak
# memory from /usr/bin/time -v. The source is the largest FreeDict database
# in Debian (dict-freedict-eng-deu, --format dictd) when varkelo-pack reads
# dictd, and always a made-up tab-separated glossary of the same
# uncompressed size (scripts/synthetic-glossary.py). Each is imported RUNS
# times (first argument, default 5); the median, minimum and maximum wall
# time, CPU time and peak memory are printed against the targets: at most
# 5 s, and a peak of at most 3 times the source's uncompressed size. On a
# busy machine the wall time overstates the import's own time; the CPU
# time shows what it costs. BUILD names the
# build folder (default build-bench).
set -eu
cd "$(dirname "$0")/.."
runs=${1:-5}
build=${BUILD:-build-bench}
scripts/install-deps.sh time python3 dict-freedict-eng-deu
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_PROGRAM=OFF >/dev/null
cmake --build "$build" --target varkelo-pack
pack="$build/src/pack/varkelo-pack"
work="$build/bench-pack"
mkdir -p "$work"

dictd_index=/usr/share/dictd/freedict-eng-deu.index
dictd_data=/usr/share/dictd/freedict-eng-deu.dict.dz
# gzip -l gives the size of the data uncompressed (modulo 4 GiB, far above it).
dictd_bytes=$(( $(stat -c %s "$dictd_index") + $(gzip -l "$dictd_data" | awk 'NR == 2 { print $2 }') ))
glossary="$work/glossary.tsv"
[ -f "$glossary" ] || scripts/synthetic-glossary.py "$glossary" "$dictd_bytes"

# bench NAME SOURCE_BYTES ARGUMENTS...: RUNS imports, then their figures.
bench() {
    name=$1 bytes=$2
    shift 2
    : >"$work/$name.runs"
    i=0
    while [ "$i" -lt "$runs" ]; do
        if ! /usr/bin/time -v -o "$work/$name.time" "$pack" "$@" -o "$work/$name.vkd" >"$work/$name.out" 2>&1; then
            echo "$name: varkelo-pack failed:"; cat "$work/$name.out"
            return 0
        fi
        awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (j = 1; j <= n; j++) s = s * 60 + t[j]; wall = s }
                    /Maximum resident set size/ { rss = $2 }
                    /User time|System time/ { cpu += $2 }
                    END { printf "%.2f %d %.2f\n", wall, rss, cpu }' "$work/$name.time" >>"$work/$name.runs"
        i=$((i + 1))
    done
    # median, minimum and maximum of column $1 of the runs
    spread() {
        sort -n -k"$1" "$work/$name.runs" | awk -v c="$1" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)], v[1], v[NR] }'
    }
    echo "$name: source $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB uncompressed, $runs runs"
    spread 1 | awk '{ printf "  wall time: median %.2f s (min %.2f, max %.2f); target at most 5 s\n", $1, $2, $3 }'
    spread 3 | awk '{ printf "  CPU time (user and system): median %.2f s (min %.2f, max %.2f)\n", $1, $2, $3 }'
    spread 2 | awk -v b="$bytes" '{ printf "  peak memory: median %.1f MB (min %.1f, max %.1f), %.2f times the source; target at most 3\n",
                                        $1 * 1024 / 1e6, $2 * 1024 / 1e6, $3 * 1024 / 1e6, $1 * 1024 / b }'
    grep -m1 "headwords in" "$work/$name.out" | sed 's/^/  /'
}

bench tab-separated "$(stat -c %s "$glossary")" --english-pashto "$glossary"
if "$pack" --format dictd --english-pashto "$dictd_index" -o "$work/probe.vkd" >/dev/null 2>&1; then
    bench dictd "$dictd_bytes" --format dictd --english-pashto "$dictd_index"
else
    echo "dictd: this varkelo-pack cannot read dictd yet; not timed"
fi
