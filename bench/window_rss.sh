#!/usr/bin/env bash
# The real lorvane window's memory with many cameras answering: for each count, a fresh window
# on Xvfb (with openbox) inside a namespace lab where lorvane-camsim plays that many cameras;
# once the status line shows them all (or after the wait), the window's resident set (VmRSS),
# its peak (VmHWM) and the listed count are printed; then the window is closed with a click on
# its caption's close button while the cameras go on answering, and the time until the
# program has ended is printed. Run by hand as root; removes its lab.
#   bench/window_rss.sh BUILD_DIR [COUNT...]      (default counts: 25 1000 10000 100000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/gui/gui_lab.sh"
gui_setup "${1:?usage: window_rss.sh BUILD_DIR [COUNT...]}"
shift
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(25 1000 10000 100000)
gui_xserver

kib() { awk -v k="$2" '$1 == k":" {print $2}' "/proc/$1/status"; }

printf '%9s %9s %10s %10s %12s %10s\n' cameras listed "RSS MB" "peak MB" "per camera" "closed in"
base_rss=""
base_count=""
for count in "${counts[@]}"; do
  gui_camsim --count "$count" --first-ip 10.100.0.1 --mac-prefix 02-4c-57
  cam_pid=${GUI_PIDS[-1]}
  gui_start_lorvane
  # Every camera listed, or four enquiry cycles at most; then the steady state: the window
  # hands back what a burst used for a while 2 s after the last report.
  gui_wait_trace "^lorvane: status: $count entries\$" 22 || true
  sleep 3
  listed=$(grep -Eo '^lorvane: status: [0-9]+ entries$' "$GUI_TRACE" | tail -n 1 | tr -dc 0-9)
  rss=$(kib "$GUI_LORVANE_PID" VmRSS)
  hwm=$(kib "$GUI_LORVANE_PID" VmHWM)
  per=""
  if [ -n "$base_rss" ] && [ "$count" -gt "$base_count" ]; then
    per=$(awk -v r="$rss" -v b="$base_rss" -v n="$count" -v m="$base_count" \
      'BEGIN { printf "%.0f B", (r - b) * 1024 / (n - m) }')
  fi
  [ -n "$base_rss" ] || { base_rss=$rss; base_count=$count; }
  gui_geometry
  gui_point $((GW - 13)) 12
  start=$(date +%s%N)
  gui_in_pc xdotool click 1
  closed="not in 20 s"
  if gui_wait_exit "$GUI_LORVANE_PID" 20; then
    closed="$((($(date +%s%N) - start) / 1000000)) ms"
  else
    kill -KILL "$GUI_LORVANE_PID" 2>/dev/null || true
  fi
  printf '%9s %9s %10.1f %10.1f %12s %10s\n' "$count" "${listed:-0}" \
    "$(awk -v k="$rss" 'BEGIN{print k/1024}')" "$(awk -v k="$hwm" 'BEGIN{print k/1024}')" "$per" \
    "$closed"
  kill "$cam_pid" 2>/dev/null || true
  wait "$cam_pid" 2>/dev/null || true
done
echo "(per camera: the growth over the first count's resident set)"
