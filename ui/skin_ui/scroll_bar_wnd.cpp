/*
 * Wraps the window calls behind a bound bar: bringing points into window coordinates, where the
 * bar's rectangle lies, exchanging scroll state and holding the mouse. Requests go out through
 * SendMessage, so the window has already handled one when Send returns.
 */
#include "ui/skin_ui/scroll_bar_wnd.h"

namespace skin_ui {

using namespace win;

namespace bar_window {

// Added to a client point, as mouse messages under capture carry, this gives a window point; a
// client area 2 pixels in from both edges yields (2, 2).
POINT ClientOffset(HWND hwnd) {
  RECT w{};
  GetWindowRect(hwnd, &w);
  POINT c{0, 0};
  ClientToScreen(hwnd, &c);
  return POINT{c.x - w.left, c.y - w.top};
}

POINT ScreenToWindow(HWND hwnd, POINT screen) {
  RECT w{};
  GetWindowRect(hwnd, &w);
  return POINT{screen.x - w.left, screen.y - w.top};
}

void Send(HWND hwnd, bool vertical, int code, int pos) {
  if (hwnd != nullptr)
    SendMessage(hwnd, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), 0);
}

void SetTrackPos(HWND hwnd, bool vertical, int pos) {
  SCROLLINFO si;
  si.fMask = SIF_TRACKPOS;
  si.nTrackPos = pos;
  SetScrollInfo(hwnd, vertical ? SB_VERT : SB_HORZ, &si, false);
}

void SetPos(HWND hwnd, bool vertical, int pos) {
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(hwnd, vertical ? SB_VERT : SB_HORZ, &si, false);
}

bool ReadScrollInfo(HWND hwnd, bool vertical, SCROLLINFO* si) {
  si->fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  return hwnd != nullptr && GetScrollInfo(hwnd, vertical ? SB_VERT : SB_HORZ, si);
}

void RequestNonClientLeave(HWND hwnd) {
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_LEAVE | TME_NONCLIENT;
  tme.hwndTrack = hwnd;
  TrackMouseEvent(&tme);
}

void Capture(HWND hwnd) {
  if (hwnd != nullptr)
    SetCapture(hwnd);
}

void Release(HWND hwnd) {
  // ReleaseCapture frees whichever window of the thread holds the mouse, so a capture that has
  // moved to another window is left alone.
  if (hwnd != nullptr && GetCapture() == hwnd)
    ReleaseCapture();
}

}  // namespace bar_window

}  // namespace skin_ui
