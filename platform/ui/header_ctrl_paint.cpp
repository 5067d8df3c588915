// The built-in header's plain painting: each item's face (pressed, hot), its image and text,
// the keys' focus rectangle, and the dragged item following the mouse. A subclass that paints
// WM_PAINT itself replaces it.
#include <algorithm>

#include "platform/ui/commctrl.h"
#include "platform/ui/dc.h"
#include "platform/ui/detail/gdi_objects.h"
#include "platform/ui/detail/header_state.h"
#include "platform/ui/gdi.h"
#include "platform/ui/geometry.h"
#include "platform/ui/win_api.h"

namespace win::detail {
namespace {

// Each channel is held to 0..255, so a light colour can't wrap round to a dark one: 240 + 24 gives
// 255.
COLORREF Mix(COLORREF c, int delta) {
  return RGB(std::clamp(GetRValue(c) + delta, 0, 255), std::clamp(GetGValue(c) + delta, 0, 255),
             std::clamp(GetBValue(c) + delta, 0, 255));
}

void PaintItem(HDC dc, const HeaderState& s, int index, RECT r, bool focused) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // During a drag or a resize no item is drawn pressed, whatever the field holds.
  const bool pressed = index == s.pressed && s.track == HeaderTrack::kClick;
  const bool hot = index == s.hot;
  // Pressed wins over hot, as the item under a held button is often both.
  FillSolidRect(dc, &r, pressed ? Mix(face, -12) : hot ? Mix(face, 24) : Mix(face, 10));
  RECT edge{r.right - 1, r.top, r.right, r.bottom};
  FillSolidRect(dc, &edge, GetSysColor(COLOR_BTNSHADOW));
  const HeaderItemData* it = s.model.Item(index);
  if (it == nullptr)
    return;
  RECT text = r;
  InflateRect(&text, -6, 0);
  if (pressed)
    OffsetRect(&text, 1, 1);
  if ((it->fmt & HDF_IMAGE) && s.images != nullptr && it->image >= 0) {
    const int iw = s.images->cx;
    // Centred vertically: a 16-pixel image in a 24-pixel header starts 4 pixels down.
    const int iy = r.top + (r.Height() - s.images->cy) / 2;
    if (it->fmt & HDF_BITMAP_ON_RIGHT) {
      ImageList_Draw(s.images, it->image, dc, text.right - iw, iy, ILD_TRANSPARENT);
      // The image and a gap of 2 pixels are taken off the text's rectangle, so the text is aligned
      // and shortened within what is left.
      text.right -= iw + 2;
    } else {
      ImageList_Draw(s.images, it->image, dc, text.left, iy, ILD_TRANSPARENT);
      text.left += iw + 2;
    }
  }
  if (it->fmt & HDF_STRING || !it->text.empty()) {
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    const int just = it->fmt & HDF_JUSTIFYMASK;
    flags |= just == HDF_CENTER ? DT_CENTER : just == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawText(dc, it->text, &text, flags);
  }
  if (focused) {
    InflateRect(&r, -2, -2);
    DrawFocusRect(dc, &r);
  }
}

}  // namespace

void HeaderPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HeaderState* s = HeaderStateOf(hwnd);
  // EndPaint is called on this path too, since each BeginPaint needs its partner.
  if (dc == nullptr || s == nullptr) {
    EndPaint(hwnd, &ps);
    return;
  }
  RECT client{};
  GetClientRect(hwnd, &client);
  const int h = client.Height();
  // The focus rectangle shows only while the header has the keyboard; -1 matches no item.
  const int focus = GetFocus() == hwnd ? s->focus : -1;
  int x = 0;
  for (int index : s->model.Order()) {
    const RECT r = s->model.ItemRect(index, h);
    // The dragged item is left out here and painted last, so that it lies over its neighbours.
    if (!(s->track == HeaderTrack::kDrag && index == s->item))
      PaintItem(dc, *s, index, r, index == focus);
    // Ends up as the right edge of the last item, where the plain background starts.
    x = std::max<int>(x, r.right);
  }
  RECT rest{x, 0, client.right, h};
  if (rest.right > rest.left)
    FillSolidRect(dc, &rest, GetSysColor(COLOR_BTNFACE));
  if (s->track == HeaderTrack::kDrag) {
    // The dragged item follows the mouse; the gap it left shows the background.
    RECT r = s->model.ItemRect(s->item, h);
    FillSolidRect(dc, &r, GetSysColor(COLOR_BTNFACE));
    // Shifted by the distance from the press, so the item keeps its place under the mouse: pressed
    // at 50 and now at 80, it is drawn 30 pixels to the right.
    OffsetRect(&r, s->drag_x - s->down.x, 0);
    PaintItem(dc, *s, s->item, r, false);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace win::detail
