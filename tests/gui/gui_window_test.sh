#!/usr/bin/env bash
# The Lorvane window end to end on a real X server (Xvfb with openbox) inside a namespace lab
# with 25 lorvane-camsim cameras, driven by real X input (xdotool):
#   the window appears titled "Lorvane ver1.0.1"; the 25 cameras are listed ("25 entries");
#   a click on a row fills the settings form; with the ping box on (as by default) "Set" refuses
#   an address that answers a ping and sends nothing; a name, a password and a fixed address in
#   another subnet (the pc has no default route) typed in and "Set" clicked give "Setting is OK."
#   and the camera received the request; dragging the
#   caption moves the window; the caption buttons maximise and restore it; the close button
#   ends the program. Screenshots go to build/snapshots/.
#   gui_window_test.sh BUILD_DIR
# Texts are read from the program's LORVANE_UI_TRACE lines (program/ui_trace.h).
set -euo pipefail
source "$(dirname "$0")/gui_lab.sh"
gui_setup "${1:?usage: gui_window_test.sh BUILD_DIR}"

gui_camsim --count 25 --first-ip 192.168.0.101 --log "$GUI_WORK/cam.log"
gui_xserver
gui_start_lorvane
[ "$(gui_in_pc xdotool getwindowname "$GUI_WID")" = "Lorvane ver1.0.1" ] ||
  gui_fail "window title"
gui_ok "window \"Lorvane ver1.0.1\" appeared"

gui_wait_trace '^lorvane: status: 25 entries$' 30 || gui_fail "status never read \"25 entries\""
gui_ok "25 cameras listed, status \"25 entries\""

gui_geometry
[ "$GW" -eq 1000 ] && [ "$GH" -eq 670 ] || gui_fail "window is ${GW}x${GH}, not 1000x670"

# Form controls, in window coordinates: the settings window keeps its right edge 12 pixels
# from the window's, so their x is counted from the right.
row_x=80 row_y=$((40 + 24 + 10))  # first list row, below the header
fixed_ip_radio=$((GW - 274)) fixed_ip_radio_y=84
edit_x=$((GW - 145)) ip_y=125 mask_y=166 gateway_y=207
dns_radio_x=$((GW - 274)) dns_radio_y=304 dns1_y=345
cred_x=$((GW - 83)) name_y=484 password_y=520
set_x=$((GW - 205)) set_y=$((GH - 57))  # "Set" sits 18 px above the status strip

: >"$GUI_TRACE.mark"
gui_click "$row_x" "$row_y"
gui_wait_trace '^lorvane: status: 1 entries selected$' 5 || gui_fail "a click on a row selects it"
gui_wait_trace '^lorvane: text 1029: 192\.168\.0\.1[0-9][0-9]$' 5 ||
  gui_fail "the form shows no camera address after the click"
camera_ip=$(grep -Eo '^lorvane: text 1029: 192\.168\.0\.1[0-9][0-9]$' "$GUI_TRACE" | tail -n 1 |
  sed 's/.*: //')
gui_ok "a click on a row filled the form ($camera_ip)"

# A fixed address with typed DNS servers, the camera's administrator name and password.
type_into() {  # X Y TEXT
  gui_click "$1" "$2"
  gui_in_pc xdotool key --clearmodifiers ctrl+a BackSpace type --delay 20 "$3"
}
gui_click "$fixed_ip_radio" "$fixed_ip_radio_y"
type_into "$cred_x" "$name_y" admin
type_into "$cred_x" "$password_y" admin
# The ping box is ticked by default: an address that answers (the camera namespace's own,
# 10.77.1.2) is refused, and nothing is sent.
type_into "$edit_x" "$ip_y" 10.77.1.2
type_into "$edit_x" "$mask_y" 255.255.255.0
type_into "$edit_x" "$gateway_y" 10.77.1.1
gui_click "$dns_radio_x" "$dns_radio_y"
type_into "$edit_x" "$dns1_y" 10.77.1.1
gui_click "$set_x" "$set_y"
gui_wait_trace '^lorvane: text 1100: IP address has existed, try other IP address please\.$' 10 ||
  gui_fail "an address that answers a ping was not refused"
gui_in_pc xdotool key Return  # closes the message box
sleep 0.5
! grep -q '"kind":"network"' "$GUI_WORK/cam.log" || gui_fail "the refused setting was sent"
gui_ok "Set with the ping box on: an address that answers is refused, nothing sent"
# The site's plan address lies in another subnet that no route leads to (the pc has no default
# route): nobody can answer its ping, so it is free.
type_into "$edit_x" "$ip_y" 192.168.0.201
type_into "$edit_x" "$mask_y" 255.255.255.0
type_into "$edit_x" "$gateway_y" 192.168.0.1
type_into "$edit_x" "$dns1_y" 192.168.0.1
gui_snapshot gui_main_window_selected
gui_click "$set_x" "$set_y"
gui_wait_trace '^lorvane: text 1100: Setting is OK\.$' 30 ||
  gui_fail "no \"Setting is OK.\" after Set"
grep -q '192.168.0.201' "$GUI_WORK/cam.log" || gui_fail "the camera never received the setting"
gui_ok "Set: \"Setting is OK.\", and the camera received the new address"
gui_in_pc xdotool key Return  # closes the message box (its OK button has the focus)
# The list shows the new address once the camera has answered an enquiry after the setting (the
# next one comes within the search's period); the snapshots below show it, not a race with it.
set_line=$(grep -n '"kind":"network"' "$GUI_WORK/cam.log" | tail -1 | cut -d: -f1)
for _ in $(seq 80); do
  tail -n +"$((set_line + 1))" "$GUI_WORK/cam.log" | grep '"kind":"enquiry"' |
    grep -q '"answer":"replies"' && break
  sleep 0.1
done
sleep 0.5

# Dragging the caption moves the window under the window manager.
gui_geometry
x0=$GX y0=$GY
gui_point 400 12
gui_in_pc xdotool mousedown 1 sleep 0.2 mousemove_relative --sync 40 20 \
  mousemove_relative --sync 60 30 sleep 0.2 mouseup 1
sleep 0.5
gui_geometry
[ $((GX - x0)) -eq 100 ] && [ $((GY - y0)) -eq 50 ] ||
  gui_fail "dragging the caption by (100, 50) moved the window by ($((GX - x0)), $((GY - y0)))"
gui_ok "dragging the caption moved the window by (100, 50)"

# Maximise and restore through the caption buttons (the maximise button is 31 pixels from the
# right edge).
moved="$GX $GY $GW $GH"
gui_click $((GW - 31)) 12
sleep 0.5
gui_geometry
# The screen has no panel: the work area is the screen, less its last row.
[ "$GX $GY $GW $GH" = "0 0 1280 1023" ] || gui_fail "maximised to $GX $GY $GW $GH"
gui_snapshot gui_main_window_maximized
gui_ok "the maximise button filled the work area"
gui_click $((GW - 31)) 12
sleep 0.5
gui_geometry
[ "$GX $GY $GW $GH" = "$moved" ] || gui_fail "restored to $GX $GY $GW $GH, not $moved"
gui_ok "the restore button gave the earlier place and size back"

gui_click $((GW - 13)) 12
gui_wait_exit "$GUI_LORVANE_PID" 6 || gui_fail "the close button did not end the program within 6 s"
gui_check_exit
gui_ok "the close button ended the program, with status 0"
