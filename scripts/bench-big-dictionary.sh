#!/bin/sh
# The program with a real dictionary of the largest size Debian ships:
# FreeDict's English-German database (464,221 headwords) turned into word
# lists (scripts/dictd-to-lists.py) and an image, once with the English
# pair only and once with both pairs at that size. Times the start to the
# window shown and answering against the floors, interleaved round by round
# (bench/startup-runs.sh under Xvfb with a panel), for each image both as a
# first start (the file checked in full) and as a later one (the record of
# checked files vouches for it); how long a whole varkelo-lookup process
# takes on each image, checked in full and vouched for; and keystrokes in
# the window on the larger image. The first argument is the number of rounds
# (default 15).
set -eu
cd "$(dirname "$0")/.."
runs=${1:-15}
scripts/install-deps.sh dict-freedict-eng-deu time
launcher=""
command -v ccache >/dev/null && launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_BENCHMARKS=ON $launcher >/dev/null
cmake --build build-bench --parallel 2 --target varkelo-empty-window varkelo-text-window varkelo varkelo-pack \
    varkelo-lookup varkelo_window_benchmarks
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 scripts/dictd-to-lists.py /usr/share/dictd/freedict-eng-deu.index \
    /usr/share/dictd/freedict-eng-deu.dict.dz "$work/both"
mkdir "$work/english"
cp "$work/both/eword" "$work/both/pmean" "$work/english/"
: >"$work/english/pword"
: >"$work/english/emean"
build-bench/src/pack/varkelo-pack "$work/english" -o "$work/english.vkd"
build-bench/src/pack/varkelo-pack "$work/both" -o "$work/both.vkd"

# Later starts find the images in a record of checked files made here, once
# the images are old enough for it to be trusted (two seconds). A first start
# is every start whose record cannot be written, for a file is in the way of
# its folder: the full check each time, without the record's few hundred
# bytes written.
recorded="$work/cache"
unrecorded="$work/no-cache/cache"
: >"$work/no-cache"
sleep 2
for image in english both; do
    XDG_CACHE_HOME="$recorded" build-bench/src/lookup/varkelo-lookup --dictionary "$work/$image.vkd" apple >/dev/null
done
[ "$(grep -c "$work/" "$recorded/varkelo/checked-dictionaries")" -eq 2 ] || {
    echo "the record of checked files was not made" >&2
    exit 1
}

# Each contestant starts through a script of its own, so all pay the same exec.
contestant() {
    name=$1
    shift
    printf '#!/bin/sh\n%s\n' "$*" >"$work/$name"
    chmod +x "$work/$name"
}
contestant empty-window exec "$PWD/build-bench/bench/varkelo-empty-window"
contestant text-window exec "$PWD/build-bench/bench/varkelo-text-window"
contestant varkelo-shipped unset VARKELO_DICTIONARY\; exec "$PWD/build-bench/src/app/varkelo"
for image in english both; do
    contestant "varkelo-$image-464k-first" XDG_CACHE_HOME="$unrecorded" VARKELO_DICTIONARY="$work/$image.vkd" \
        exec "$PWD/build-bench/src/app/varkelo"
    contestant "varkelo-$image-464k-later" XDG_CACHE_HOME="$recorded" VARKELO_DICTIONARY="$work/$image.vkd" \
        exec "$PWD/build-bench/src/app/varkelo"
done
xvfb-run -a -s '-screen 0 1280x1024x24' sh -c \
    'trayer --edge top --align right --widthtype request --height 28 >/dev/null 2>&1 & tray=$!; sleep 1; \
     status=0; bench/startup-runs.sh "$@" || status=$?; kill $tray 2>/dev/null; exit $status' sh "$runs" \
    "$work/empty-window" "$work/text-window" "$work/varkelo-shipped" "$work/varkelo-english-464k-first" \
    "$work/varkelo-english-464k-later" "$work/varkelo-both-464k-first" "$work/varkelo-both-464k-later"

for image in english both; do
    for start in first later; do
        cache=$unrecorded
        [ "$start" = later ] && cache=$recorded
        echo "$image.vkd ($(du -m "$work/$image.vkd" | cut -f1) MB), $start start: CPU ms of one varkelo-lookup:"
        for _ in $(seq "$runs"); do
            XDG_CACHE_HOME="$cache" /usr/bin/time -f '%U %S' build-bench/src/lookup/varkelo-lookup \
                --dictionary "$work/$image.vkd" apple 2>&1 >/dev/null | tail -n 1
        done | awk '{ print ($1 + $2) * 1000 }' | sort -n | awk '
            { cpu[NR] = $1 }
            END { printf "  CPU median %d (min %d, max %d)\n", cpu[int((NR + 1) / 2)], cpu[1], cpu[NR] }'
    done
done

VARKELO_DICTIONARY="$work/both.vkd" QT_QPA_PLATFORM=offscreen build-bench/bench/varkelo_window_benchmarks \
    --benchmark_filter=typeAndDelete --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
