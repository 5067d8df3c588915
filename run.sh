#!/usr/bin/env bash
# Installs what is needed, builds, and starts Lorvane's main job:
#   ./run.sh [lorvane-cli watch options]
#       the live camera list on every adapter of this machine (Ctrl+C ends it).
#       It broadcasts the cameras' enquiry on this machine's real networks.
#   ./run.sh --demo [--duration SECONDS] [--format table|json]
#       the demonstration instead: 25 simulated cameras in a private network
#       namespace lab (needs root), removed again when it ends.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
build=${LORVANE_BUILD_DIR:-build}
case $build in /*) ;; *) build=$PWD/$build ;; esac
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "${1:-}" = "--demo" ]; then
  shift
  cmake --build "$build" --target lorvane-cli lorvane-camsim
  LORVANE_BUILD_DIR=$build exec scripts/demo "$@"
fi
cmake --build "$build" --target lorvane-cli
exec "$build/tools/cli/lorvane-cli" watch "$@"
