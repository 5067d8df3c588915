// The plain window scroll bars of the default procedure: drawn in the non-client area that
// WM_NCCALCSIZE reserved for WS_VSCROLL and WS_HSCROLL, hit-tested as HTVSCROLL and HTHSCROLL,
// and pressed into WM_VSCROLL / WM_HSCROLL requests (arrows, pages, thumb track and position).
#include "platform/ui/nc_scroll.h"

#include <algorithm>

#include "platform/ui/dc.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/geometry.h"
#include "platform/ui/scroll_bar_logic.h"
#include "platform/ui/win_api.h"
#include "res/skin/palette.h"

namespace palette = lorvane::palette;

namespace win {

using detail::Core;
using detail::FindLive;

namespace {

// A null hwnd means no press is tracked. start_along (mouse) and start_offset (thumb) are fixed at
// the press, while pos moves on with each thumb position requested. Those three matter only when
// part is kThumb.
struct Press {
  HWND hwnd = nullptr;
  bool vert = true;
  BarPart part = BarPart::kNone;
  int start_along = 0;
  int start_offset = 0;
  int pos = 0;
};
Press g_press;

void Bars(const Core* c, RECT* v, RECT* h, RECT* corner) {
  WindowBarRects(c->client, c->style, GetSystemMetrics(SM_CXVSCROLL),
                 GetSystemMetrics(SM_CYHSCROLL), v, h, corner);
}

SCROLLINFO Info(HWND hwnd, bool vert) {
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(hwnd, vert ? SB_VERT : SB_HORZ, &si);
  return si;
}

// Distance from the bar's own start, the unit PartAt works in: with a vertical bar whose top is
// 20, a point at y 65 gives 45. It can be negative or past the end during a drag.
int Along(const RECT& bar, bool vert, POINT window_pt) {
  return vert ? window_pt.y - bar.top : window_pt.x - bar.left;
}

POINT WindowPoint(const Core* c, POINT screen) {
  const POINT o = WindowOriginInScreen(c);
  return POINT{screen.x - o.x, screen.y - o.y};
}

// The send is synchronous, so the window's handler has run by the time this returns and may have
// destroyed the window or changed g_press.
void Request(HWND hwnd, bool vert, int code, int pos = 0) {
  SendMessage(hwnd, vert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), 0);
}

void Arrow(HDC dc, RECT r, bool vert, bool first) {
  FillSolidRect(dc, &r, palette::kEdgeLight);
  // A small triangle pointing away from the bar's middle.
  const int cx = (r.left + r.right) / 2;
  const int cy = (r.top + r.bottom) / 2;
  for (int i = 0; i < 4; ++i) {
    const int half = first ? i : 3 - i;
    RECT line = vert ? RECT{cx - half, cy - 2 + i, cx + half + 1, cy - 1 + i}
                     : RECT{cx - 2 + i, cy - half, cx - 1 + i, cy + half + 1};
    FillSolidRect(dc, &line, palette::kPlainScrollArrow);
  }
}

void PaintBar(HWND hwnd, HDC dc, const RECT& bar, bool vert) {
  if (IsRectEmpty(&bar))
    return;
  const SCROLLINFO si = Info(hwnd, vert);
  const int length = vert ? bar.Height() : bar.Width();
  const BarLayout b = LayoutBar(length, si);
  RECT track = bar;
  FillSolidRect(dc, &track, GetSysColor(COLOR_SCROLLBAR));
  // Turns a span along the bar into a rectangle over its full thickness, so the drawing below
  // serves both directions.
  auto along = [&](int from, int to) {
    return vert ? RECT{bar.left, bar.top + from, bar.right, bar.top + to}
                : RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
  };
  Arrow(dc, along(0, b.arrow), vert, true);
  Arrow(dc, along(length - b.arrow, length), vert, false);
  if (b.enabled && b.thumb > 0) {
    RECT thumb = along(b.arrow + b.offset, b.arrow + b.offset + b.thumb);
    // Narrows the thumb only across the bar. Its length stays as laid out, so the drawn ends match
    // what PartAt reports as kThumb.
    InflateRect(&thumb, vert ? -2 : 0, vert ? 0 : -2);
    FillSolidRect(dc, &thumb, palette::kPlainScrollThumb);
  }
}

}  // namespace

// The corner answers HTNOWHERE rather than HTERROR, so a caller can tell a point on the box
// between the bars from one that is on neither.
int NcScrollHitTest(const Core* c, POINT window_pt) {
  RECT v{};
  RECT h{};
  RECT corner{};
  Bars(c, &v, &h, &corner);
  if (PtInRect(&v, window_pt))
    return HTVSCROLL;
  if (PtInRect(&h, window_pt))
    return HTHSCROLL;
  if (PtInRect(&corner, window_pt))
    return HTNOWHERE;
  return HTERROR;  // not on a bar
}

