#!/usr/bin/env bash
# The real lorvane window's memory with the desktop's accessibility on and a screen reader's
# full read of its camera table: a fresh window on Xvfb (with openbox) inside a namespace lab
# where lorvane-camsim plays COUNT cameras, in a D-Bus session with the AT-SPI bus; once every
# camera is listed, the window's resident set, then every cell of the table read through
# AT-SPI (tests/gui/a11y_driver.py read), its time and the resident set after. Run by hand as
# root; removes its lab.
#   bench/window_a11y_rss.sh BUILD_DIR [COUNT]      (default 10000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/gui/gui_lab.sh"
gui_setup "${1:?usage: window_a11y_rss.sh BUILD_DIR [COUNT]}"
count=${2:-10000}
install -m 755 "$root/tests/gui/a11y_driver.py" "$root/tests/gui/a11y_session.sh" "$GUI_WORK/"
gui_xserver
gui_camsim --count "$count" --first-ip 10.100.0.1 --mac-prefix 02-4c-57
trace=$GUI_WORK/trace
: >"$trace"
chown "$GUI_UID" "$trace"
"$GUI_NETNS_LAB" exec "$PC_NS" -- "${GUI_AS_USER[@]}" DISPLAY=":$GUI_DISPLAY" \
  QT_QPA_PLATFORM=xcb dbus-run-session -- "$GUI_WORK/a11y_session.sh" "$GUI_LORVANE" "$trace" \
  "$GUI_WORK/a11y_driver.py" read "$count" 2>&1 | grep -v -e '^dbus-daemon' -e '^SpiRegistry'
