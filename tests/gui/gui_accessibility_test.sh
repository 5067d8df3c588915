#!/usr/bin/env bash
# The window as a screen reader and a GUI test robot read it: the real lorvane on Xvfb (with
# openbox) inside a namespace lab with lorvane-camsim, with a D-Bus session and the AT-SPI
# bus of its own, driven ONLY through AT-SPI (tests/gui/a11y_driver.py, python3-pyatspi):
#   - the table lists the lab's cameras, with the header's titles as column names;
#   - every control of the main window, the form and the message box has its role and name;
#   - a camera selected through the table's selection fills the "IP address" field;
#   - name and password typed through editable text (the password reads as bullets, and no
#     event carries its characters); "Set" pressed through its action; the message box reads
#     "Setting is OK." and its OK is pressed through its action; the status bar is read and
#     its changes are announced; the frame's Close pressed through its action ends the
#     program with status 0;
#   - on a scaled screen (QT_SCALE_FACTOR=2) bounds are in the screen's pixels (the frame's
#     are its X window's);
#   - on Wayland (weston's headless back-end) the same tree and the same flow: the bus does not
#     depend on the display server.
#   gui_accessibility_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/gui_lab.sh"
gui_setup "${1:?usage: gui_accessibility_test.sh BUILD_DIR}"
for tool in dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || gui_skip "needs $tool (scripts/install-deps)"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || gui_skip "needs python3-pyatspi (scripts/install-deps)"

here=$(cd "$(dirname "$0")" && pwd)
# The user reads the driver from a folder of its own.
install -m 755 "$here/a11y_driver.py" "$here/a11y_session.sh" "$GUI_WORK/"

# a11y_run ARGS...: one D-Bus session with the AT-SPI bus, lorvane and the driver in it.
a11y_run() {
  GUI_TRACE=$GUI_WORK/trace.$RANDOM
  : >"$GUI_TRACE"
  chown "$GUI_UID" "$GUI_TRACE"
  timeout 120 "$GUI_NETNS_LAB" exec "$PC_NS" -- "${GUI_AS_USER[@]}" DISPLAY=":$GUI_DISPLAY" \
    LORVANE_UI_TRACE=1 QT_QPA_PLATFORM=xcb "${A11Y_ENV[@]}" dbus-run-session -- \
    "$GUI_WORK/a11y_session.sh" "$GUI_LORVANE" "$GUI_TRACE" "$GUI_WORK/a11y_driver.py" "$@"
}

gui_xserver
gui_camsim --count 3 --first-ip 192.168.0.100 --admin-password Secret42pw --log "$GUI_WORK/cam.log"
A11Y_ENV=()
a11y_run flow 192.168.0.101 3 || gui_fail "the flow through AT-SPI failed"
grep -q '"kind":"network"' "$GUI_WORK/cam.log" || gui_fail "the camera never got the setting"
gui_ok "the whole setting flow through AT-SPI alone"

# A scaled screen: bounds are in the screen's pixels.
A11Y_ENV=(QT_SCALE_FACTOR=2)
a11y_run tree >"$GUI_WORK/tree.txt" || { cat "$GUI_WORK/tree.txt"; gui_fail "the tree at scale 2"; }
cat "$GUI_WORK/tree.txt"
gui_ok "the tree at scale factor 2"

# Wayland: weston headless as the user; the same flow on the same cameras.
if command -v weston >/dev/null && ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so \
  >/dev/null 2>&1; then
  "$GUI_NETNS_LAB" exec "$PC_NS" -- "${GUI_AS_USER[@]}" weston --backend=headless-backend.so \
    --socket=a11y-wayland --idle-time=0 >"$GUI_WORK/weston.log" 2>&1 &
  GUI_PIDS+=($!)
  for i in $(seq 100); do
    [ -S "$GUI_RUNTIME_DIR/a11y-wayland" ] && break
    sleep 0.1
  done
  [ -S "$GUI_RUNTIME_DIR/a11y-wayland" ] || gui_fail "weston did not start: $(tail -n 5 "$GUI_WORK/weston.log")"
  A11Y_ENV=(QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=a11y-wayland)
  a11y_run flow 192.168.0.102 3 || gui_fail "the flow through AT-SPI on Wayland failed"
  gui_ok "on Wayland: the same tree and the whole flow through AT-SPI"
else
  echo "note: no weston or Qt Wayland plugin; the Wayland part did not run"
fi
