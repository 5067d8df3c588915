#include "ui/header_logic.h"

#include "win/constants.h"

namespace lorvane::ui {

using win::RECT;

HeaderLook ChooseHeaderLook(bool pressed, bool hot) {
  if (pressed)
    return HeaderLook::kPressed;
  return hot ? HeaderLook::kHot : HeaderLook::kNormal;
}

HeaderLookBitmaps HeaderBitmaps(HeaderLook look) {
  switch (look) {
    case HeaderLook::kHot:
      return {177, 174, 180, 165, 169};
    case HeaderLook::kPressed:
      return {176, 173, 179, 166, 170};
    case HeaderLook::kNormal:
      break;
  }
  return {175, 172, 178, 164, 167};
}

int HeaderArrowBitmap(HeaderLook look, int image) {
  const HeaderLookBitmaps b = HeaderBitmaps(look);
  return image == 0 ? b.arrow_up : b.arrow_down;
}

HeaderItemLayout LayoutHeaderItem(const RECT& item) {
  HeaderItemLayout l;
  l.item = item;
  // A height of 17 is laid out as 18; the caller has to clip the extra row.
  if (item.Height() % 2 != 0)
    l.item.bottom += 1;
  const RECT& r = l.item;
  l.left = RECT{r.left, r.top, r.left + 2, r.bottom};
  l.middle = RECT{r.left + 2, r.top, r.right - 2, r.bottom};
  l.right = RECT{r.right - 2, r.top, r.right, r.bottom};
  // In an item from 0 to 100 the text spans 2 to 90 and the arrow 87 to 98, clear of the 2-pixel
  // right edge.
  l.text = RECT{r.left + 2, r.top, r.right - 10, r.bottom};
  l.arrow = RECT{r.right - 13, r.top, r.right - 13 + kHeaderArrowWidth, r.bottom};
  return l;
}

bool HeaderItemPressed(int item, int hit_item, win::UINT hit_flags, bool button_down) {
  return hit_item == item && (hit_flags & win::HHT_ONHEADER) != 0 && button_down;
}

bool HeaderMouseMove(HeaderMouseState* s, win::WPARAM key_flags, int hit_item,
                     win::UINT hit_flags) {
  const int previous = s->hot_item;
  const bool on_header = (hit_flags & win::HHT_ONHEADER) != 0;
  s->hot_item = hit_item;
  bool redraw = false;
  // While the left button is down the hot item still changes, but no redraw is requested.
  if (!(key_flags & win::MK_LBUTTON)) {
    if (!on_header)
      s->hot_item = -1;
    redraw = s->hot_item != previous;
  }
  // An exact comparison: with Ctrl or another button also down, the dragged flag keeps its value.
  if (key_flags == win::MK_LBUTTON) {
    // A point below is also off the header, so clearing must come before setting.
    if (!on_header && s->button_down)
      s->dragged_below = false;
    if (hit_flags == win::HHT_BELOW)
      s->dragged_below = true;
  }
  return redraw;
}

int ColumnMenuItemOf(win::UINT command, std::size_t item_count) {
  if (command < kFirstColumnCommand)
    return -1;
  const std::size_t item = command - kFirstColumnCommand;
  return item < item_count && item < kMaxColumnMenuItems ? static_cast<int>(item) : -1;
}

std::vector<int> GridLineXs(int scroll_x, const std::vector<int>& widths_in_display_order,
                            int client_right) {
  std::vector<int> xs;
  // Scroll 30 with widths 50, 60, 100 and right edge 150 gives 20 and 80, then stops at 180.
  // Columns scrolled off to the left give negative positions, which are kept.
  int x = -scroll_x;
  for (int w : widths_in_display_order) {
    x += w;
    if (x >= client_right)
      break;
    xs.push_back(x);
  }
  return xs;
}

}  // namespace lorvane::ui
