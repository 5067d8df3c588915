#include "platform/ui/detail/window_facts.h"

#include <algorithm>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/widget_ops.h"
#include "win/constants.h"

namespace win::detail {

bool WindowRectOnScreen(HWND hwnd, RECT* rect) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  const POINT o = WindowOriginInScreen(c);
  *rect = RECT{o.x, o.y, o.x + c->rect.Width(), o.y + c->rect.Height()};
  return true;
}

bool ClientRectOf(HWND hwnd, RECT* rect) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  *rect = RECT{0, 0, c->client.Width(), c->client.Height()};
  return true;
}

bool ClientPointToScreen(HWND hwnd, POINT* pt) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  const POINT o = ClientOriginInScreen(c);
  pt->x += o.x;
  pt->y += o.y;
  return true;
}

bool ScreenPointToClient(HWND hwnd, POINT* pt) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  const POINT o = ClientOriginInScreen(c);
  pt->x -= o.x;
  pt->y -= o.y;
  return true;
}

bool WindowShows(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr && WidgetShown(c);
}

bool WindowEnabled(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr && (c->style & WS_DISABLED) == 0;
}

bool WindowZoomed(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr && (c->style & WS_MAXIMIZE) != 0;
}

HWND ParentOrOwner(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return nullptr;
  return c->parent != nullptr ? c->parent : c->owner;
}

std::string WindowText(HWND hwnd) {
  const int n = static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
  if (n <= 0)
    return {};
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  const int got =
      static_cast<int>(Send(hwnd, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data())));
  s.resize(static_cast<std::size_t>(std::max(0, got)));
  return s;
}

}  // namespace win::detail
