#!/usr/bin/env bash
# Installs what is needed, builds, and starts Lorvane:
#   ./run.sh
#       the Lorvane window: the live camera list on every adapter of this machine, with the
#       settings form (it broadcasts the cameras' enquiry on this machine's real networks).
#       Without a display ($DISPLAY and $WAYLAND_DISPLAY unset) it says so and runs
#       lorvane-cli watch instead; options after ./run.sh then go to lorvane-cli watch.
#   ./run.sh --demo [--duration SECONDS] [--format table|json]
#       the demonstration instead: 25 simulated cameras in a private network namespace lab
#       (needs root), shown in the window when there is a display and by lorvane-cli watch
#       otherwise; everything is removed again when it ends.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
build=${LORVANE_BUILD_DIR:-build}
case $build in /*) ;; *) build=$PWD/$build ;; esac
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

have_display() {
  [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}

if [ "${1:-}" = "--demo" ]; then
  shift
  if have_display; then
    cmake --build "$build" --target lorvane lorvane-cli lorvane-camsim
    LORVANE_BUILD_DIR=$build exec scripts/demo --window "$@"
  fi
  cmake --build "$build" --target lorvane-cli lorvane-camsim
  LORVANE_BUILD_DIR=$build exec scripts/demo "$@"
fi
if have_display; then
  cmake --build "$build" --target lorvane
  exec "$build/program/lorvane" "$@"
fi
echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset), so no window; running lorvane-cli watch instead." >&2
cmake --build "$build" --target lorvane-cli
exec "$build/tools/cli/lorvane-cli" watch "$@"
