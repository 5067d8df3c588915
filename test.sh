#!/usr/bin/env bash
# Installs what is needed, configures, builds and runs every test; prints how long each
# step took.
# Extra arguments go to ctest, for example: ./test.sh -L unit
set -euo pipefail
cd "$(dirname "$0")"
took() {  # step, its start
  echo "test.sh: $1 took $(( $(date +%s) - $2 )) s"
}
step=$(date +%s)
scripts/install-deps
took "installing the dependencies" "$step"
build=${LORVANE_BUILD_DIR:-build}
step=$(date +%s)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
took "configuring" "$step"
step=$(date +%s)
cmake --build "$build" -j"$(nproc)"
took "the build" "$step"
step=$(date +%s)
status=0
# Many tests at once: most of them wait on a lab's network or the search's clock.
scripts/run-tests "$build" "$@" || status=$?
took "the tests" "$step"
exit "$status"
