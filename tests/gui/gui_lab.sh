# Shared by the window tests on a real X server (sourced, bash): a namespace lab with
# lorvane-camsim, Xvfb and openbox inside the lab's pc namespace, the real lorvane binary, and
# helpers that drive it with xdotool. Needs root; skips (exit 77) without root or the X tools.
# Everything is removed on exit.
# The lab, the X server and the cameras are root's; lorvane itself runs as an ordinary user
# (GUI_UID, by default nobody) with a home of its own, as an installed program on a desktop does:
# its folder is not the user's, so config.ini goes to $XDG_CONFIG_HOME/lorvane/.

gui_skip() {
  echo "SKIP: $*"
  exit 77
}

gui_fail() {
  echo "FAIL: $*" >&2
  [ -n "${GUI_TRACE:-}" ] || exit 1
  # A sanitizer report is read from its first line; otherwise the trace's end tells most.
  local report
  report=$(grep -n -m 1 -E '^==[0-9]+==ERROR|runtime error:|^WARNING: ThreadSanitizer' "$GUI_TRACE" |
    cut -d: -f1)
  if [ -n "$report" ]; then
    echo "--- lorvane's trace (sanitizer report, from line $report):" >&2
    tail -n +"$report" "$GUI_TRACE" | head -n 60 >&2
  else
    echo "--- lorvane's trace (last 20 lines):" >&2
    tail -n 20 "$GUI_TRACE" >&2
  fi
  exit 1
}

gui_ok() {
  echo "ok: $*"
}

# gui_setup BUILD_DIR: checks, the lab (one adapter) and a scratch folder. With GUI_QUICK_CLOCK=1
# set by the script, lorvane is the tests' build whose live search runs ten times faster
# (tests/support/quick_search_clock.h).
gui_setup() {
  GUI_BUILD=$(cd "$1" && pwd)
  GUI_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  GUI_LORVANE=$GUI_BUILD/program/lorvane
  [ "${GUI_QUICK_CLOCK:-0}" = 1 ] && GUI_LORVANE=$GUI_BUILD/tests/gui/lorvane-quick-clock
  GUI_CAMSIM=$GUI_BUILD/tools/camsim/lorvane-camsim
  GUI_SNAPSHOTS=${LORVANE_SNAPSHOT_DIR:-$GUI_BUILD/snapshots}
  GUI_NETNS_LAB=$GUI_ROOT/scripts/netns-lab
  [ "$(id -u)" -eq 0 ] || gui_skip "needs root (network namespaces)"
  local tool
  for tool in Xvfb openbox xdotool import xprop ip; do
    command -v "$tool" >/dev/null || gui_skip "needs $tool (scripts/install-deps)"
  done
  [ -x "$GUI_LORVANE" ] && [ -x "$GUI_CAMSIM" ] || gui_fail "build lorvane and lorvane-camsim first"
  mkdir -p "$GUI_SNAPSHOTS"
  GUI_WORK=$(mktemp -d /tmp/lorvane-gui-XXXXXX)
  gui_user_setup
  GUI_PIDS=()
  GUI_LAB=""
  trap gui_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  local description line
  description=$("$GUI_NETNS_LAB" up --adapters 1 --prefix gui --owner-pid $$)
  while IFS= read -r line; do
    declare -g "$line"
  done <<<"$description"
  GUI_LAB=$LAB
  # As on an installer's laptop on an isolated camera network, the pc has no default route.
  [ -z "$(ip -n "$PC_NS" route show default)" ] || gui_fail "the lab's pc has a default route"
}

