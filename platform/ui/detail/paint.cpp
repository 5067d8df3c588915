// Painting: invalid regions, the paint messages and drawing contexts on a window's surface.
#include <QPainter>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/paint_regions.h"
#include "platform/ui/detail/window_widget.h"
#include "res/skin/palette.h"
#include "win/constants.h"

namespace win::detail {
namespace {

QRect ClientInWindow(const Core* c) {
  return QRect(c->client.left, c->client.top, c->client.Width(), c->client.Height());
}

// Inside a paint event no update is requested: paintEvent copies the surface to the screen itself
// once the pending painting is done.
void RequestRepaint(Core* c, const QRect& window_rect) {
  if (c->widget == nullptr || c->in_paint_event)
    return;
  c->widget->update(window_rect);
}

}  // namespace

// Fits the backing image to the window, at least 1 by 1 so that it is never a null image. The old
// pixels stay at the top left over the panel colour, and the whole window is marked for painting.
// This sets marks without asking Qt for a repaint, unlike InvalidateAll.
void EnsureSurface(Core* c) {
  const QSize size(std::max(1, c->rect.Width()), std::max(1, c->rect.Height()));
  if (c->surface.size() == size)
    return;
  QImage fresh(size, QImage::Format_RGB32);
  fresh.fill(QColor(win::GetRValue(lorvane::palette::kPanel),
                    win::GetGValue(lorvane::palette::kPanel),
                    win::GetBValue(lorvane::palette::kPanel)));
  if (!c->surface.isNull()) {
    QPainter p(&fresh);
    p.drawImage(0, 0, c->surface);
  }
  c->surface = std::move(fresh);
  c->nc_invalid = true;
  c->invalid = QRegion(0, 0, c->client.Width(), c->client.Height());
  c->erase_pending = true;
}

void InvalidateAll(Core* c, bool erase) {
  c->invalid = QRegion(0, 0, c->client.Width(), c->client.Height());
  // Erase requests add up: passing false does not cancel one that is still waiting.
  c->erase_pending = c->erase_pending || erase;
  c->nc_invalid = true;
  RequestRepaint(c, QRect(0, 0, c->rect.Width(), c->rect.Height()));
}

void NotifySurfaceChanged(Core* c, const QRect& window_rect) {
  RequestRepaint(c, window_rect);
}

void PaintPending(Core* c) {
  const HWND hwnd = c->hwnd;
  if (c->redraw_off > 0)
    return;
  const bool has_nonclient = ClientInWindow(c) != QRect(0, 0, c->rect.Width(), c->rect.Height());
  if (c->nc_invalid) {
    c->nc_invalid = false;
    if (has_nonclient)
      Send(hwnd, WM_NCPAINT, 1, 0);
    c = FindLive(hwnd);
    if (c == nullptr)
      return;
  }
  if (!c->invalid.isEmpty()) {
    c->paint_region = c->invalid;
    c->invalid = QRegion();
    ResetNativePaint(hwnd);
    Send(hwnd, WM_PAINT, 0, 0);
    if ((c = FindLive(hwnd)) != nullptr)
      c->paint_region = QRegion();
  }
}

void InvalidateClientRect(Core* c, const RECT* rect, bool erase) {
  QRect r(0, 0, c->client.Width(), c->client.Height());
  if (rect != nullptr)
    r &= QRect(rect->left, rect->top, rect->Width(), rect->Height());
  if (!r.isEmpty()) {
    c->invalid |= r;
    c->erase_pending = c->erase_pending || erase;
    RequestRepaint(c, r.translated(c->client.left, c->client.top));
  }
}

void ValidateClientRect(Core* c, const RECT* rect) {
  if (rect == nullptr) {
    c->invalid = QRegion();
  } else {
    c->invalid -= QRect(rect->left, rect->top, rect->Width(), rect->Height());
  }
}

void RepaintPendingNow(Core* c) {
  if (c->widget != nullptr && c->widget->isVisible() && !c->in_paint_event &&
      (!c->invalid.isEmpty() || c->nc_invalid)) {
    c->widget->repaint();
  }
}

void InvalidateFrame(Core* c) {
  c->nc_invalid = true;
  RequestRepaint(c, QRect(0, 0, c->rect.Width(), c->rect.Height()));
}

HDC BeginPaintOn(Core* c, PAINTSTRUCT* out) {
  const HWND hwnd = c->hwnd;
  EnsureSurface(c);
  const QPoint origin(c->client.left, c->client.top);
  QRegion region = c->paint_region.isEmpty() ? c->invalid : c->paint_region;
  c->invalid = QRegion();
  region &= QRect(0, 0, c->client.Width(), c->client.Height());
  if (region.isEmpty())
    region = QRegion(QRect(-10, -10, 1, 1));
  auto* dc = new DC(&c->surface, origin, region.translated(origin));
  dc->hwnd = hwnd;
  dc->font = c->font != nullptr ? c->font : dc->font;
  if (!c->in_paint_event) {
    dc->on_change = [hwnd](const QRect& r) {
      if (Core* cc = FindLive(hwnd))
        NotifySurfaceChanged(cc, r);
    };
  }
  out->hdc = dc;
  const QRect b = region.boundingRect();
  out->rcPaint = RECT{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
  out->fErase = FALSE;
  if (c->erase_pending) {
    c->erase_pending = false;
    out->fErase = Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  }
  return dc;
}

HDC OpenWindowDC(Core* c, bool whole) {
  const HWND hwnd = c->hwnd;
  EnsureSurface(c);
  const QRect area = whole ? QRect(0, 0, c->rect.Width(), c->rect.Height()) : ClientInWindow(c);
  auto* dc = new DC(&c->surface, area.topLeft(), QRegion(area));
  dc->hwnd = hwnd;
  if (c->font != nullptr)
    dc->font = c->font;
  dc->on_change = [hwnd](const QRect& r) {
    if (Core* cc = FindLive(hwnd))
      NotifySurfaceChanged(cc, r);
  };
  return dc;
}

void CloseDC(HDC dc) {
  delete dc;
}

}  // namespace win::detail
