// Scroll state kept per window and bar, with the desktop's clamping of the position.
#include <algorithm>

#include "platform/ui/detail/core.h"
#include "platform/ui/win_api.h"

namespace win {

// Fields outside the mask keep their stored values, but the limits below run on every call, so
// changing just the range or page can also move the position. Returns the position after clamping,
// or 0 on failure.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* si, bool redraw) {
  detail::Core* c = detail::FindLive(hwnd);
  if (c == nullptr || si == nullptr || (bar != SB_HORZ && bar != SB_VERT))
    return 0;
  SCROLLINFO& s = c->scroll[bar == SB_VERT ? 1 : 0];
  if (si->fMask & SIF_RANGE) {
    s.nMin = si->nMin;
    s.nMax = si->nMax;
  }
  if (si->fMask & SIF_PAGE)
    s.nPage = si->nPage;
  if (si->fMask & SIF_POS)
    s.nPos = si->nPos;
  if (si->fMask & SIF_TRACKPOS)
    s.nTrackPos = si->nTrackPos;
  const int range = s.nMax - s.nMin + 1;
  s.nPage = std::min<UINT>(s.nPage, static_cast<UINT>(std::max(0, range)));
  // The last position still shows a full page: with range 0..99 and page 10 it is 90, so a request
  // for 95 is stored as 90.
  const int top = s.nMax - std::max<int>(static_cast<int>(s.nPage) - 1, 0);
  // For an empty range top can fall below nMin; the max keeps clamp's bounds in order and the
  // position becomes nMin.
  s.nPos = std::clamp(s.nPos, s.nMin, std::max(s.nMin, top));
  if (redraw)
    RedrawWindow(hwnd, nullptr, RDW_FRAME | RDW_INVALIDATE);
  return s.nPos;
}

// Fields not asked for in fMask keep the caller's values.
bool GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* si) {
  detail::Core* c = detail::FindLive(hwnd);
  if (c == nullptr || si == nullptr || (bar != SB_HORZ && bar != SB_VERT))
    return false;
  const SCROLLINFO& s = c->scroll[bar == SB_VERT ? 1 : 0];
  if (si->fMask & SIF_RANGE) {
    si->nMin = s.nMin;
    si->nMax = s.nMax;
  }
  if (si->fMask & SIF_PAGE)
    si->nPage = s.nPage;
  if (si->fMask & SIF_POS)
    si->nPos = s.nPos;
  if (si->fMask & SIF_TRACKPOS)
    si->nTrackPos = s.nTrackPos;
  return true;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO si;
  si.fMask = SIF_POS;
  return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

int SetScrollPos(HWND hwnd, int bar, int pos, bool redraw) {
  // Read first, because SetScrollInfo returns the new position.
  const int old = GetScrollPos(hwnd, bar);
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old;
}

}  // namespace win
