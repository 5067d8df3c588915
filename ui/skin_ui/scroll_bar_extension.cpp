/*
 * Routes the window's messages so that two skinned bars take part in its layout, hit testing and
 * painting. WM_NCCALCSIZE places the bars and the corner in window coordinates and records the
 * style, which later hit tests and corner painting rely on. Messages not settled before that point
 * are offered to the bars, and what they leave goes to the previous procedure, after which bars
 * and corner are drawn over its output.
 */
#include "ui/skin_ui/scroll_bar_extension.h"

#include "platform/ui/dc.h"
#include "platform/ui/win_api.h"
#include "res/skin/palette.h"
#include "ui/fonts.h"

namespace skin_ui {

using namespace win;

namespace {
constexpr COLORREF kCornerColour = lorvane::palette::kPanel;

bool InRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
}  // namespace

void ScrollBarExtensionCore::Attach(HWND hwnd) {
  // Detach may delete the old extension, so old must not be used afterwards.
  if (auto* old = dynamic_cast<BaseScrollBarExtension*>(Lookup(hwnd)))
    old->Detach();
  Subclass(hwnd);
  SetWindowTheme(hwnd, L" ", L" ");
  m_style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  m_vWidth = SkinBarThickness(GetSystemMetrics(SM_CXVSCROLL), lorvane::ui::ScreenDpiX());
  m_hHeight = SkinBarThickness(GetSystemMetrics(SM_CYHSCROLL), lorvane::ui::ScreenDpiY());
  RECT w{};
  GetWindowRect(hwnd, &w);
  m_topLeft = POINT{w.left, w.top};
  if (HWND parent = GetParent(hwnd))
    ScreenToClient(parent, &m_topLeft);
  // The bars need their window before SetWindowPos, whose SWP_FRAMECHANGED sends WM_NCCALCSIZE at
  // once and so lays them out and reads their scroll state.
  BindBars(hwnd);
  if (m_style & (WS_VSCROLL | WS_HSCROLL)) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  }
}

void ScrollBarExtensionCore::SetStyleQuietly(DWORD style) {
  // SetWindowLong sends WM_STYLECHANGING and WM_STYLECHANGED before it returns; the flag makes
  // WindowProc answer both itself.
  m_bChangingStyle = true;
  SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LPARAM>(style));
  m_bChangingStyle = false;
}

LRESULT ScrollBarExtensionCore::OnNcCalcSize(WPARAM wp, LPARAM lp) {
  const auto style = static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE));
  const bool bars = (style & (WS_VSCROLL | WS_HSCROLL)) != 0;
  // The previous procedure lays out the client area as if there were no bars.
  if (bars)
    SetStyleQuietly(style & ~(WS_VSCROLL | WS_HSCROLL));
  const LRESULT result = CallPrevious(WM_NCCALCSIZE, wp, lp);
  if (bars)
    SetStyleQuietly(style);
  // With wp true, lp points to NCCALCSIZE_PARAMS, whose first member is this same rectangle, so
  // one cast serves both forms.
  auto* rc = reinterpret_cast<RECT*>(lp);
  if (rc == nullptr)
    return result;
  // Brings the rectangle from the parent's client coordinates to window ones: with the window at x
  // 100, a right edge of 400 becomes 300.
  RECT k = *rc;
  k.left -= m_topLeft.x;
  k.right -= m_topLeft.x;
  k.top -= m_topLeft.y;
  k.bottom -= m_topLeft.y;
  // Runs before the empty check so that an empty client area hides the bars, and before their room
  // is taken off, since they are placed inside the full area.
  LayoutBars(k, style);
  if (rc->right <= rc->left || rc->bottom <= rc->top)
    return result;
  if (style & WS_VSCROLL)
    rc->right -= m_vWidth;
  if (style & WS_HSCROLL)
    rc->bottom -= m_hHeight;
  return result;
}

void ScrollBarExtensionCore::PaintCorner() {
  if (!(m_style & WS_VSCROLL) || !(m_style & WS_HSCROLL))
    return;
  HDC dc = GetWindowDC(m_hWnd);
  if (dc == nullptr)
    return;
  FillSolidRect(dc, &m_corner, kCornerColour);
  ReleaseDC(m_hWnd, dc);
}

LRESULT ScrollBarExtensionCore::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // WM_NCCALCSIZE follows within the same move or resize and subtracts m_topLeft, so the new
    // place must be stored by now.
    case WM_WINDOWPOSCHANGING: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
      if (pos != nullptr && !(pos->flags & SWP_NOMOVE)) {
        m_topLeft = POINT{pos->x, pos->y};
      } else {
        RECT w{};
        GetWindowRect(m_hWnd, &w);
        m_topLeft = POINT{w.left, w.top};
        if (HWND parent = GetParent(m_hWnd))
          ScreenToClient(parent, &m_topLeft);
      }
      break;
    }
    case WM_WINDOWPOSCHANGED:
      return CallPrevious(msg, wp, lp);
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
      if (m_bChangingStyle)
        return 0;
      break;
    case WM_NCCALCSIZE:
      return OnNcCalcSize(wp, lp);
    default:
      break;
  }
  LRESULT result = 0;
  if (OfferToBars(msg, wp, lp, &result))
    return result;
  if (msg == WM_NCHITTEST && (m_style & WS_VSCROLL) && (m_style & WS_HSCROLL)) {
    RECT w{};
    GetWindowRect(m_hWnd, &w);
    const POINT pt{GET_X_LPARAM(lp) - w.left, GET_Y_LPARAM(lp) - w.top};
    if (InRect(m_corner, pt))
      return HTGROWBOX;
  }
  if (msg == WM_NCMOUSEMOVE && static_cast<int>(wp) == HTGROWBOX) {
    ClearHotParts();
    return 0;
  }
  result = CallPrevious(msg, wp, lp);
  AfterPrevious(msg);
  if (msg == WM_NCPAINT)
    PaintCorner();
  return result;
}

void SkinListViewScrollBars(HWND list) {
  // The extension deletes itself on Detach, so the pointer is not kept here.
  auto* extension = new MemManage<ListViewScrollBarExtension>();
  extension->Attach(list);
}

}  // namespace skin_ui
