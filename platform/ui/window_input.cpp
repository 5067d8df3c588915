// Capture, mouse tracking, the cursor's place, key states and injected keys, timers and the
// keyboard focus: the window API's input functions over detail's input verbs (detail/core.h).
#include "platform/ui/detail/core.h"
#include "platform/ui/win_api.h"

namespace win {

HWND SetCapture(HWND hwnd) {
  return detail::CaptureMouse(hwnd);
}

bool ReleaseCapture() {
  return detail::ReleaseMouseCapture();
}

HWND GetCapture() {
  return detail::CaptureWindow();
}

bool TrackMouseEvent(TRACKMOUSEEVENT* tme) {
  return detail::TrackMouse(tme);
}

bool GetCursorPos(POINT* pt) {
  return detail::CursorPos(pt);
}

DWORD GetMessagePos() {
  return detail::LastMessagePos();
}

DWORD GetTickCount() {
  return detail::TickCount();
}

short GetKeyState(int vk) {
  return detail::KeyState(vk);
}

short GetAsyncKeyState(int vk) {
  return GetKeyState(vk);
}

void keybd_event(BYTE vk, BYTE, DWORD flags, UINT_PTR) {
  detail::InjectKey(vk, flags);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
  return detail::StartWindowTimer(hwnd, id, elapse_ms, proc);
}

bool KillTimer(HWND hwnd, UINT_PTR id) {
  return detail::StopWindowTimer(hwnd, id);
}

HWND SetFocus(HWND hwnd) {
  return detail::FocusWindow(hwnd);
}

HWND GetFocus() {
  return detail::FocusedWindow();
}

HWND GetActiveWindow() {
  return detail::ActiveTopWindow();
}

bool SetForegroundWindow(HWND hwnd) {
  return detail::BringToForeground(hwnd);
}

}  // namespace win
