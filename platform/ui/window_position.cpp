// Showing, enabling, moving and sizing windows; coordinates between windows and the screen.
#include <algorithm>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/widget_ops.h"
#include "platform/ui/detail/window_facts.h"
#include "platform/ui/geometry.h"
#include "platform/ui/win_api.h"

namespace win {

namespace {
constexpr UINT kClientSized = 0x10000000;  // WINDOWPOS flag: the client area changed size
}  // namespace

using namespace detail;

bool ShowWindow(HWND hwnd, int cmd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || c->widget == nullptr)
    return false;
  const bool was_visible = !WidgetHidden(c);
  switch (cmd) {
    case SW_HIDE:
      if (was_visible) {
        SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if ((c = FindLive(hwnd)) != nullptr)
          HideWidget(c);
      }
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    case SW_MAXIMIZE:
      if (!was_visible)
        ShowWindow(hwnd, SW_SHOW);
      SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      break;
    case SW_RESTORE:
      if (!was_visible)
        ShowWindow(hwnd, SW_SHOW);
      SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
      break;
    default:
      if (!was_visible) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        c = FindLive(hwnd);
        if (c == nullptr)
          return false;
        c->nc_invalid = true;
        InvalidateAll(c, true);
        ShowWidget(c);
        if (c->parent == nullptr && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE &&
            !c->message_only) {
          if (SupportsWindowStacking())
            RaiseWidget(c);
          ActivateWidget(c);
        }
      }
      break;
  }
  return was_visible;
}

bool IsWindowVisible(HWND hwnd) {
  return WindowShows(hwnd);
}

bool EnableWindow(HWND hwnd, bool enable) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  const bool was_disabled = (c->style & WS_DISABLED) != 0;
  if (was_disabled == !enable)
    return was_disabled;
  // Keyboard focus skips disabled windows (Tab and clicks), as on the desktop.
  if (enable) {
    c->style &= ~WS_DISABLED;
    AllowWidgetFocus(c);
  } else {
    c->style |= WS_DISABLED;
    HWND focus = GetFocus();
    RefuseWidgetFocus(c, focus == hwnd || IsChild(hwnd, focus));
  }
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  InvalidateRect(hwnd, nullptr, true);
  return was_disabled;
}

bool IsWindowEnabled(HWND hwnd) {
  return WindowEnabled(hwnd);
}

bool IsIconic(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr && (c->style & WS_MINIMIZE) != 0;
}

bool IsZoomed(HWND hwnd) {
  return WindowZoomed(hwnd);
}

bool SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int w, int h, UINT flags) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  WINDOWPOS wp{hwnd, insert_after, x, y, w, h, flags};
  if (flags & SWP_NOMOVE) {
    wp.x = c->rect.left;
    wp.y = c->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = c->rect.Width();
    wp.cy = c->rect.Height();
  }
  SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  wp.cx = std::max(0, wp.cx);
  wp.cy = std::max(0, wp.cy);
  const RECT now{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  const bool moved = now.left != c->rect.left || now.top != c->rect.top;
  const bool sized = now.Width() != c->rect.Width() || now.Height() != c->rect.Height();
  const RECT old_client = c->client;
  c->rect = now;
  if (sized || (flags & SWP_FRAMECHANGED)) {
    RecalcNonClient(c, false);
    c = FindLive(hwnd);
    if (c == nullptr)
      return false;
  }
  ApplyGeometry(c);
  if (insert_after == nullptr && !(flags & SWP_NOZORDER) && c->widget != nullptr &&
      (c->parent != nullptr || SupportsWindowStacking())) {
    RaiseWidget(c);
  }
  if (flags & SWP_SHOWWINDOW)
    ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW)
    ShowWindow(hwnd, SW_HIDE);
  c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  if (sized || (flags & SWP_FRAMECHANGED)) {
    c->nc_invalid = true;
    if (!(flags & SWP_NOREDRAW))
      InvalidateAll(c, true);
  }
  wp.flags = flags;
  if (!moved)
    wp.flags |= SWP_NOMOVE;
  if (!sized)
    wp.flags |= SWP_NOSIZE;
  if (c->client.Width() != old_client.Width() || c->client.Height() != old_client.Height()) {
    wp.flags |= kClientSized;
  }
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return true;
}

bool MoveWindow(HWND hwnd, int x, int y, int w, int h, bool repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, w, h,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

bool GetWindowRect(HWND hwnd, RECT* rect) {
  return WindowRectOnScreen(hwnd, rect);
}

bool GetClientRect(HWND hwnd, RECT* rect) {
  return ClientRectOf(hwnd, rect);
}

bool ClientToScreen(HWND hwnd, POINT* pt) {
  return ClientPointToScreen(hwnd, pt);
}

bool ScreenToClient(HWND hwnd, POINT* pt) {
  return ScreenPointToClient(hwnd, pt);
}

int MapWindowPoints(HWND from, HWND to, POINT* pts, int count) {
  POINT a{0, 0};
  POINT b{0, 0};
  if (from != nullptr)
    ClientToScreen(from, &a);
  if (to != nullptr)
    ClientToScreen(to, &b);
  const int dx = a.x - b.x;
  const int dy = a.y - b.y;
  for (int i = 0; i < count; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
  return MAKELPARAM(dx, dy);
}

int MapWindowRect(HWND from, HWND to, RECT* rect) {
  return MapWindowPoints(from, to, reinterpret_cast<POINT*>(rect), 2);
}

bool CenterWindow(HWND hwnd, HWND over) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  if (over == nullptr)
    over = c->parent != nullptr ? c->parent : c->owner;
  RECT area{};
  if (over != nullptr && IsWindow(over)) {
    GetWindowRect(over, &area);
  } else {
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT r{};
  GetWindowRect(hwnd, &r);
  POINT p{area.left + (area.Width() - r.Width()) / 2, area.top + (area.Height() - r.Height()) / 2};
  if (c->parent != nullptr)
    ScreenToClient(c->parent, &p);
  return SetWindowPos(hwnd, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace win
