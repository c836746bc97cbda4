#!/bin/sh
# Builds the libFuzzer targets with clang in a build folder of their own and
# runs each over a scratch copy of its seed corpus, with a fixed seed and
# number of runs, so a target that no longer builds, or that an input it
# reaches breaks, fails the run. The committed corpus is never changed.
#   scripts/fuzz-smoke.sh [BUILD_DIR]   (build-fuzz unless given)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
launcher=""
if command -v ccache >/dev/null; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
# Debug, so that the assertions are on; the targets add -O1.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ $launcher \
    -DVARKELO_BUILD_FUZZERS=ON -DVARKELO_BUILD_PROGRAM=OFF -DVARKELO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzzers --parallel "$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# An input that breaks a target is kept here.
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"
failed=0
for pair in rtf_reader_fuzz:rtf dictionary_image_fuzz:image word_list_lookup_fuzz:wordlist \
            stardict_reader_fuzz:stardict dictd_reader_fuzz:dictd wiktionary_reader_fuzz:wiktionary \
            tab_separated_reader_fuzz:tsv; do
    target=${pair%%:*}
    corpus=$scratch/${pair#*:}
    cp -R "fuzz/corpus/${pair#*:}" "$corpus"
    if "$build/fuzz/$target" -seed=1 -runs=3000 -timeout=60 -artifact_prefix="$artifacts/$target-" \
        "$corpus" >"$scratch/$target.log" 2>&1; then
        echo "$target: $(grep -o 'Done [0-9]* runs.*' "$scratch/$target.log")"
    else
        echo "$target: FAILED"
        tail -n 40 "$scratch/$target.log"
        failed=1
    fi
done
exit $failed
