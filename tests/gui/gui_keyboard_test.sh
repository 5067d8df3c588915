#!/usr/bin/env bash
# The whole flow by keyboard alone: the real lorvane on Xvfb with openbox inside a namespace lab
# with lorvane-camsim, driven only by `xdotool key` (real X key events; not one pointer event).
#   - Tab reaches the list, whose top row then shows the focus mark; Down, End and Home pick
#     cameras (the form follows);
#   - Shift+F10 and the menu key open the row menu at the row, Escape closes it;
#   - Shift+Tab goes back through the header, Cancel and Set to the administrator's name; the
#     name and password are typed; Tab reaches Set, which shows its mark; Enter presses it;
#     camsim acknowledges and the message box reads "Setting is OK."; Enter closes the box;
#   - Tab reaches Cancel, Space lets the camera go;
#   - Tab wraps round to the header: Space sorts by its first column the other way, Shift+F10
#     opens the column menu, Escape closes it.
#   gui_keyboard_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/gui_lab.sh"
gui_setup "${1:?usage: gui_keyboard_test.sh BUILD_DIR}"
GUI_CLI=$GUI_BUILD/tools/cli/lorvane-cli
[ -x "$GUI_CLI" ] || gui_fail "build lorvane-cli first"

before=$GUI_WORK/before.png after=$GUI_WORK/after.png

