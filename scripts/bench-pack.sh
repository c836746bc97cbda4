#!/bin/sh
# Times varkelo-pack's import as whole processes and takes each run's peak
# memory from /usr/bin/time -v. The source is the largest FreeDict database
# in Debian (dict-freedict-eng-deu, --format dictd) when varkelo-pack reads
# dictd, and always a made-up tab-separated glossary of the same
# uncompressed size (scripts/synthetic-glossary.py). Each is imported RUNS
# times (first argument, default 5); the median, minimum and maximum wall
# time, CPU time and peak memory are printed against the targets: at most
# 5 s, and a peak of at most 2 times the source's uncompressed size. On a
# busy machine the wall time overstates the import's own time; the CPU
# time shows what it costs.
#
# Then, side by side, the dictd import against stardict-tools' converter
# of the same database, as a user runs it: `dictzip -d` of the .dict.dz
# (dictd2dic reads a plain .dict), then `dictd2dic NAME` in that folder.
# The two alternate round by round (ABAB), so that load from elsewhere
# falls on both alike; the medians, their spread and the ratio are printed
# against the target of at most 0.5 times the converter's time, taken both
# for the converter alone and with the decompression a user runs first.
# BUILD names the build folder (default build-bench). BASELINE may name
# another varkelo-pack (an earlier build): it then runs in turn with this
# one on the dictd database, its figures are printed beside these, and
# the two images must be the same byte for byte.
set -eu
cd "$(dirname "$0")/.."
runs=${1:-5}
build=${BUILD:-build-bench}
scripts/install-deps.sh time python3 dictzip stardict-tools dict-freedict-eng-deu
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_PROGRAM=OFF >/dev/null
cmake --build "$build" --target varkelo-pack
pack="$(pwd)/$build/src/pack/varkelo-pack"
work="$(pwd)/$build/bench-pack"
mkdir -p "$work"

dictd_index=/usr/share/dictd/freedict-eng-deu.index
dictd_data=/usr/share/dictd/freedict-eng-deu.dict.dz
# gzip -l gives the size of the data uncompressed (modulo 4 GiB, far above it).
dictd_bytes=$(( $(stat -c %s "$dictd_index") + $(gzip -l "$dictd_data" | awk 'NR == 2 { print $2 }') ))
glossary="$work/glossary.tsv"
[ -f "$glossary" ] || scripts/synthetic-glossary.py "$glossary" "$dictd_bytes"

# timed NAME COMMAND...: runs COMMAND once, appending "wall peak-KB cpu" to
# NAME.runs; its output goes to NAME.out. Returns COMMAND's status.
timed() {
    name=$1
    shift
    if ! /usr/bin/time -v -o "$work/$name.time" "$@" >"$work/$name.out" 2>&1; then
        echo "$name failed:"; cat "$work/$name.out"
        return 1
    fi
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (j = 1; j <= n; j++) s = s * 60 + t[j]; wall = s }
                /Maximum resident set size/ { rss = $2 }
                /User time|System time/ { cpu += $2 }
                END { printf "%.2f %d %.2f\n", wall, rss, cpu }' "$work/$name.time" >>"$work/$name.runs"
}

# median, minimum and maximum of column $2 of NAME.runs ($1)
spread() {
    sort -n -k"$2" "$work/$1.runs" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)], v[1], v[NR] }'
}

# summary NAME SOURCE_BYTES: the figures of NAME's runs against the targets.
summary() {
    name=$1 bytes=$2
    echo "$name: source $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB uncompressed, $(wc -l <"$work/$name.runs") runs"
    spread "$name" 1 | awk '{ printf "  wall time: median %.2f s (min %.2f, max %.2f); target at most 5 s\n", $1, $2, $3 }'
    spread "$name" 3 | awk '{ printf "  CPU time (user and system): median %.2f s (min %.2f, max %.2f)\n", $1, $2, $3 }'
    spread "$name" 2 | awk -v b="$bytes" '{ printf "  peak memory: median %.1f MB (min %.1f, max %.1f), %.2f times the source; target at most 2\n",
                                        $1 * 1024 / 1e6, $2 * 1024 / 1e6, $3 * 1024 / 1e6, $1 * 1024 / b }'
}

# bench NAME SOURCE_BYTES ARGUMENTS...: RUNS imports, then their figures.
bench() {
    name=$1 bytes=$2
    shift 2
    : >"$work/$name.runs"
    i=0
    while [ "$i" -lt "$runs" ]; do
        timed "$name" "$pack" "$@" -o "$work/$name.vkd" || return 0
        i=$((i + 1))
    done
    summary "$name" "$bytes"
    grep -m1 "headwords in" "$work/$name.out" | sed 's/^/  /'
}

