// A window's place on screen as its widget shows it: origins, the widget's geometry and mask,
// the client area after WM_NCCALCSIZE, and a top-level window moved or sized by the desktop.
#include <QWidget>
#include <algorithm>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/window_widget.h"
#include "platform/ui/geometry.h"
#include "win/constants.h"

namespace win::detail {

// Climbs the parent chain by turns with ClientOriginInScreen, as rect is relative to the parent's
// client area, or to the screen without a parent. A parent at (100, 50) with its client area at
// (4, 24) puts a child at (10, 10) on screen point (114, 84).
POINT WindowOriginInScreen(const Core* c) {
  if (c->parent == nullptr)
    return POINT{c->rect.left, c->rect.top};
  const Core* p = FindLive(c->parent);
  if (p == nullptr)
    return POINT{c->rect.left, c->rect.top};
  const POINT o = ClientOriginInScreen(p);
  return POINT{o.x + c->rect.left, o.y + c->rect.top};
}

POINT ClientOriginInScreen(const Core* c) {
  const POINT o = WindowOriginInScreen(c);
  return POINT{o.x + c->client.left, o.y + c->client.top};
}

void ApplyGeometry(Core* c) {
  if (c->widget == nullptr)
    return;
  QRect g(c->rect.left, c->rect.top, std::max(0, c->rect.Width()), std::max(0, c->rect.Height()));
  QRect parent_client;
  if (c->parent != nullptr) {
    if (const Core* p = FindLive(c->parent)) {
      g.translate(p->client.left, p->client.top);
      if (c->style & WS_CHILD) {
        parent_client = QRect(p->client.left, p->client.top, p->client.Width(), p->client.Height());
      }
    }
  }
  // A child shows and takes the mouse only inside its parent's client area, never over the
  // parent's frame or scroll bars.
  QRegion visible;
  if (!parent_client.isNull() && !parent_client.contains(g)) {
    const QRect inside = parent_client.intersected(g).translated(-g.topLeft());
    visible = inside.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(inside);
  }
  if (c->widget->mask() != visible) {
    if (visible.isEmpty())
      c->widget->clearMask();
    else
      c->widget->setMask(visible);
  }
  if (c->widget->geometry() == g)
    return;
  c->widget->applying_geometry = true;
  c->widget->setGeometry(g);
  c->widget->applying_geometry = false;
}

void RecalcNonClient(Core* c, bool send_size) {
  const HWND hwnd = c->hwnd;
  const RECT old_client = c->client;
  NCCALCSIZE_PARAMS p{};
  p.rgrc[0] = c->rect;
  p.rgrc[1] = c->rect;
  p.rgrc[2] = c->rect;
  Send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
  c = FindLive(hwnd);
  if (c == nullptr)
    return;
  RECT client = p.rgrc[0];
  OffsetRect(&client, -c->rect.left, -c->rect.top);
  client.left = std::clamp<LONG>(client.left, 0, c->rect.Width());
  client.top = std::clamp<LONG>(client.top, 0, c->rect.Height());
  client.right = std::clamp<LONG>(client.right, client.left, c->rect.Width());
  client.bottom = std::clamp<LONG>(client.bottom, client.top, c->rect.Height());
  c->client = client;
  c->nc_invalid = true;
  if (client != old_client) {
    for (HWND k : c->children) {
      if (Core* kc = FindLive(k))
        ApplyGeometry(kc);
    }
  }
  const bool sized = client.Width() != old_client.Width() || client.Height() != old_client.Height();
  if (sized)
    InvalidateAll(c, true);
  if (send_size && sized) {
    const WPARAM kind = (c->style & WS_MAXIMIZE)   ? SIZE_MAXIMIZED
                        : (c->style & WS_MINIMIZE) ? SIZE_MINIMIZED
                                                   : SIZE_RESTORED;
    Send(hwnd, WM_SIZE, kind, MAKELPARAM(client.Width(), client.Height()));
  }
}

void HandleExternalGeometry(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || c->parent != nullptr || c->widget == nullptr)
    return;
  const QRect g = c->widget->geometry();
  const RECT now{g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
  if (now == c->rect)
    return;
  const bool sized = now.Width() != c->rect.Width() || now.Height() != c->rect.Height();
  const bool moved = now.left != c->rect.left || now.top != c->rect.top;
  c->rect = now;
  if (sized) {
    RecalcNonClient(c, true);
    c = FindLive(hwnd);
    if (c == nullptr)
      return;
    InvalidateAll(c, true);
  }
  if (moved) {
    const POINT o = ClientOriginInScreen(c);
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
  }
}

}  // namespace win::detail
