#!/usr/bin/env bash
# What the user picked is a camera, never a row number: the real lorvane on Xvfb with openbox
# inside a namespace lab with lorvane-camsim, driven by xdotool.
#   - with no camera the status reads "0 entries(Check firewall and network environment)" as
#     soon as the window is there;
#   - a selected camera stays highlighted, and stays the form's camera, across a header sort and
#     the removal of a camera listed above it; "Set" after the re-sort reaches that camera and
#     no other (camsim's log);
#   - three selected stay the same three across a sort, and the status says so;
#   - after Cancel, a change of the camera that was selected (set from lorvane-cli in the same
#     lab) leaves the form empty, and "Set" answers "Please select one camera record at least."
#     with nothing sent;
#   - when the last camera goes silent the status reads the no-camera hint again;
#   (lorvane's live search runs on a clock ten times faster here: a cycle takes 0.5 s and a
#   silent camera goes after 6 s; the program's own build keeps the real one in the other
#   gui tests)
#   - on a 1366 x 768 screen the whole window is on the screen; on a large one it opens at
#     170,170;
#   - the list's scroll bars are the skinned ones (screenshot against the skin's cells).
#   gui_selection_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/gui_lab.sh"
GUI_QUICK_CLOCK=1
gui_setup "${1:?usage: gui_selection_test.sh BUILD_DIR}"
GUI_CLI=$GUI_BUILD/tools/cli/lorvane-cli
[ -x "$GUI_CLI" ] || gui_fail "build lorvane-cli first"

no_cameras='^lorvane: status: 0 entries\(Check firewall and network environment\)$'
shot=$GUI_WORK/shot.png

# ---- A large screen, no camera yet ----
gui_xserver 1920x1080
gui_start_lorvane
gui_wait_trace "$no_cameras" 1 || gui_fail "no \"0 entries(...)\" status within a second"
gui_geometry
[ "$GX $GY $GW $GH" = "170 170 1000 670" ] ||
  gui_fail "on 1920 x 1080 the window opened at $GX $GY ${GW}x$GH, not at 170 170 1000x670"
gui_snapshot gui_no_camera_status
gui_ok "no camera: the status says so from the start; the window opened at 170,170"

# Nine cameras, .100 to .108; the first (.100, listed on top) can be silenced with SIGUSR1.
gui_camsim --count 9 --first-ip 192.168.0.100 --select 1 --log "$GUI_WORK/cam.log"
cam_pid=${GUI_PIDS[-1]}
gui_wait_trace '^lorvane: status: 9 entries$' 30 || gui_fail "status never read \"9 entries\""
sleep 1.5  # the one-second initial sort: rows by address, ascending
gui_ok "9 cameras listed"

# Window coordinates of the list: rows 20 pixels apart from y 60 below the header, the
# header's first item ("Device address(IPv4)") above them.
row_x=80 first_row_top=60 pitch=20 header_y=49
cred_x=$((GW - 83)) name_y=484 password_y=520
set_x=$((GW - 205)) set_y=$((GH - 57)) cancel_x=$((GW - 115))
row_y() { echo $((first_row_top + $1 * pitch + 10)); }
# row_highlighted ROW: whether the row shows the selection colour (read near the row's top
# left corner, beside the text and inside the focus rectangle).
row_highlighted() {
  local pixel
  pixel=$(gui_pixel "$shot" 20 $((first_row_top + $1 * pitch + 2)))
  [ "$pixel" = "0,120,216" ] || [ "$pixel" = "38,87,128" ]
}
highlighted_rows() {
  gui_in_pc import -window "$GUI_WID" "$shot"
  local row out=""
  for row in 0 1 2 3 4 5 6 7 8; do
    row_highlighted "$row" && out="$out$row "
  done
  echo "${out% }"
}
# wait_highlighted "ROWS": until the highlighted rows are these (at most 5 s); false otherwise.
wait_highlighted() {
  local i
  for i in $(seq 25); do
    [ "$(highlighted_rows)" = "$1" ] && return 0
    sleep 0.2
  done
  return 1
}
last_form_address() {
  grep -Eo '^lorvane: text 1029: .*$' "$GUI_TRACE" | tail -n 1 | sed 's/^lorvane: text 1029: //'
}
mac_of() {  # ADDRESS: the camera's MAC, from a one-shot search in the lab
  "$GUI_NETNS_LAB" exec "$PC_NS" -- "$GUI_CLI" discover --timeout 2 --format csv |
    awk -F, -v ip="$1" '$2 == ip { print $1 }'
}
# network_requests FROM_LINE: the MACs that camsim's log shows network settings for, from a line on.
network_requests() {
  tail -n +"$1" "$GUI_WORK/cam.log" | grep '"kind":"network"' |
    grep -Eo '"target":"[0-9a-f-]+"' | cut -d'"' -f4 || true
}
type_into() {  # X Y TEXT
  gui_click "$1" "$2"
  gui_in_pc xdotool key --clearmodifiers ctrl+a BackSpace type --delay 20 "$3"
}

