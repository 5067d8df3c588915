#include "ui/frame_geometry.h"

#include "platform/ui/geometry.h"
#include "win/constants.h"
#include "ui/skin.h"

namespace lorvane::ui {

using win::POINT;
using win::RECT;

POINT CaptionButtonPosition(const CaptionButtonGeometry& b, const RECT& band) {
  // In a band ending at 299, offset -4 and width 16 put the button at 279 to 295, 4 pixels short
  // of the edge.
  const int x = b.offset < 0 ? band.right + b.offset - b.width : band.left + b.offset;
  // Centred, then raised one pixel: a 16-pixel button in a 26-pixel band starts 4 pixels down.
  const int y = band.top + (band.Height() - b.height) / 2 - 1;
  return POINT{x, y};
}

// Only the hidden state prevents a hit. A disabled button still takes the point, so the caption
// does not show through it as a drag area.
bool CaptionButtonHit(const CaptionButtonGeometry& b, POINT pt, const RECT& band) {
  if (b.state == kButtonHidden)
    return false;
  const POINT p = CaptionButtonPosition(b, band);
  const RECT r = win::MakeRect(p.x, p.y, b.width, b.height);
  return win::PtInRect(&r, pt);
}

void UpdateCaptionButtonStates(FrameButtons* b, const FrameOptions& o) {
  b->close.state = o.close_enabled ? kButtonNormal : kButtonDisabled;
  // The other three states stay as they were here; FrameHitTest and ButtonFromHitCode test the
  // same option before considering those buttons.
  if (!o.show_min_max)
    return;
  const bool has_min = (o.style & win::WS_MINIMIZEBOX) != 0;
  const bool has_max = (o.style & win::WS_MAXIMIZEBOX) != 0;
  if (!has_min && !has_max) {
    b->max.state = b->restore.state = b->min.state = kButtonHidden;
    return;
  }
  // Maximise and restore share one default offset, so with a maximise box exactly one of them is
  // visible.
  if (has_max) {
    const bool zoomed = (o.style & win::WS_MAXIMIZE) != 0;
    b->restore.state = zoomed ? kButtonNormal : kButtonHidden;
    b->max.state = zoomed ? kButtonHidden : kButtonNormal;
  } else {
    b->max.state = b->restore.state = kButtonDisabled;
  }
  b->min.state = has_min ? kButtonNormal : kButtonDisabled;
}

CaptionButtonId ButtonFromHitCode(const FrameOptions& o, int hit) {
  if (hit == win::HTCLOSE)
    return CaptionButtonId::kClose;
  if (!o.show_min_max)
    return CaptionButtonId::kNone;
  // A disabled maximise button still yields HTMAXBUTTON from the hit test; the style check makes
  // it kNone here.
  if (hit == win::HTMAXBUTTON && (o.style & win::WS_MAXIMIZEBOX) != 0) {
    return (o.style & win::WS_MAXIMIZE) != 0 ? CaptionButtonId::kRestore : CaptionButtonId::kMax;
  }
  if (hit == win::HTMINBUTTON && (o.style & win::WS_MINIMIZEBOX) != 0) {
    return CaptionButtonId::kMin;
  }
  return CaptionButtonId::kNone;
}

int FrameHitTest(const RECT& window, POINT pt, const FrameButtons& b, const FrameOptions& o) {
  const RECT r = win::Deflated(window, 1, 1);
  const RECT inner = win::Deflated(r, 2, 2);
  RECT band = r;
  band.bottom = r.top + skin::kCaptionHeight;

  // Buttons are tested before the caption, which would otherwise claim their points.
  if (win::PtInRect(&band, pt)) {
    if (CaptionButtonHit(b.close, pt, band))
      return win::HTCLOSE;
    if (o.show_min_max) {
      if (CaptionButtonHit(b.max, pt, band) || CaptionButtonHit(b.restore, pt, band)) {
        return win::HTMAXBUTTON;
      }
      if (CaptionButtonHit(b.min, pt, band))
        return win::HTMINBUTTON;
    }
  }
  if (win::PtInRect(&inner, pt)) {
    // The band reaches two pixels further out than inner, so points on its outer rim fall through
    // to the sizing codes below.
    if (win::PtInRect(&band, pt)) {
      return o.resizable && pt.x < band.left + o.small_icon_width ? win::HTSYSMENU : win::HTCAPTION;
    }
    return win::HTCLIENT;
  }
  if (!o.resizable)
    return win::HTNOWHERE;
  if ((o.style & win::WS_MAXIMIZE) != 0)
    return win::HTBORDER;
  // Points here lie outside inner. For a window (0, 0, 200, 100) inner is (3, 3, 197, 97): (2, 2)
  // is the top-left corner and (2, 50) the left edge. Corners must be tested before single edges,
  // or an edge would swallow them.
  const bool top = pt.y <= inner.top;
  const bool bottom = pt.y >= inner.bottom;
  const bool left = pt.x <= inner.left;
  const bool right = pt.x >= inner.right;
  if (top && left)
    return win::HTTOPLEFT;
  if (top && right)
    return win::HTTOPRIGHT;
  if (bottom && left)
    return win::HTBOTTOMLEFT;
  if (bottom && right)
    return win::HTBOTTOMRIGHT;
  if (top)
    return win::HTTOP;
  if (left)
    return win::HTLEFT;
  if (right)
    return win::HTRIGHT;
  if (bottom)
    return win::HTBOTTOM;
  return win::HTNOWHERE;
}

RECT FrameClientFromWindow(const RECT& window) {
  // A window (0, 0, 200, 100) gives the client (3, 29, 197, 97).
  RECT r = win::Deflated(window, skin::kBorderWidth, skin::kBorderWidth);
  r.top += skin::kCaptionHeight;
  return r;
}

RECT FrameCaptionRect(int window_width, int window_height) {
  RECT r = win::Deflated(RECT{0, 0, window_width, window_height}, 1, 1);
  r.bottom = r.top + skin::kCaptionHeight;
  return r;
}

RECT FrameCaptionPictureRect(int window_width) {
  return RECT{0, 0, window_width + 2, skin::kCaptionHeight + 1};
}

RECT FrameCaptionLineRect(int window_width) {
  return RECT{1, skin::kCaptionHeight, window_width - 2, skin::kCaptionHeight + 1};
}

RECT FrameRingRect(int window_width, int window_height, int ring) {
  return RECT{1 + ring, skin::kCaptionHeight + 1 + ring, window_width - 1 - ring,
              window_height - 1 - ring};
}

RECT FrameInnerRingRect(int window_width, int window_height, int ring) {
  // Ring 0 starts 5 pixels in at the sides and bottom but at 27 from the top; each further ring
  // moves all four edges in by one.
  const int side = 1 + kFrameBorderRings + ring;
  return RECT{side, skin::kCaptionHeight + 1 + ring, window_width - side, window_height - side};
}

RECT FitToWorkArea(const RECT& monitor, const RECT& work) {
  RECT r = work;
  // Only the bottoms are compared, so a task bar on another side still costs the row.
  if (work.bottom == monitor.bottom)
    r.bottom -= 1;
  return r;
}

RECT FramePanelRect(int client_width, int client_height) {
  return RECT{skin::kSideMargin, skin::kTopMargin, client_width - skin::kSideMargin,
              client_height - skin::kSideMargin};
}

}  // namespace lorvane::ui
