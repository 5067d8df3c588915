#include "platform/ui/frame_logic.h"

#include <algorithm>

#include "platform/ui/geometry.h"
#include "win/constants.h"

namespace win {

int StandardMetric(int index) {
  switch (index) {
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME:
      return 3;
    case SM_CXSIZEFRAME:
    case SM_CYSIZEFRAME:
      return 4;
    case SM_CYCAPTION:
      return 23;
    case SM_CYMENU:
      return 19;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
      return 17;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXMINTRACK:
      return 136;
    case SM_CYMINTRACK:
      return 39;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
      return 4;
    default:
      return 0;
  }
}

// The first matching border style sets the thickness, and the extended edges add to it. A sizable
// window with a caption gets 4 on each side and 27 at the top.
FrameInsets StandardFrameInsets(DWORD style, DWORD ex_style) {
  int edge = 0;
  if (style & WS_THICKFRAME) {
    edge = StandardMetric(SM_CXSIZEFRAME);
  } else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME)) {
    edge = StandardMetric(SM_CXFIXEDFRAME);
  } else if (style & WS_BORDER) {
    edge = StandardMetric(SM_CXBORDER);
  }
  if (ex_style & WS_EX_CLIENTEDGE)
    edge += StandardMetric(SM_CXEDGE);
  if (ex_style & WS_EX_STATICEDGE)
    edge += 1;
  FrameInsets f{edge, edge, edge, edge};
  // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain border
  // is no caption.
  if ((style & WS_CAPTION) == WS_CAPTION)
    f.top += StandardMetric(SM_CYCAPTION);
  return f;
}

int StandardHitTest(const RECT& window, const RECT& client, DWORD style, POINT pt) {
  if (!PtInRect(&window, pt))
    return HTNOWHERE;
  if (PtInRect(&client, pt))
    return HTCLIENT;
  if ((style & WS_CAPTION) == WS_CAPTION && pt.y < client.top && pt.x >= client.left &&
      pt.x < client.right) {
    // On a sizable window the top 4 pixel rows are kept for resizing: with window.top at 100, the
    // caption starts at 104.
    const int frame = (style & WS_THICKFRAME) ? StandardMetric(SM_CXSIZEFRAME) : 0;
    if (pt.y >= window.top + frame)
      return HTCAPTION;
  }
  if (!(style & WS_THICKFRAME) || (style & WS_MAXIMIZE))
    return HTBORDER;
  // Corner grips reach 23 pixels along each edge, far more than the frame's thickness, and are
  // tested before the plain edges. In a window at the origin, (10, 2) is top left and (100, 2) is
  // top.
  const int corner = StandardMetric(SM_CYCAPTION);
  const bool left = pt.x < client.left;
  const bool right = pt.x >= client.right;
  const bool top = pt.y < window.top + StandardMetric(SM_CYSIZEFRAME);
  const bool bottom = pt.y >= client.bottom;
  const bool near_left = pt.x < window.left + corner;
  const bool near_right = pt.x >= window.right - corner;
  const bool near_top = pt.y < window.top + corner;
  const bool near_bottom = pt.y >= window.bottom - corner;
  if ((top && near_left) || (left && near_top))
    return HTTOPLEFT;
  if ((top && near_right) || (right && near_top))
    return HTTOPRIGHT;
  if ((bottom && near_left) || (left && near_bottom))
    return HTBOTTOMLEFT;
  if ((bottom && near_right) || (right && near_bottom))
    return HTBOTTOMRIGHT;
  if (top)
    return HTTOP;
  if (bottom)
    return HTBOTTOM;
  if (left)
    return HTLEFT;
  if (right)
    return HTRIGHT;
  return HTBORDER;
}

// Works from the rectangle and point at the start of the drag, so clamping in one step does not
// add up over later ones. The opposite edge stays fixed: with edges 100 and 300 and a minimum
// width of 136, dragging the left edge 150 to the right puts it at 164.
RECT TrackMoveSize(const RECT& start, POINT start_pt, POINT now, int wmsz, SIZE min_size,
                   SIZE max_size) {
  const int dx = now.x - start_pt.x;
  const int dy = now.y - start_pt.y;
  RECT r = start;
  if (wmsz == 0) {
    OffsetRect(&r, dx, dy);
    return r;
  }
  const bool left = wmsz == WMSZ_LEFT || wmsz == WMSZ_TOPLEFT || wmsz == WMSZ_BOTTOMLEFT;
  const bool right = wmsz == WMSZ_RIGHT || wmsz == WMSZ_TOPRIGHT || wmsz == WMSZ_BOTTOMRIGHT;
  const bool top = wmsz == WMSZ_TOP || wmsz == WMSZ_TOPLEFT || wmsz == WMSZ_TOPRIGHT;
  const bool bottom = wmsz == WMSZ_BOTTOM || wmsz == WMSZ_BOTTOMLEFT || wmsz == WMSZ_BOTTOMRIGHT;
  // A maximum of zero or less means no limit, and the minimum wins if the two conflict.
  auto clamp = [](int v, int lo, int hi) { return std::max(lo, hi > 0 ? std::min(v, hi) : v); };
  if (left)
    r.left = r.right - clamp(start.Width() - dx, min_size.cx, max_size.cx);
  if (right)
    r.right = r.left + clamp(start.Width() + dx, min_size.cx, max_size.cx);
  if (top)
    r.top = r.bottom - clamp(start.Height() - dy, min_size.cy, max_size.cy);
  if (bottom)
    r.bottom = r.top + clamp(start.Height() + dy, min_size.cy, max_size.cy);
  return r;
}

int WmszFromHitCode(int hit) {
  // Both sets of codes list the edges in the same order, so HTLEFT (10) gives WMSZ_LEFT (1) and
  // HTBOTTOMRIGHT (17) gives WMSZ_BOTTOMRIGHT (8).
  return (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) ? hit - 9 : 0;
}

}  // namespace win