# ---- One camera across a header sort and a removal above it ----
gui_click "$row_x" "$(row_y 3)"  # .103
gui_wait_trace '^lorvane: text 1029: 192\.168\.0\.103$' 5 || gui_fail "row 3 did not fill the form"
wait_highlighted 3 || gui_fail "after the click the highlight is on rows $(highlighted_rows)"
gui_click "$row_x" "$header_y"  # descending: .108 first, .103 on row 5
wait_highlighted 5 ||
  gui_fail "after the header sort the highlight is on rows $(highlighted_rows), not on .103's row 5"
[ "$(last_form_address)" = "192.168.0.103" ] || gui_fail "the form now shows $(last_form_address)"
gui_snapshot gui_selection_kept_across_sort
gui_ok "a header sort: .103 stays highlighted (row 5) and stays the form's camera"

# "Set" now reaches .103 and no other camera.
mac103=$(mac_of 192.168.0.103)
[ -n "$mac103" ] || gui_fail "no MAC for .103"
before=$(wc -l <"$GUI_WORK/cam.log")
type_into "$cred_x" "$name_y" admin
type_into "$cred_x" "$password_y" admin
gui_click "$set_x" "$set_y"
gui_wait_trace '^lorvane: text 1100: Setting is OK\.$' 30 || gui_fail "no \"Setting is OK.\" after Set"
gui_in_pc xdotool key Return
sleep 0.3
targets=$(network_requests $((before + 1)))
[ "$targets" = "$mac103" ] || gui_fail "the settings camsim saw were for [$targets], not for .103 ($mac103)"
gui_ok "Set after the re-sort reached .103 only"

# ---- Three cameras across a sort ----
gui_click "$row_x" "$(row_y 1)"
gui_in_pc xdotool keydown ctrl
gui_click "$row_x" "$(row_y 4)"
gui_click "$row_x" "$(row_y 7)"
gui_in_pc xdotool keyup ctrl
gui_wait_trace '^lorvane: status: 3 entries selected$' 5 || gui_fail "three rows not selected"
# Rows 1, 4, 7 descending are .107, .104, .101; ascending they stand on rows 7, 4, 1.
gui_click "$row_x" "$header_y"
wait_highlighted "1 4 7" || gui_fail "after the sort the highlight is on rows $(highlighted_rows)"
gui_click "$row_x" "$header_y"  # descending again: still .107, .104, .101
wait_highlighted "1 4 7" || gui_fail "after the second sort: rows $(highlighted_rows)"
tail -n 1 <(grep '^lorvane: status:' "$GUI_TRACE") | grep -q '3 entries selected' ||
  gui_fail "the status no longer says 3 entries selected"
gui_ok "three selected stay the same three across sorts; the status says 3 entries selected"

# ---- Cancel lets the camera go ----
gui_click "$row_x" "$(row_y 2)"  # .106
gui_wait_trace '^lorvane: text 1029: 192\.168\.0\.106$' 5 || gui_fail "row 2 did not fill the form"
gui_click "$cancel_x" "$set_y"
wait_highlighted "" || gui_fail "after Cancel rows $(highlighted_rows) are highlighted"
mac106=$(mac_of 192.168.0.106)
[ -n "$mac106" ] || gui_fail "no MAC for .106"
mark=$(wc -l <"$GUI_TRACE")
"$GUI_NETNS_LAB" exec "$PC_NS" -- env LORVANE_PASSWORD=admin "$GUI_CLI" set-network \
  --mac "$mac106" --user admin --dhcp >/dev/null || gui_fail "lorvane-cli could not set .106"
