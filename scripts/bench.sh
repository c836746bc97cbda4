#!/bin/sh
# Builds and runs the benchmarks at the full dictionary's scale: loading the
# built-in lists, one search per keystroke (the plain scan and the program's
# index), composing an entry and a keystroke's whole road in the main window,
# offscreen and under Xvfb; the headword list box alone at 3,000, 50,000
# and 464,000 rows; and the import's source readers alone on the largest
# FreeDict database in Debian.
# Arguments go to Google Benchmark (for example --benchmark_filter=Typing);
# without any, each benchmark is repeated five times and reported as mean,
# median, deviation, minimum and maximum.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh dict-freedict-eng-deu
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build-bench --parallel 2 --target varkelo_core_benchmarks varkelo_window_benchmarks \
    varkelo_word_list_benchmarks varkelo_pack_sources_benchmarks
[ $# -gt 0 ] || set -- --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
build-bench/bench/varkelo_core_benchmarks "$@"
build-bench/bench/varkelo_pack_sources_benchmarks "$@"
QT_QPA_PLATFORM=offscreen build-bench/bench/varkelo_window_benchmarks "$@"
QT_QPA_PLATFORM=offscreen build-bench/bench/varkelo_word_list_benchmarks "$@"
# The keystrokes again through a real X server, where each key also reads the keyboard layout.
xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb \
    build-bench/bench/varkelo_window_benchmarks --benchmark_filter=typeAndDelete "$@"
