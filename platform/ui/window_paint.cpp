// Painting: invalid areas, the paint messages and the drawing contexts of a window.
#include <vector>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/paint_regions.h"
#include "platform/ui/win_api.h"

namespace win {

using detail::Core;
using detail::FindLive;

bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  detail::InvalidateClientRect(c, rect, erase);
  return true;
}

bool ValidateRect(HWND hwnd, const RECT* rect) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  detail::ValidateClientRect(c, rect);
  return true;
}

bool UpdateWindow(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  detail::RepaintPendingNow(c);
  return true;
}

bool RedrawWindow(HWND hwnd, const RECT* rect, UINT flags) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  if (flags & RDW_FRAME)
    detail::InvalidateFrame(c);
  if (flags & RDW_INVALIDATE)
    InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE)
    ValidateRect(hwnd, rect);
  if (flags & RDW_ALLCHILDREN) {
    for (HWND k : std::vector<HWND>(c->children))
      RedrawWindow(k, nullptr, flags & ~RDW_UPDATENOW);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    UpdateWindow(hwnd);
  return true;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return nullptr;
  PAINTSTRUCT local;
  return detail::BeginPaintOn(c, ps != nullptr ? ps : &local);
}

bool EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (ps == nullptr)
    return false;
  detail::CloseDC(ps->hdc);
  return true;
}

HDC GetDC(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? detail::OpenWindowDC(c, false) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? detail::OpenWindowDC(c, true) : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
  detail::CloseDC(dc);
  return dc != nullptr ? 1 : 0;
}

}  // namespace win