# The camera answers the next enquiry (at most 5 s, here 0.5 s, away) with DHCP: the list
# updates it.
sleep 2
if tail -n +"$((mark + 1))" "$GUI_TRACE" | grep -Eq '^lorvane: text 1029: .+$'; then
  gui_fail "after Cancel the changed camera came back into the form"
fi
before=$(wc -l <"$GUI_WORK/cam.log")
type_into "$cred_x" "$name_y" admin
type_into "$cred_x" "$password_y" admin
gui_click "$set_x" "$set_y"
gui_wait_trace '^lorvane: text 1100: Please select one camera record at least\.$' 10 ||
  gui_fail "Set after Cancel did not ask for a camera"
gui_in_pc xdotool key Return
sleep 0.3
[ -z "$(network_requests $((before + 1)))" ] || gui_fail "Set after Cancel sent a setting"
gui_ok "after Cancel a change of the camera leaves the form empty; Set asks for a camera, sends nothing"

# ---- A camera above the selection goes, then every camera ----
gui_click "$row_x" "$header_y"  # ascending: .100 on row 0
sleep 0.5
gui_click "$row_x" "$(row_y 4)"  # .104
gui_wait_trace '^lorvane: text 1029: 192\.168\.0\.104$' 5 || gui_fail "row 4 did not fill the form"
kill -USR1 "$cam_pid"  # .100 falls silent; the list forgets it after 60 s (6 s here)
gui_wait_trace '^lorvane: status: 8 entries' 90 || gui_fail ".100 was never taken off the list"
wait_highlighted 3 || gui_fail "after .100 left, rows $(highlighted_rows) are highlighted, not .104's row 3"
[ "$(last_form_address)" = "192.168.0.104" ] || gui_fail "the form now shows $(last_form_address)"
gui_ok "a camera listed above went: .104 stays highlighted (row 3) and the form's camera"
kill "$cam_pid"
gui_wait_trace "$no_cameras" 90 || gui_fail "no \"0 entries(...)\" after the last camera went silent"
gui_snapshot gui_no_camera_status_after_silence
gui_ok "the last camera went silent: the status says so again"
gui_click $((GW - 13)) 12
gui_wait_exit "$GUI_LORVANE_PID" 6 || gui_fail "the close button did not end the program"
gui_check_exit

# ---- A laptop's 1366 x 768 screen ----
gui_xserver 1366x768
gui_start_lorvane
gui_geometry
[ "$GX" -ge 0 ] && [ "$GY" -ge 0 ] && [ $((GX + GW)) -le 1366 ] && [ $((GY + GH)) -le 768 ] ||
  gui_fail "on 1366 x 768 the window is at $GX $GY ${GW}x$GH, past the screen"
gui_snapshot gui_main_window_on_1366x768
gui_ok "on 1366 x 768 the whole window is on the screen ($GX $GY ${GW}x$GH)"

# ---- The skinned scroll bars ----
# 40 cameras are more rows than the list shows, and the seven default columns are wider than
# it: both bars, drawn from the skin's cells (up arrow of picture 182, left arrow of 181).
gui_camsim --count 40 --first-ip 192.168.0.100
gui_wait_trace '^lorvane: status: 40 entries$' 30 || gui_fail "status never read \"40 entries\""
for i in $(seq 10); do  # until both bars are painted
  gui_in_pc import -window "$GUI_WID" "$shot"
  up=$(gui_find_cell "$shot" 182 0 0 17 18 640 35 60 40)
  left=$(gui_find_cell "$shot" 181 0 0 18 17 10 595 40 45)
  [ -n "$up" ] && [ -n "$left" ] && break
  sleep 0.5
done
gui_snapshot gui_list_skinned_scroll_bars
[ -n "$up" ] || gui_fail "the vertical bar's up arrow is not the skin's cell"
[ -n "$left" ] || gui_fail "the horizontal bar's left arrow is not the skin's cell"
down=$(gui_find_cell "$shot" 182 18 0 17 18 "${up%,*}" 560 17 80)
right=$(gui_find_cell "$shot" 181 18 0 18 17 600 "${left#*,}" 100 17)
[ -n "$down" ] && [ -n "$right" ] || gui_fail "the bars' second arrows are not the skin's cells"
gui_ok "both scroll bars are the skinned ones (arrows at $up, $down, $left, $right)"
gui_click $((GW - 13)) 12
gui_wait_exit "$GUI_LORVANE_PID" 6 || gui_fail "the close button did not end the program"
gui_check_exit