# gui_user_setup: the user lorvane runs as, with HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR of
# its own under the scratch folder; GUI_AS_USER is the command prefix that becomes that user.
# A program the user cannot reach where it was built (a build folder under /root) is copied to
# a folder of root's that the user may only read.
gui_user_setup() {
  GUI_UID=${GUI_UID:-65534}
  GUI_GID=${GUI_GID:-$(id -g "$GUI_UID" 2>/dev/null || echo 65534)}
  GUI_USER=$(id -un "$GUI_UID" 2>/dev/null || echo nobody)
  GUI_HOME=$GUI_WORK/home
  GUI_CONFIG_HOME=$GUI_HOME/.config
  GUI_RUNTIME_DIR=$GUI_WORK/run
  chmod 711 "$GUI_WORK"
  mkdir -p "$GUI_CONFIG_HOME" "$GUI_RUNTIME_DIR"
  chown -R "$GUI_UID:$GUI_GID" "$GUI_HOME" "$GUI_RUNTIME_DIR"
  chmod 700 "$GUI_HOME" "$GUI_RUNTIME_DIR"
  GUI_AS_USER=(setpriv --reuid="$GUI_UID" --regid="$GUI_GID" --clear-groups
    env HOME="$GUI_HOME" XDG_CONFIG_HOME="$GUI_CONFIG_HOME" XDG_RUNTIME_DIR="$GUI_RUNTIME_DIR"
    USER="$GUI_USER" LOGNAME="$GUI_USER")
  # Sanitizer suppression files named in the environment must be readable by the user too.
  local var value file
  for var in LSAN_OPTIONS TSAN_OPTIONS UBSAN_OPTIONS; do
    value=${!var:-}
    # The suppressions flag itself, not print_suppressions (a flag that ends the same way).
    [[ $value =~ (^|:)suppressions=([^:]*) ]] || continue
    file=${BASH_REMATCH[2]}
    [ -f "$file" ] || continue
    cp "$file" "$GUI_WORK/$var.supp"
    chmod 644 "$GUI_WORK/$var.supp"
    GUI_AS_USER+=("$var=${value/"$file"/"$GUI_WORK/$var.supp"}")
  done
  if [ -x "$GUI_LORVANE" ] && ! "${GUI_AS_USER[@]}" test -x "$GUI_LORVANE"; then
    mkdir -p "$GUI_WORK/bin"
    cp "$GUI_LORVANE" "$GUI_WORK/bin/lorvane"
    chmod 755 "$GUI_WORK/bin" "$GUI_WORK/bin/lorvane"
    GUI_LORVANE=$GUI_WORK/bin/lorvane
  fi
}

gui_cleanup() {
  local pid
  for pid in "${GUI_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  [ -z "$GUI_LAB" ] || "$GUI_NETNS_LAB" down "$GUI_LAB" || true
  rm -rf "$GUI_WORK"
}

# gui_in_pc CMD...: runs CMD inside the lab's pc namespace, on the test's X display.
gui_in_pc() {
  "$GUI_NETNS_LAB" exec "$PC_NS" -- env DISPLAY=":$GUI_DISPLAY" "$@"
}

# gui_camsim ARGS...: cameras behind the lab's adapter; waits until they listen.
gui_camsim() {
  rm -f "$GUI_WORK/cam.ready"
  "$GUI_NETNS_LAB" exec "$CAM_NS1" -- "$GUI_CAMSIM" --ready-file "$GUI_WORK/cam.ready" --quiet \
    "$@" &
  GUI_PIDS+=($!)
  local i
  for i in $(seq 100); do
    [ -s "$GUI_WORK/cam.ready" ] && return 0
    sleep 0.1
  done
  gui_fail "lorvane-camsim did not start"
}

# gui_xserver [WIDTHxHEIGHT]: Xvfb (1280 x 1024 unless given) and openbox inside the pc
# namespace.
gui_xserver() {
  GUI_DISPLAY=""
  # Xvfb servers that start at the same moment (window tests run side by side) now and then
  # end at once ("Failed to activate virtual core keyboard"): one that ends without a display
  # is started again, three times at most.
  local attempt i pid
  for attempt in 1 2 3; do
    # The file exists before Xvfb starts: the loop below may read it before the background
    # command has opened it.
    : >"$GUI_WORK/display"
    "$GUI_NETNS_LAB" exec "$PC_NS" -- Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" \
      -nolisten tcp -noreset 3>"$GUI_WORK/display" 2>"$GUI_WORK/xvfb.log" &
    pid=$!
    GUI_PIDS+=("$pid")
    for i in $(seq 300); do
      GUI_DISPLAY=$(tr -dc 0-9 <"$GUI_WORK/display")
      [ -n "$GUI_DISPLAY" ] && break 2
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    echo "--- Xvfb (attempt $attempt) ended without a display:" >&2
    tail -n 5 "$GUI_WORK/xvfb.log" >&2
    kill "$pid" 2>/dev/null || true
    sleep 0.$((RANDOM % 9 + 1))
  done
  [ -n "$GUI_DISPLAY" ] || gui_fail "Xvfb did not start"
  "$GUI_NETNS_LAB" exec "$PC_NS" -- env DISPLAY=":$GUI_DISPLAY" openbox --sm-disable \
    >"$GUI_WORK/openbox.log" 2>&1 &
  GUI_PIDS+=($!)
  for i in $(seq 100); do
    gui_in_pc xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  gui_fail "openbox did not start"
}