keys() { gui_in_pc xdotool key --delay 60 "$@"; sleep 0.4; }
shot() { gui_in_pc import -window "$GUI_WID" "$1"; }
# region_diff A B X Y W H: how many pixels of a region differ between two screenshots.
region_diff() {
  convert "$1" -crop "$5x$6+$3+$4" +repage "$GUI_WORK/region_a.png"
  convert "$2" -crop "$5x$6+$3+$4" +repage "$GUI_WORK/region_b.png"
  compare -metric AE "$GUI_WORK/region_a.png" "$GUI_WORK/region_b.png" null: 2>&1 |
    cut -d' ' -f1 || true
}
# A menu is a window of its own over the main one: menu_shows X Y W H tells whether a region of
# the main window (window coordinates) changed on the whole screen since root_reference.
root_reference() { gui_in_pc import -window root "$GUI_WORK/root0.png"; }
menu_shows() {
  gui_in_pc import -window root "$GUI_WORK/root1.png"
  [ "$(region_diff "$GUI_WORK/root0.png" "$GUI_WORK/root1.png" $((GX + $1)) $((GY + $2)) "$3" "$4")" -ge 200 ]
}
# dotted_rows FILE: how many rows of a picture hold a dotted line (40 pixels or more that
# alternate between two colours), the look of a focus rectangle's top and bottom edges.
dotted_rows() {
  convert "$1" -depth 8 txt:- | awk -F'[,: ]+' '
    NR > 1 {
      x = $1; y = $2; c = $0; sub(/^[^#]*/, "", c); c = substr(c, 1, 7)
      if (y != row) { row = y; run = 0; p1 = ""; p2 = "" }
      if (c != p1 && c == p2) run++; else run = 0
      if (run == 40) dotted[y] = 1
      p2 = p1; p1 = c
    }
    END { n = 0; for (y in dotted) n++; print n }'
}
last_form_address() {
  grep -Eo '^lorvane: text 1029: .*$' "$GUI_TRACE" | tail -n 1 | sed 's/^lorvane: text 1029: //'
}
wait_form_address() {  # ADDRESS
  local i
  for i in $(seq 30); do
    [ "$(last_form_address)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}
mac_of() {  # ADDRESS: the camera's MAC, from a one-shot search in the lab
  "$GUI_NETNS_LAB" exec "$PC_NS" -- "$GUI_CLI" discover --timeout 2 --format csv |
    awk -F, -v ip="$1" '$2 == ip { print $1 }'
}

gui_xserver
gui_camsim --count 3 --first-ip 192.168.0.100 --log "$GUI_WORK/cam.log"
gui_start_lorvane
gui_geometry
gui_wait_trace '^lorvane: status: 3 entries$' 30 || gui_fail "status never read \"3 entries\""
sleep 1.5  # the one-second initial sort: .100, .101, .102 from the top

# ---- Tab to the list: the top row is marked, nothing is picked yet ----
# The list's first row: 60 pixels down the window, 20 or 21 high.
row_y=60
shot "$before"
keys Tab
for i in $(seq 12); do  # from wherever the window put the focus at the start
  shot "$after"
  [ "$(region_diff "$before" "$after" 14 $((row_y - 1)) 300 3)" -ge 20 ] && break
  keys Tab
done
[ "$(region_diff "$before" "$after" 14 $((row_y - 1)) 300 3)" -ge 20 ] ||
  gui_fail "Tab never put a focus mark on the list's top row"
gui_snapshot gui_keyboard_list_focused
[ -z "$(last_form_address)" ] || gui_fail "reaching the list picked $(last_form_address)"
gui_ok "Tab reaches the list; its top row shows the focus mark"

keys Down
wait_form_address 192.168.0.101 || gui_fail "Down did not pick .101 (form: $(last_form_address))"
keys End
wait_form_address 192.168.0.102 || gui_fail "End did not pick .102"
keys Home
wait_form_address 192.168.0.100 || gui_fail "Home did not pick .100"
gui_wait_trace '^lorvane: status: 1 entries selected$' 5 || gui_fail "no \"1 entries selected\""
gui_ok "Down, End and Home pick cameras; the form follows"

# ---- The row menu: Shift+F10 and the menu key, at the row; Escape ----
# The menu opens below the row's left end: its first item lies over rows 1 and 2.
menu_region=(40 $((row_y + 25)) 120 30)
root_reference
keys shift+F10
menu_shows "${menu_region[@]}" || gui_fail "Shift+F10 showed no menu below the row"
gui_in_pc import -window root "$GUI_SNAPSHOTS/gui_keyboard_row_menu.png"
keys Escape
menu_shows "${menu_region[@]}" && gui_fail "Escape left the menu open"
keys Menu
menu_shows "${menu_region[@]}" || gui_fail "the menu key showed no menu below the row"
keys Escape
menu_shows "${menu_region[@]}" && gui_fail "Escape left the menu open"
[ "$(last_form_address)" = 192.168.0.100 ] || gui_fail "the menus changed the camera"
gui_ok "Shift+F10 and the menu key open the row menu at the row; Escape closes it"

# ---- Name, password, Set, the message box ----
# Back from the list: the header, Cancel, Set, the password, the name.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
keys a d m i n Tab a d m i n
set_x=$((GW - 250)) set_y=$((GH - 73))  # around Set (80 x 26), short of Cancel
shot "$before"
keys Tab
shot "$after"
[ "$(region_diff "$before" "$after" "$set_x" "$set_y" 90 32)" -ge 20 ] ||
  gui_fail "Tab from the password put no focus mark on Set"
gui_snapshot gui_keyboard_set_focused
mac100=$(mac_of 192.168.0.100)
[ -n "$mac100" ] || gui_fail "no MAC for .100"
requests=$(grep -c '"kind":"network"' "$GUI_WORK/cam.log" || true)
keys Return
gui_wait_trace '^lorvane: text 1100: Setting is OK\.$' 30 || gui_fail "no \"Setting is OK.\" after Enter on Set"
sleep 0.5
gui_in_pc import -window root "$GUI_SNAPSHOTS/gui_keyboard_setting_ok.png"
seen=$(tail -n +"$((requests + 1))" "$GUI_WORK/cam.log" | grep '"kind":"network"' |
  grep -Eo '"target":"[0-9a-f-]+"' | cut -d'"' -f4 || true)
[ "$seen" = "$mac100" ] || gui_fail "camsim saw settings for [$seen], not for .100 ($mac100)"
box=$(gui_in_pc xdotool search --onlyvisible --name '^Information$' 2>/dev/null | head -n 1 || true)
[ -n "$box" ] || gui_fail "no message box titled \"Information\""
gui_in_pc import -window "$box" "$GUI_WORK/box.png"
[ "$(dotted_rows "$GUI_WORK/box.png")" -ge 2 ] ||
  gui_fail "the message box's OK shows no focus rectangle"
keys Return
for i in $(seq 20); do
  gui_in_pc xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1 || break
  sleep 0.2
done
gui_in_pc xdotool search --onlyvisible --name '^Information$' >/dev/null 2>&1 &&
  gui_fail "Enter left the message box open"
gui_ok "typed name and password, Enter on Set: camsim acknowledged .100, \"Setting is OK.\" with OK marked; Enter closed the box"

# ---- Cancel by Space ----
mark=$(wc -l <"$GUI_TRACE")
keys Tab space
for i in $(seq 20); do
  tail -n +"$((mark + 1))" "$GUI_TRACE" | grep -Eq '^lorvane: status: 3 entries$' && break
  sleep 0.2
done
tail -n +"$((mark + 1))" "$GUI_TRACE" | grep -Eq '^lorvane: status: 3 entries$' ||
  gui_fail "Space on Cancel did not let the camera go"
[ -z "$(last_form_address)" ] || gui_fail "after Cancel the form still shows $(last_form_address)"
gui_ok "Tab, Space on Cancel: no camera picked, the form empty"

# ---- The header: wraps round after Cancel; Space sorts, Shift+F10 opens the column menu ----
keys Tab space
keys Tab Home
wait_form_address 192.168.0.102 ||
  gui_fail "after Space on the header the top row is not .102 (form: $(last_form_address))"
keys shift+Tab
# The column menu opens below the first header item, over the top rows.
root_reference
keys shift+F10
menu_shows 40 $((row_y + 5)) 120 40 || gui_fail "Shift+F10 on the header showed no menu"
gui_in_pc import -window root "$GUI_SNAPSHOTS/gui_keyboard_column_menu.png"
keys Escape
menu_shows 40 $((row_y + 5)) 120 40 && gui_fail "Escape left the column menu open"
gui_ok "Tab wraps to the header: Space sorts descending, Shift+F10 opens the column menu"

keys alt+F4
gui_wait_exit "$GUI_LORVANE_PID" 6 || gui_fail "Alt+F4 did not end the program"
gui_check_exit
