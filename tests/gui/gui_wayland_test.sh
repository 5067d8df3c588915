#!/usr/bin/env bash
# The Lorvane window on Wayland (QT_QPA_PLATFORM=wayland) under weston, as an ordinary user,
# inside a namespace lab with 25 lorvane-camsim cameras:
# 1. weston's headless back-end: the window appears titled "Lorvane ver1.0.1" (the title the
#    compositor received), the 25 cameras are listed, config.ini lands in
#    $XDG_CONFIG_HOME/lorvane/. That back-end has no seat (no pointer, no keyboard), so nothing
#    can be clicked or dragged there; the test checks that this is still so, and the program is
#    ended by a signal.
# 2. weston on an X server of its own (Xvfb, weston's X11 back-end), where xdotool's real pointer
#    input reaches weston's seat: weston places the window (a Wayland client has no say in its
#    position: the 170,170 of X11 does not apply, nothing depends on it) wholly on its output;
#    a caption drag moves the window through the compositor (xdg_toplevel.move), a drag of the
#    right border resizes it (xdg_toplevel.resize) by the pointer's distance, maximising asks
#    the compositor (xdg_toplevel.set_maximized) and fills the output, restoring gives the
#    earlier place and size back, and the close button ends the program with status 0.
# Places and sizes are read from screenshots of weston's output on a plain green background.
# Screenshots go to build/snapshots/.
#   gui_wayland_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/gui_lab.sh"
gui_setup "${1:?usage: gui_wayland_test.sh BUILD_DIR}"
for tool in weston weston-screenshooter convert; do
  command -v "$tool" >/dev/null || gui_skip "needs $tool (scripts/install-deps)"
done
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
  ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  gui_skip "needs Qt's Wayland platform plugin (qt6-wayland, scripts/install-deps)"

gui_camsim --count 25 --first-ip 192.168.0.101 --log "$GUI_WORK/cam.log"

# A weston configuration of the user's: a plain background to find the window on, no panel.
cat >"$GUI_WORK/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff00ff00
panel-position=none
locking=false
INI
chmod 644 "$GUI_WORK/weston.ini"

# wayland_weston NAME ARGS...: weston as the user, its protocol log (every request it receives,
# every event it sends) in $GUI_WORK/NAME.log; waits for its socket NAME.
wayland_weston() {
  local name=$1
  shift
  "$GUI_NETNS_LAB" exec "$PC_NS" -- "${GUI_AS_USER[@]}" WAYLAND_DEBUG=server \
    weston --config="$GUI_WORK/weston.ini" --socket="$name" "$@" >"$GUI_WORK/$name.log" 2>&1 &
  GUI_PIDS+=($!)
  WESTON_PID=$!
  local i
  for i in $(seq 100); do
    [ -S "$GUI_RUNTIME_DIR/$name" ] && grep -q 'weston_desktop_shell@[0-9]*\.desktop_ready' \
      "$GUI_WORK/$name.log" && return 0
    sleep 0.1
  done
  gui_fail "weston ($*) did not start: $(grep -v '^\[[0-9.]*\] ' "$GUI_WORK/$name.log" | tail -n 5)"
}

# wayland_start_lorvane SOCKET: the real program on that Wayland socket, as the user.
wayland_start_lorvane() {
  GUI_TRACE=$GUI_WORK/trace.$1
  : >"$GUI_TRACE"
  "$GUI_NETNS_LAB" exec "$PC_NS" -- "${GUI_AS_USER[@]}" WAYLAND_DISPLAY="$1" \
    QT_QPA_PLATFORM=wayland LORVANE_UI_TRACE=1 "$GUI_LORVANE" 2>"$GUI_TRACE" &
  GUI_LORVANE_PID=$!
  GUI_PIDS+=("$GUI_LORVANE_PID")
  local i
  for i in $(seq 200); do
    grep -q 'xdg_toplevel@[0-9]*\.set_title("Lorvane ver1\.0\.1")' "$GUI_WORK/$1.log" && break
    kill -0 "$GUI_LORVANE_PID" 2>/dev/null || gui_fail "lorvane ended at start"
    sleep 0.1
  done
  grep -q 'xdg_toplevel@[0-9]*\.set_title("Lorvane ver1\.0\.1")' "$GUI_WORK/$1.log" ||
    gui_fail "weston never received the title \"Lorvane ver1.0.1\" within 20 s"
  [ "$(stat -c %u "/proc/$GUI_LORVANE_PID")" = "$GUI_UID" ] ||
    gui_fail "lorvane does not run as the user $GUI_UID"
  gui_wait_trace '^lorvane: status: 25 entries$' 30 || gui_fail "status never read \"25 entries\""
}

# --- 1. The headless back-end --------------------------------------------------------------
wayland_weston wl-headless --backend=headless-backend.so --use-pixman --width=1280 \
  --height=1024 --debug