# gui_start_lorvane: the real program, as the ordinary user, with its text trace; sets
# GUI_LORVANE_PID and GUI_WID.
gui_start_lorvane() {
  GUI_TRACE=$GUI_WORK/trace.$RANDOM
  : >"$GUI_TRACE"
  # A simple command, so that $! is the program itself (every step execs the next).
  "$GUI_NETNS_LAB" exec "$PC_NS" -- "${GUI_AS_USER[@]}" DISPLAY=":$GUI_DISPLAY" \
    LORVANE_UI_TRACE=1 QT_QPA_PLATFORM=xcb "$GUI_LORVANE" 2>"$GUI_TRACE" &
  GUI_LORVANE_PID=$!
  GUI_PIDS+=("$GUI_LORVANE_PID")
  GUI_WID=$(timeout 20 "$GUI_NETNS_LAB" exec "$PC_NS" -- env DISPLAY=":$GUI_DISPLAY" \
    xdotool search --sync --onlyvisible --name '^Lorvane ver1\.0\.1$' | head -n 1) || true
  [ -n "$GUI_WID" ] || gui_fail "no window titled \"Lorvane ver1.0.1\" within 20 s"
  [ "$(stat -c %u "/proc/$GUI_LORVANE_PID")" = "$GUI_UID" ] ||
    gui_fail "lorvane does not run as the user $GUI_UID"
}

# gui_geometry: X Y WIDTH HEIGHT of the main window as shell variables GX GY GW GH.
gui_geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(gui_in_pc xdotool getwindowgeometry --shell "$GUI_WID")"
  GX=$X GY=$Y GW=$WIDTH GH=$HEIGHT
}

# gui_point X Y: moves the pointer to a point of the main window (window coordinates). No
# --sync: it waits for a motion that never comes when the pointer is there already.
gui_point() {
  gui_in_pc xdotool mousemove $((GX + $1)) $((GY + $2)) sleep 0.2
}

# gui_click X Y: a real click at a point of the main window.
gui_click() {
  gui_point "$1" "$2"
  gui_in_pc xdotool click 1
  sleep 0.3
}

# gui_wait_trace REGEX SECONDS: waits for a line of lorvane's trace.
gui_wait_trace() {
  local i
  for i in $(seq $(($2 * 10))); do
    grep -Eq -- "$1" "$GUI_TRACE" && return 0
    sleep 0.1
  done
  return 1
}

# gui_wait_exit PID SECONDS: whether the process ended in time (tenths of a second).
gui_wait_exit() {
  local i
  for i in $(seq $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# gui_check_exit: after the program ended, that it exited with status 0 and its trace holds no
# sanitizer report (the sanitizer builds run these tests too).
gui_check_exit() {
  local status=0
  wait "$GUI_LORVANE_PID" 2>/dev/null || status=$?
  if grep -Eq '^==[0-9]+==ERROR|runtime error:|^WARNING: ThreadSanitizer' "$GUI_TRACE"; then
    gui_fail "lorvane's trace holds a sanitizer report"
  fi
  [ "$status" -eq 0 ] || gui_fail "lorvane exited with status $status"
}

# gui_snapshot NAME: the main window as build/snapshots/NAME.png.
gui_snapshot() {
  gui_in_pc import -window "$GUI_WID" "$GUI_SNAPSHOTS/$1.png" || gui_fail "no screenshot $1"
}

# gui_pixel FILE X Y: the colour of one pixel of a screenshot as "R,G,B".
gui_pixel() {
  convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r+0.5)],%[fx:int(255*p{'"$2"','"$3"'}.g+0.5)],%[fx:int(255*p{'"$2"','"$3"'}.b+0.5)]' info:
}

# gui_find_cell SHOT PICTURE_ID CX CY W H X Y RW RH: where in the screenshot's region (X, Y,
# RW x RH) the W x H block at (CX, CY) of a skin picture shows exactly, as "x,y" in the
# screenshot; nothing when it does not.
gui_find_cell() {
  local picture=$GUI_WORK/picture.$2.png
  [ -s "$picture" ] || "$GUI_BUILD/tests/gui/lorvane-test-skin-picture" "$2" "$picture" ||
    gui_fail "no skin picture $2"
  convert "$picture" -crop "$5x$6+$3+$4" +repage "$GUI_WORK/cell.png"
  convert "$1" -crop "$9x${10}+$7+$8" +repage "$GUI_WORK/region.png"
  local out
  out=$(compare -metric AE -subimage-search "$GUI_WORK/region.png" "$GUI_WORK/cell.png" null: 2>&1 ||
    true)
  # "0 @ x,y" when a block matches every pixel.
  case "$out" in
    "0 @ "*) out=${out#0 @ }; echo "$(($7 + ${out%,*})),$(($8 + ${out#*,}))" ;;
  esac
}
