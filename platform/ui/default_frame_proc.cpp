// The default procedure's frame: insets, hit test and painting of the standard frame, the
// caption's mouse buttons, the system commands and the tracking size.
#include <algorithm>

#include "platform/ui/dc.h"
#include "platform/ui/default_proc_call.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/nc_scroll.h"
#include "platform/ui/system_menu.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window_state.h"

namespace win {

using detail::Core;
using detail::FindLive;

namespace {

constexpr UINT kClientSized = 0x10000000;  // WINDOWPOS flag: the client area changed size

// Where the system menu opens for a click on its spot: under the window's top-left corner
// of the client area's top (below the caption).
POINT SystemMenuPoint(HWND hwnd) {
  const Core* c = FindLive(hwnd);
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  return POINT{wr.left, c != nullptr ? wr.top + c->client.top : wr.top};
}

}  // namespace

LRESULT DefaultCall::OnNcCalcSize(WPARAM, LPARAM lp) {
  auto* r = reinterpret_cast<RECT*>(lp);
  const FrameInsets f = StandardFrameInsets(c->style, c->ex_style);
  r->left += f.left;
  r->top += f.top;
  r->right -= f.right;
  r->bottom -= f.bottom;
  // Window scroll bars take their room inside the frame.
  if (c->style & WS_VSCROLL)
    r->right = std::max(r->left, r->right - GetSystemMetrics(SM_CXVSCROLL));
  if (c->style & WS_HSCROLL)
    r->bottom = std::max(r->top, r->bottom - GetSystemMetrics(SM_CYHSCROLL));
  return 0;
}

LRESULT DefaultCall::OnNcHitTest(WPARAM, LPARAM lp) {
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  const POINT pt{GET_X_LPARAM(lp) - wr.left, GET_Y_LPARAM(lp) - wr.top};
  if (const int bar = NcScrollHitTest(c, pt); bar != HTERROR)
    return bar;
  return StandardHitTest(RECT{0, 0, wr.Width(), wr.Height()}, c->client, c->style, pt);
}

LRESULT DefaultCall::OnNcPaint(WPARAM, LPARAM) {
  const FrameInsets f = StandardFrameInsets(c->style, c->ex_style);
  HDC dc = GetWindowDC(hwnd);
  NcScrollPaint(hwnd, dc);
  RECT r{0, 0, c->rect.Width(), c->rect.Height()};
  HBRUSH outer = CreateSolidBrush(GetSysColor(COLOR_3DDKSHADOW));
  HBRUSH inner = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  for (int i = 0; i < std::min(f.left, f.right); ++i) {
    FrameRect(dc, &r, i == 0 ? outer : inner);
    InflateRect(&r, -1, -1);
  }
  DeleteObject(outer);
  DeleteObject(inner);
  ReleaseDC(hwnd, dc);
  return 0;
}

// A press (or double click) on the frame: the scroll bars, the system-menu spot, the caption
// (move, or maximise and restore on a double click) and the sizing edges.
LRESULT DefaultCall::OnNcLeftButton(WPARAM wp, LPARAM lp) {
  const int hit = static_cast<int>(wp);
  const bool dbl = msg == WM_NCLBUTTONDBLCLK;
  if (hit == HTVSCROLL || hit == HTHSCROLL) {
    NcScrollPress(hwnd, hit, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    return 0;
  }
  if (hit == HTSYSMENU) {
    // A double click on the system-menu spot closes; a single click opens the menu.
    if (dbl)
      SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lp);
    else
      ShowSystemMenu(hwnd, SystemMenuPoint(hwnd));
    return 0;
  }
  if (dbl) {
    if (hit == HTCAPTION && (c->style & WS_MAXIMIZEBOX)) {
      SendMessage(hwnd, WM_SYSCOMMAND, (c->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lp);
    }
    return 0;
  }
  if (hit == HTCAPTION) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lp);
  } else if (const int wmsz = WmszFromHitCode(hit); wmsz != 0) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(wmsz), lp);
  }
  return 0;
}

LRESULT DefaultCall::OnNcRightButtonUp(WPARAM wp, LPARAM lp) {
  if (static_cast<int>(wp) == HTCAPTION || static_cast<int>(wp) == HTSYSMENU)
    ShowSystemMenu(hwnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
  return 0;
}

LRESULT DefaultCall::OnSysCommand(WPARAM wp, LPARAM lp) {
  const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (static_cast<UINT>(wp & 0xFFF0)) {
    case SC_MOVE:
      StartMoveSizeByMouse(hwnd, 0, pt);
      break;
    case SC_SIZE:
      StartMoveSizeByMouse(hwnd, static_cast<int>(wp & 0x0F), pt);
      break;
    case SC_MINIMIZE:
      MinimizeWindow(hwnd);
      break;
    case SC_MAXIMIZE:
      MaximizeWindow(hwnd);
      break;
    case SC_RESTORE:
      RestoreWindow(hwnd);
      break;
    case SC_CLOSE:
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT DefaultCall::OnWindowPosChanging(WPARAM, LPARAM lp) {
  auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
  // Only a top-level window or a child with a sizing frame has a tracking size: a plain
  // child (the settings window inside the main window) takes what its parent's layout gives.
  const bool tracks = (c->style & WS_THICKFRAME) || !(c->style & WS_CHILD);
  if (tracks && !(pos->flags & SWP_NOSIZE) &&
      (pos->cx != c->rect.Width() || pos->cy != c->rect.Height())) {
    MINMAXINFO mmi{};
    if (c->parent == nullptr)
      mmi.ptMinTrackSize = POINT{StandardMetric(SM_CXMINTRACK), StandardMetric(SM_CYMINTRACK)};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!(FindLive(hwnd) && (FindLive(hwnd)->style & WS_MAXIMIZE))) {
      pos->cx = std::max<int>(pos->cx, mmi.ptMinTrackSize.x);
      pos->cy = std::max<int>(pos->cy, mmi.ptMinTrackSize.y);
    }
  }
  return 0;
}

LRESULT DefaultCall::OnWindowPosChanged(WPARAM, LPARAM lp) {
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
  if (!(pos->flags & SWP_NOMOVE)) {
    const POINT o{c->rect.left + c->client.left, c->rect.top + c->client.top};
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
  }
  if (pos->flags & kClientSized)
    SendSizeUnlessStateChange(hwnd);
  return 0;
}

void BindFrameMessages(ProcMessageMap<DefaultCall>::Builder& map) {
  map.On(WM_NCCALCSIZE, &DefaultCall::OnNcCalcSize)
      .On(WM_NCHITTEST, &DefaultCall::OnNcHitTest)
      .On(WM_NCPAINT, &DefaultCall::OnNcPaint)
      .On({WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}, &DefaultCall::OnNcLeftButton)
      .On(WM_NCRBUTTONUP, &DefaultCall::OnNcRightButtonUp)
      .On(WM_SYSCOMMAND, &DefaultCall::OnSysCommand)
      .On(WM_WINDOWPOSCHANGING, &DefaultCall::OnWindowPosChanging)
      .On(WM_WINDOWPOSCHANGED, &DefaultCall::OnWindowPosChanged);
}

}  // namespace win