wayland_start_lorvane wl-headless
gui_ok "headless weston: the window appeared titled \"Lorvane ver1.0.1\", 25 cameras listed"
config=$GUI_CONFIG_HOME/lorvane/config.ini
[ -f "$config" ] && [ "$(stat -c %u "$config")" = "$GUI_UID" ] ||
  gui_fail "no config.ini of the user's in $GUI_CONFIG_HOME/lorvane/"
gui_ok "config.ini is in \$XDG_CONFIG_HOME/lorvane/, owned by the user"
if grep -q 'global(.*"wl_seat"' "$GUI_WORK/wl-headless.log"; then
  gui_fail "the headless back-end offers a seat now: drive the window there too"
fi
gui_ok "the headless back-end offers no seat: no pointer or keyboard to click or drag with"
shots=$GUI_RUNTIME_DIR/shots
"${GUI_AS_USER[@]}" mkdir -p "$shots"
(cd "$shots" && "$GUI_NETNS_LAB" exec "$PC_NS" -- "${GUI_AS_USER[@]}" WAYLAND_DISPLAY=wl-headless \
  weston-screenshooter >/dev/null 2>&1) || true
shot=$(ls "$shots"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || gui_fail "weston-screenshooter made no screenshot"
cp "$shot" "$GUI_SNAPSHOTS/gui_wayland_headless.png"
kill -TERM "$GUI_LORVANE_PID"
gui_wait_exit "$GUI_LORVANE_PID" 6 || gui_fail "lorvane did not end on SIGTERM"
kill -TERM "$WESTON_PID"
gui_wait_exit "$WESTON_PID" 6 || gui_fail "weston did not end"

# --- 2. weston on an X server, with a pointer ----------------------------------------------
GUI_DISPLAY=""
: >"$GUI_WORK/display"
# The X screen is a little larger than weston's output, so that the pointer can leave weston's
# window and come back: weston takes pointer motion only after the pointer entered its window.
"$GUI_NETNS_LAB" exec "$PC_NS" -- Xvfb -displayfd 3 -screen 0 1300x1040x24 -nolisten tcp \
  -noreset 3>"$GUI_WORK/display" 2>"$GUI_WORK/xvfb.log" &
GUI_PIDS+=($!)
for _ in $(seq 100); do
  GUI_DISPLAY=$(tr -dc 0-9 <"$GUI_WORK/display")
  [ -n "$GUI_DISPLAY" ] && break
  sleep 0.1
done
[ -n "$GUI_DISPLAY" ] || gui_fail "Xvfb did not start"
GUI_AS_USER+=(DISPLAY=":$GUI_DISPLAY")
wayland_weston wl-x11 --backend=x11-backend.so --use-pixman --width=1280 --height=1024
gui_in_pc xdotool mousemove 1290 1030 sleep 0.3 mousemove 640 512 sleep 0.3
wayland_start_lorvane wl-x11
gui_ok "weston on X: the window appeared titled \"Lorvane ver1.0.1\", 25 cameras listed"

# wayland_rect: the window's place and size on weston's output as WX WY WW WH: the bounding box
# of what is not background. Weston draws the pointer: it is parked in the output's last corner,
# which is left out (a 1276x1019 crop).
wayland_rect() {
  local geometry
  gui_in_pc xdotool mousemove 1279 1023
  sleep 0.5
  gui_in_pc import -window root "$GUI_WORK/output.png"
  geometry=$(convert "$GUI_WORK/output.png" -alpha off -crop 1276x1019+0+0 +repage \
    -bordercolor '#00ff00' -border 1 -fuzz 2% -trim -format '%w %h %X %Y' info:)
  read -r WW WH WX WY <<<"$geometry"
  WX=$((${WX#+} - 1)) WY=$((${WY#+} - 1))
}

# wayland_drag X0 Y0 DX DY: presses at an output point, moves by (DX, DY) in steps, releases.
wayland_drag() {
  gui_in_pc xdotool mousemove "$1" "$2" sleep 0.3 mousedown 1 sleep 0.3 \
    mousemove_relative -- $(($3 / 2)) $(($4 / 2)) sleep 0.2 \
    mousemove_relative -- $(($3 - $3 / 2)) $(($4 - $4 / 2)) sleep 0.3 mouseup 1
  sleep 0.8
}

wayland_rect
# Weston picks the place at random within its output; where the window reaches into the
# left-out corner its size is read after the move below.
if [ $((WX + 1000)) -le 1276 ] && [ $((WY + 670)) -le 1019 ]; then
  [ "$WW" -eq 1000 ] && [ "$WH" -eq 670 ] || gui_fail "the window is ${WW}x${WH}, not 1000x670"
fi
gui_ok "weston placed the window at $WX,$WY, wholly on its 1280x1024 output"
gui_in_pc import -window root -crop 1280x1024+0+0 "$GUI_SNAPSHOTS/gui_wayland_window.png"

# Caption drag to 100,100 (the caption band is 26 pixels below a 3-pixel border).
wayland_drag $((WX + 400)) $((WY + 14)) $((100 - WX)) $((100 - WY))
wayland_rect
[ "$WX $WY $WW $WH" = "100 100 1000 670" ] ||
  gui_fail "after a caption drag to 100,100 the window is at $WX,$WY ${WW}x${WH}"
grep -q 'xdg_toplevel@[0-9]*\.move(' "$GUI_WORK/wl-x11.log" ||
  gui_fail "the window moved without xdg_toplevel.move"
gui_ok "a caption drag moved the window through the compositor (xdg_toplevel.move) to 100,100"

# Right border drag by 80 pixels (the border is the outermost 3 pixels).
wayland_drag $((WX + WW - 2)) $((WY + 300)) 80 0
wayland_rect
[ "$WX $WY $WW $WH" = "100 100 1080 670" ] ||
  gui_fail "after a right border drag by 80 the window is at $WX,$WY ${WW}x${WH}, not 1080x670"
grep -q 'xdg_toplevel@[0-9]*\.resize(' "$GUI_WORK/wl-x11.log" ||
  gui_fail "the window was resized without xdg_toplevel.resize"
gui_ok "a right border drag resized the window through the compositor (xdg_toplevel.resize) to 1080x670"

# Maximise with the caption's button (31 pixels from the right edge; close is 13). The window
# asks the compositor (xdg_toplevel.set_maximized), which gives it the whole output (it has no
# panel): the window then covers the output from its top-left corner, caption buttons included.
# (Sizing itself to the screen as on X11 took the size without the place: the window stayed at
# 100,100 and reached past the output's right and bottom edges.)
gui_in_pc xdotool mousemove $((WX + WW - 31)) $((WY + 14)) sleep 0.3 click 1
sleep 1
gui_in_pc import -window root "$GUI_WORK/maximized.png"
convert "$GUI_WORK/maximized.png" -crop 1280x1024+0+0 +repage \
  "$GUI_SNAPSHOTS/gui_wayland_maximized.png"
wayland_rect
# wayland_rect leaves the output's last corner out: the whole output reads as 1276x1019 at 0,0.
[ "$WX $WY $WW $WH" = "0 0 1276 1019" ] ||
  gui_fail "maximised, the window covers $WX,$WY ${WW}x${WH} of the output, not all of it from 0,0"
size=$(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$GUI_WORK/wl-x11.log" | tail -n 1)
[ "$size" = "set_window_geometry(0, 0, 1280, 1024)" ] ||
  gui_fail "maximised, the window's last geometry is $size, not the output's 1280x1024"
grep -q 'xdg_toplevel@[0-9]*\.set_maximized()' "$GUI_WORK/wl-x11.log" ||
  gui_fail "the maximise button did not ask the compositor (no xdg_toplevel.set_maximized)"
gui_ok "the maximise button filled the output through the compositor (xdg_toplevel.set_maximized)"
# Restore with the same button, now at the output's right edge.
gui_in_pc xdotool mousemove $((1280 - 31)) 14 sleep 0.3 click 1
sleep 1
grep -q 'xdg_toplevel@[0-9]*\.unset_maximized()' "$GUI_WORK/wl-x11.log" ||
  gui_fail "the restore button did not ask the compositor (no xdg_toplevel.unset_maximized)"
wayland_rect
[ "$WX $WY $WW $WH" = "100 100 1080 670" ] ||
  gui_fail "restored to $WX,$WY ${WW}x${WH}, not 100,100 1080x670"
gui_ok "restoring gave the earlier place and size back"
# The same through double clicks on the caption.
gui_in_pc xdotool mousemove $((WX + 400)) $((WY + 14)) sleep 0.3 click --repeat 2 --delay 120 1
sleep 1
wayland_rect
[ "$WX $WY $WW $WH" = "0 0 1276 1019" ] ||
  gui_fail "a double click on the caption maximised the window to $WX,$WY ${WW}x${WH} of the output"
gui_in_pc xdotool mousemove 400 14 sleep 0.3 click --repeat 2 --delay 120 1
sleep 1
wayland_rect
[ "$WX $WY $WW $WH" = "100 100 1080 670" ] ||
  gui_fail "a second double click restored the window to $WX,$WY ${WW}x${WH}, not 100,100 1080x670"
gui_ok "double clicks on the caption maximised and restored the window the same way"

gui_in_pc xdotool mousemove $((WX + WW - 13)) $((WY + 14)) sleep 0.3 click 1
gui_wait_exit "$GUI_LORVANE_PID" 6 || gui_fail "the close button did not end the program within 6 s"
gui_check_exit
gui_ok "the close button ended the program, with status 0"
