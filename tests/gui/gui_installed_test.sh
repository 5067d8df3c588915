#!/usr/bin/env bash
# The installed program behaves as installed: `cmake --install` into a scratch prefix (the
# package is made from the same install rules), then, as an ordinary user:
#   the installed lorvane --version prints the project's version; lorvane-cli --help answers;
#   lorvane, started from a bin/ folder the user cannot write, on Xvfb with openbox inside a
#   namespace lab with 3 cameras, lists them and keeps config.ini in $XDG_CONFIG_HOME/lorvane/
#   (a folder other than ~/.config, to show the variable is followed), nothing beside itself;
#   a double click on a row opens the camera's home page through xdg-open as that user (a
#   stand-in browser named by $BROWSER records the address); its close button ends it with
#   status 0.
#   gui_installed_test.sh BUILD_DIR VERSION
set -euo pipefail
source "$(dirname "$0")/gui_lab.sh"
version=${2:?usage: gui_installed_test.sh BUILD_DIR VERSION}
gui_setup "$1"

prefix=$GUI_WORK/prefix
cmake --install "$GUI_BUILD" --prefix "$prefix" >"$GUI_WORK/install.log" 2>&1 ||
  gui_fail "cmake --install: $(tail -n 5 "$GUI_WORK/install.log")"
chmod -R go+rX "$prefix"
GUI_LORVANE=$prefix/bin/lorvane
for program in lorvane lorvane-cli lorvane-camsim; do
  [ -x "$prefix/bin/$program" ] || gui_fail "$program was not installed in bin/"
done
gui_ok "cmake --install put the programs in $prefix/bin"

out=$("${GUI_AS_USER[@]}" "$prefix/bin/lorvane" --version) || gui_fail "lorvane --version failed"
[ "$out" = "lorvane $version" ] || gui_fail "lorvane --version said \"$out\", not \"lorvane $version\""
gui_ok "the installed lorvane --version: $out"
"${GUI_AS_USER[@]}" "$prefix/bin/lorvane-cli" --help >"$GUI_WORK/cli-help" 2>&1 ||
  gui_fail "lorvane-cli --help failed: $(head -n 3 "$GUI_WORK/cli-help")"
grep -q '^Usage: lorvane-cli' "$GUI_WORK/cli-help" || gui_fail "lorvane-cli --help printed no usage"
gui_ok "the installed lorvane-cli --help answers"

! "${GUI_AS_USER[@]}" test -w "$prefix/bin" || gui_fail "the user can write $prefix/bin"
config_home=$GUI_HOME/config-elsewhere
# The browser xdg-open starts where no desktop is known: a stand-in that writes down the address.
opened=$GUI_HOME/opened
cat >"$GUI_WORK/browser" <<'SH'
#!/bin/sh
printf '%s\n' "$1" >>"$HOME/opened"
SH
chmod 755 "$GUI_WORK/browser"
GUI_AS_USER+=(XDG_CONFIG_HOME="$config_home" BROWSER="$GUI_WORK/browser")
gui_camsim --count 3 --first-ip 192.168.0.101
gui_xserver
gui_start_lorvane
gui_wait_trace '^lorvane: status: 3 entries$' 30 || gui_fail "status never read \"3 entries\""
gui_ok "the installed lorvane, as the user $GUI_UID, lists the 3 cameras"
config=$config_home/lorvane/config.ini
[ -f "$config" ] && [ "$(stat -c %u "$config")" = "$GUI_UID" ] ||
  gui_fail "no config.ini of the user's in \$XDG_CONFIG_HOME/lorvane/ ($config)"
[ ! -e "$prefix/bin/config.ini" ] || gui_fail "config.ini beside the installed program"
[ ! -e "$GUI_HOME/.config/lorvane" ] || gui_fail "~/.config/lorvane made although XDG_CONFIG_HOME is set"
gui_ok "config.ini is in \$XDG_CONFIG_HOME/lorvane/, owned by the user, nothing beside the program"

gui_geometry
gui_point 80 $((40 + 24 + 10))
gui_in_pc xdotool click --repeat 2 --delay 120 1
for _ in $(seq 100); do
  [ -s "$opened" ] && break
  sleep 0.1
done
grep -Eqx 'http://192\.168\.0\.10[1-3](:[0-9]+)?/?' "$opened" 2>/dev/null ||
  gui_fail "a double click on a row opened no camera home page: $(cat "$opened" 2>/dev/null)"
gui_ok "a double click on a row opened $(head -n 1 "$opened") through xdg-open, as the user"

gui_click $((GW - 13)) 12
gui_wait_exit "$GUI_LORVANE_PID" 6 || gui_fail "the close button did not end the program within 6 s"
gui_check_exit
gui_ok "the close button ended the program, with status 0"
