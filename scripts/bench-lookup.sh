#!/bin/sh
# Times varkelo-lookup against sdcv on the same dictionary: made-up lists of
# the full dictionary's size, turned into a StarDict dictionary for sdcv by
# scripts/lists-to-stardict.py. Both look up one headword as a whole process,
# and 1,000 headwords (spread over the list) in one process; then 1,000 of
# their plurals, which varkelo-lookup finds through their dictionary forms,
# and 1,000 misspellings, for which it gives the nearest headwords
# (--exact, so that no beginning is taken instead); sdcv meets those two
# with its own search for what is near a word it lacks. Each command is
# run RUNS times (first argument, default 51), all commands in turn, and
# the CPU time of each is compared with sdcv's. BUILD names the build folder
# (default build-bench).
set -eu
cd "$(dirname "$0")/.."
runs=${1:-51}
build=${BUILD:-build-bench}
scripts/install-deps.sh sdcv python3
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel 2 --target varkelo-lookup-full-scale

lists="$build/src/lookup/full-scale-lists"
work="$build/bench-lookup"
rm -rf "$work"
mkdir -p "$work/stardict/dic"
scripts/lists-to-stardict.py "$lists" "$work/stardict/dic"
# Single-word headwords without blanks, one in every 20: what both tools find exactly.
awk 'NR % 20 == 7 && $0 !~ / / { print }' "$lists/eword" | head -n 1000 >"$work/words"
word=$(sed -n 500p "$work/words")
awk '/(s|x|z|ch|sh)$/ { print $0 "es"; next }
     /[^aeiou]y$/ { print substr($0, 1, length($0) - 1) "ies"; next }
     { print $0 "s" }' "$work/words" >"$work/plurals"
# The two letters in the middle swapped, the commonest slip of typing.
awk 'length($0) >= 4 { m = int(length($0) / 2)
       print substr($0, 1, m - 1) substr($0, m + 1, 1) substr($0, m, 1) substr($0, m + 2) }' \
    "$work/words" >"$work/misspelt"
lookup="$build/src/lookup/varkelo-lookup-full-scale"
sdcv="sdcv -n -e -x -0 --data-dir $work/stardict"
sdcv_near="sdcv -n -x -0 --data-dir $work/stardict"
# sdcv writes its index cache on the first run; that run is not timed.
$sdcv "$word" >/dev/null

bench/cpu-runs.py "$runs" \
    "one:sdcv" "$sdcv $word" \
    "one:varkelo-lookup" "$lookup $word" \
    "thousand:sdcv" "$sdcv @LINES=$work/words" \
    "thousand:varkelo-lookup" "$lookup @LINES=$work/words" \
    "plurals:sdcv" "$sdcv_near @LINES=$work/plurals" \
    "plurals:varkelo-lookup" "$lookup @LINES=$work/plurals" \
    "misspelt:sdcv" "$sdcv_near @LINES=$work/misspelt" \
    "misspelt:varkelo-lookup" "$lookup --exact @LINES=$work/misspelt"
