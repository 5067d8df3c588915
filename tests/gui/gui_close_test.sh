#!/usr/bin/env bash
# Closing the Lorvane window while 10,000 cameras answer ends the program within 6 s, in every
# one of 20 runs: each run starts the real lorvane on Xvfb (with openbox) inside a namespace
# lab where lorvane-camsim plays 10,000 cameras, waits until the list is filling, and clicks the
# caption's close button with real X input.
#   gui_close_test.sh BUILD_DIR [RUNS]
set -euo pipefail
source "$(dirname "$0")/gui_lab.sh"
gui_setup "${1:?usage: gui_close_test.sh BUILD_DIR [RUNS]}"
runs=${2:-20}

gui_camsim --count 10000 --first-ip 10.100.0.1 --mac-prefix 02-4c-57
gui_xserver

slowest=0
for run in $(seq "$runs"); do
  gui_start_lorvane
  # At least a thousand cameras listed: the search threads are busy delivering.
  gui_wait_trace '^lorvane: status: [0-9]{4,} entries$' 60 ||
    gui_fail "run $run: the list never reached 1000 entries"
  gui_geometry
  gui_point $((GW - 13)) 12
  start=$(date +%s%N)
  gui_in_pc xdotool click 1
  if ! gui_wait_exit "$GUI_LORVANE_PID" 6; then
    kill -KILL "$GUI_LORVANE_PID" 2>/dev/null || true
    gui_fail "run $run: still running 6 s after the close button was clicked"
  fi
  ms=$((($(date +%s%N) - start) / 1000000))
  [ "$ms" -le "$slowest" ] || slowest=$ms
  listed=$(grep -Eo '^lorvane: status: [0-9]+ entries$' "$GUI_TRACE" | tail -n 1 | tr -dc 0-9)
  echo "run $run: closed in $ms ms with $listed cameras listed"
  gui_check_exit
done
gui_ok "$runs of $runs runs ended within 6 s of the click (slowest $slowest ms)"
