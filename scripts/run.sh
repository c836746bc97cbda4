#!/bin/sh
# Installs what is missing, builds Varkelo and starts it. Arguments go to
# the program (for example /startup).
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target varkelo
exec build/src/app/varkelo "$@"
