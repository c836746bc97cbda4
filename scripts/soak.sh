#!/bin/sh
# The long soak of the main window: EVENTS random events (200,000 unless
# given) from SEED (a fresh one unless given), each followed by the check of
# the window's promises. The tests run the same soak for a few seconds.
#   scripts/soak.sh [EVENTS [SEED]]
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_TESTS=ON >/dev/null
cmake --build build-test --parallel 2 --target SoakTest
# QtTest stops a test function after 5 minutes unless told otherwise; a day is enough.
VARKELO_SOAK_EVENTS="${1:-200000}" VARKELO_SOAK_SEED="${2:-$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')}" \
    QTEST_FUNCTION_TIMEOUT=86400000 QT_QPA_PLATFORM=offscreen exec build-test/tests/app/SoakTest
