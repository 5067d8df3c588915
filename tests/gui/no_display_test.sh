#!/usr/bin/env bash
# lorvane started where there is no display says so in one line that points to lorvane-cli and
# exits with status 1: no Qt abort (status 134, a core dump, "Reinstalling the application may
# fix this problem"), for each way a display can be missing:
#   neither DISPLAY nor WAYLAND_DISPLAY set; a Wayland socket that does not exist; an X display
#   with no server (only in a network namespace with no interface but loopback).
#   no_display_test.sh BUILD_DIR   (run through cmake/isolated-net)
set -uo pipefail
lorvane=${1:?usage: no_display_test.sh BUILD_DIR}/program/lorvane
[ -x "$lorvane" ] || { echo "FAIL: build lorvane first" >&2; exit 1; }
work=$(mktemp -d /tmp/lorvane-nodisplay-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

# An X display number with neither a socket file nor an abstract socket.
free_x_display() {
  local n
  for n in $(seq 4100 4199); do
    [ -e "/tmp/.X11-unix/X$n" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix || {
      echo "$n"
      return
    }
  done
}

# check NAME EXPECTED-REGEX ENV...: runs lorvane with exactly ENV (and PATH, HOME).
check() {
  local name=$1 expected=$2
  shift 2
  local status=0
  env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" "$@" timeout 20 "$lorvane" \
    >"$work/out" 2>"$work/err" </dev/null || status=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && [ ! -s "$work/out" ] &&
    grep -Eq "^lorvane: $expected.*use lorvane-cli" "$work/err"; then
    echo "ok: $name: exit 1, \"$(cat "$work/err")\""
  else
    echo "FAIL: $name: exit $status (1 expected), $lines lines on standard error (1 expected):" >&2
    cat "$work/out" "$work/err" >&2
    failures=$((failures + 1))
  fi
}

check "no DISPLAY, no WAYLAND_DISPLAY" "no display \(neither DISPLAY nor WAYLAND_DISPLAY is set\)"
check "empty DISPLAY and WAYLAND_DISPLAY" "no display" DISPLAY= WAYLAND_DISPLAY=
check "no DISPLAY, QT_QPA_PLATFORM=xcb" "no display" QT_QPA_PLATFORM=xcb
check "a Wayland socket that does not exist" "the display could not be opened" \
  WAYLAND_DISPLAY="$work/no-such-socket"
check "QT_QPA_PLATFORM=wayland, no such socket" "the display could not be opened" \
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$work/no-such-socket"
# A program that did reach an X server would search on its adapters: an unused display number is
# tried only where the test has a network namespace of its own (as root, through isolated-net).
# This namespace has no interface but loopback: nothing could leave the machine.
if [ -z "$(tail -n +3 /proc/net/dev | cut -d: -f1 | tr -d ' ' | grep -vx lo)" ]; then
  display=$(free_x_display)
  check "an X display without a server" "the display could not be opened" \
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb
else
  echo "note: an X display without a server is tried only in a network namespace of its own (root)"
fi
[ "$failures" -eq 0 ]