void NcScrollPaint(HWND hwnd, HDC dc) {
  const Core* c = FindLive(hwnd);
  if (c == nullptr || !(c->style & (WS_VSCROLL | WS_HSCROLL)))
    return;
  RECT v{};
  RECT h{};
  RECT corner{};
  Bars(c, &v, &h, &corner);
  PaintBar(hwnd, dc, v, true);
  PaintBar(hwnd, dc, h, false);
  if (!IsRectEmpty(&corner))
    FillSolidRect(dc, &corner, GetSysColor(COLOR_BTNFACE));
}

namespace {

// The press being tracked, as the mouse grab sees it.
bool PressActive() {
  return g_press.hwnd != nullptr;
}

void PressMouse(POINT screen, bool released) {
  // Works from a copy, because g_press is cleared on release before the last request still needs
  // the window and direction.
  const Press p = g_press;
  Core* c = FindLive(p.hwnd);
  if (c == nullptr) {
    g_press = Press{};
    return;
  }
  if (p.part == BarPart::kThumb) {
    RECT v{};
    RECT h{};
    RECT corner{};
    Bars(c, &v, &h, &corner);
    const RECT bar = p.vert ? v : h;
    SCROLLINFO si = Info(p.hwnd, p.vert);
    const BarLayout b = LayoutBar(p.vert ? bar.Height() : bar.Width(), si);
    // The thumb keeps its distance from the mouse: pressed at 45 with the thumb at 10, a mouse now
    // at 60 gives offset 25. Overshoot is clamped by PositionFromThumb.
    const int offset = p.start_offset + Along(bar, p.vert, WindowPoint(c, screen)) - p.start_along;
    const int pos = PositionFromThumb(b, si, offset);
    // Moves that stay within the same position send nothing. The new position is stored in g_press
    // and as nTrackPos before the request, so both are up to date while the handler runs.
    if (pos != g_press.pos && !released) {
      g_press.pos = pos;
      si.fMask = SIF_TRACKPOS;
      si.nTrackPos = pos;
      SetScrollInfo(p.hwnd, p.vert ? SB_VERT : SB_HORZ, &si, false);
      Request(p.hwnd, p.vert, SB_THUMBTRACK, pos);
    }
    // The final position is the last one tracked; for a thumb that never moved it is the position
    // at the press.
    if (released)
      Request(p.hwnd, p.vert, SB_THUMBPOSITION, g_press.pos);
  }
  if (released) {
    // Cleared before SB_ENDSCROLL goes out, so PressActive already answers false while the handler
    // runs.
    g_press = Press{};
    Request(p.hwnd, p.vert, SB_ENDSCROLL);
    // The handlers may have moved the capture elsewhere, and then it is left alone.
    if (GetCapture() == p.hwnd)
      ReleaseCapture();
    RedrawWindow(p.hwnd, nullptr, RDW_FRAME | RDW_INVALIDATE);
  }
}

// Drops the press only when it belongs to this window; another window's drag goes on.
void ForgetPress(HWND hwnd) {
  if (g_press.hwnd == hwnd)
    g_press = Press{};
}

}  // namespace

void NcScrollPress(HWND hwnd, int hit, POINT screen) {
  detail::InstallMouseGrab(detail::GrabSlot::kScrollBar,
                           detail::MouseGrab{&PressActive, &PressMouse, &ForgetPress});
  Core* c = FindLive(hwnd);
  if (c == nullptr || (hit != HTVSCROLL && hit != HTHSCROLL))
    return;
  const bool vert = hit == HTVSCROLL;
  RECT v{};
  RECT h{};
  RECT corner{};
  Bars(c, &v, &h, &corner);
  const RECT bar = vert ? v : h;
  const SCROLLINFO si = Info(hwnd, vert);
  const BarLayout b = LayoutBar(vert ? bar.Height() : bar.Width(), si);
  const int along = Along(bar, vert, WindowPoint(c, screen));
  const BarPart part = PartAt(b, along);
  switch (part) {
    case BarPart::kFirstArrow:
      Request(hwnd, vert, SB_LINEUP);
      break;
    case BarPart::kSecondArrow:
      Request(hwnd, vert, SB_LINEDOWN);
      break;
    case BarPart::kTrackBefore:
      Request(hwnd, vert, SB_PAGEUP);
      break;
    case BarPart::kTrackAfter:
      Request(hwnd, vert, SB_PAGEDOWN);
      break;
    // Pressing the thumb requests nothing yet; PressMouse sends the requests as the mouse moves.
    case BarPart::kThumb:
      break;
    // Also reached for the track of a disabled bar: no request, no capture and no press to end.
    case BarPart::kNone:
      return;
  }
  // The request above may have destroyed the window, so it is looked up again and c is not used
  // past this point.
  if (FindLive(hwnd) == nullptr)
    return;
  // The offset and nPos were read before any request, which is sound because only a thumb press
  // uses them and it sent none.
  g_press = Press{hwnd, vert, part, along, b.offset, si.nPos};
  SetCapture(hwnd);
  RedrawWindow(hwnd, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace win
