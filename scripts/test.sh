#!/bin/sh
# Installs what is missing, builds everything and runs every test. Window
# tests run offscreen; the desktop tests get a real X server (Xvfb) with a
# notification area (trayer), as a user's desktop has; -noreset keeps a
# keyboard layout that a test sets while no other client is connected. The
# tests run side by side, one for each core; those that share that X server's
# keyboard focus or the install tree take turns (ctest resource locks).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARKELO_BUILD_TESTS=ON -DVARKELO_BUILD_TOOLS=ON
cmake --build build-test --parallel "$(nproc)"
scripts/fuzz-smoke.sh
cd build-test
exec xvfb-run -a -s '-screen 0 1280x1024x24 -noreset' sh -c \
    'trayer --edge top --align right --widthtype request --height 28 >/dev/null 2>&1 & tray=$!; sleep 1; \
     ctest -j "$(nproc)" --output-on-failure --no-tests=error --timeout 300; status=$?; kill $tray 2>/dev/null; exit $status'