bench tab-separated "$(stat -c %s "$glossary")" --english-pashto "$glossary"
if ! "$pack" --format dictd --english-pashto "$dictd_index" -o "$work/probe.vkd" >/dev/null 2>&1; then
    echo "dictd: this varkelo-pack cannot read dictd yet; not timed"
    exit 0
fi
bench dictd "$dictd_bytes" --format dictd --english-pashto "$dictd_index"

# Side by side. The converter works in a folder of its own, where it
# writes dictd_freedict2_freedict-eng-deu.{ifo,idx,dict.dz}; each of its
# rounds starts from the database as installed, as a user's would.
converter=/usr/lib/stardict-tools/dictd2dic
scratch="$work/dictd2dic"
: >"$work/side-pack.runs"
: >"$work/side-unzip.runs"
: >"$work/side-dictd2dic.runs"
i=0
while [ "$i" -lt "$runs" ]; do
    timed side-pack "$pack" --format dictd --english-pashto "$dictd_index" -o "$work/side.vkd" || exit 1
    rm -rf "$scratch"
    mkdir -p "$scratch"
    cp "$dictd_index" "$scratch/"
    timed side-unzip sh -c 'dictzip -d -c "$1" >"$2"' sh "$dictd_data" "$scratch/freedict-eng-deu.dict" || exit 1
    (cd "$scratch" && timed side-dictd2dic "$converter" freedict-eng-deu) || exit 1
    i=$((i + 1))
done
# The user's whole conversion: each round's decompression and conversion added.
paste -d' ' "$work/side-unzip.runs" "$work/side-dictd2dic.runs" |
    awk '{ printf "%.2f %d %.2f\n", $1 + $4, ($2 > $5 ? $2 : $5), $3 + $6 }' >"$work/side-user.runs"
echo "side by side, alternating, $runs rounds (median, min-max):"
for name in side-pack side-dictd2dic side-user; do
    case $name in
    side-pack) label="varkelo-pack" ;;
    side-dictd2dic) label="dictd2dic alone" ;;
    *) label="dictzip -d + dictd2dic" ;;
    esac
    # shellcheck disable=SC2046
    set -- $(spread "$name" 1) $(spread "$name" 3) $(spread "$name" 2)
    awk -v label="$label" -v w="$1" -v wl="$2" -v wh="$3" -v c="$4" -v cl="$5" -v ch="$6" -v p="$7" \
        'BEGIN { printf "  %-24s wall %.2f s (%.2f-%.2f), CPU %.2f s (%.2f-%.2f), peak %.0f MB\n", label ":", w, wl, wh, c, cl, ch, p * 1024 / 1e6 }'
done
pack_wall=$(spread side-pack 1 | cut -d' ' -f1)
pack_cpu=$(spread side-pack 3 | cut -d' ' -f1)
for name in side-dictd2dic side-user; do
    awk -v pw="$pack_wall" -v pc="$pack_cpu" -v w="$(spread "$name" 1 | cut -d' ' -f1)" -v c="$(spread "$name" 3 | cut -d' ' -f1)" -v n="$name" \
        'BEGIN { printf "  ratio to %s: wall %.2f, CPU %.2f; target at most 0.5\n",
                 n == "side-user" ? "dictzip -d + dictd2dic" : "dictd2dic alone", pw / w, pc / c }'
done

[ -n "${BASELINE:-}" ] || exit 0
: >"$work/base-pack.runs"
: >"$work/this-pack.runs"
i=0
while [ "$i" -lt "$runs" ]; do
    timed base-pack "$BASELINE" --format dictd --english-pashto "$dictd_index" -o "$work/base.vkd" || exit 1
    timed this-pack "$pack" --format dictd --english-pashto "$dictd_index" -o "$work/this.vkd" || exit 1
    i=$((i + 1))
done
echo "against BASELINE, alternating, $runs rounds (median, min-max):"
for name in base-pack this-pack; do
    # shellcheck disable=SC2046
    set -- $(spread "$name" 1) $(spread "$name" 3) $(spread "$name" 2)
    awk -v label="$name" -v w="$1" -v wl="$2" -v wh="$3" -v c="$4" -v cl="$5" -v ch="$6" -v p="$7" \
        'BEGIN { printf "  %-10s wall %.2f s (%.2f-%.2f), CPU %.2f s (%.2f-%.2f), peak %.0f MB\n", label ":", w, wl, wh, c, cl, ch, p * 1024 / 1e6 }'
done
cmp "$work/base.vkd" "$work/this.vkd" && echo "  the two images are the same byte for byte"
