#!/usr/bin/env bash
# Installs what is needed, configures, builds and runs every test.
# Extra arguments go to ctest, for example: ./test.sh -L unit
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
build=${LORVANE_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
