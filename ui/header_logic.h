// Decisions of the skinned list header and list base apart from their painting: which skin
// bitmaps an item shows in which look, where its pieces, text and sort arrow go, when an item
// is pressed, what the mouse does to the hot item and the dragged-below flag, the column menu's
// items and commands and the x positions of the list's grid lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "res/skin/palette.h"
#include "win/types.h"

namespace lorvane::ui {

// Looks of a header item.
enum class HeaderLook { kNormal, kHot, kPressed };
// Pressed wins over hot.
HeaderLook ChooseHeaderLook(bool pressed, bool hot);

struct HeaderLookBitmaps {
  int left;    // 2 x 18 edge
  int middle;  // 2 x 18, stretched
  int right;   // 2 x 18 edge
  int arrow_up;
  int arrow_down;
};
HeaderLookBitmaps HeaderBitmaps(HeaderLook look);
// The arrow bitmap of a sort image: image 0 points up, every other image down.
int HeaderArrowBitmap(HeaderLook look, int image);
// Order in which the six arrows fill the header's image list (image 0 = first entry).
inline constexpr int kHeaderArrowImageOrder[6] = {164, 167, 165, 169, 166, 170};
inline constexpr int kHeaderArrowWidth = 11;
inline constexpr int kHeaderArrowHeight = 18;
inline constexpr win::COLORREF kHeaderText = lorvane::palette::kHeaderText;
inline constexpr win::COLORREF kGridLine = lorvane::palette::kGroupFrame;
inline constexpr win::COLORREF kListSelectionFocused = lorvane::palette::kAccent;
inline constexpr win::COLORREF kListSelectionUnfocused = lorvane::palette::kAccentMuted;

// Where an item's pieces go; an item of odd height is drawn one pixel taller.
struct HeaderItemLayout {
  win::RECT item{};
  win::RECT left{};
  win::RECT middle{};
  win::RECT right{};
  win::RECT text{};
  win::RECT arrow{};
};
HeaderItemLayout LayoutHeaderItem(const win::RECT& item);

// An item is drawn pressed when the cursor's hit is that item, on the header, while a button
// that went down on the header is still down.
bool HeaderItemPressed(int item, int hit_item, win::UINT hit_flags, bool button_down);

// The header's mouse state and what one WM_MOUSEMOVE makes of it.
struct HeaderMouseState {
  int hot_item = -1;
  bool button_down = false;
  bool dragged_below = false;
};
// key_flags: the MK_ bits of the move; hit_item and hit_flags: the hit test of the point.
// Returns whether the header must be redrawn at once.
bool HeaderMouseMove(HeaderMouseState* s, win::WPARAM key_flags, int hit_item, win::UINT hit_flags);

// One item of the column menu, as the owning list hands it over.
struct ColumnMenuItem {
  std::string text;    // what the menu shows
  std::string title;   // the column's title, handed back to the list when the item is chosen
  bool fixed = false;  // shown checked and greyed: the menu cannot hide the column
  bool shown = false;
};
// The column menu's commands: item i is kFirstColumnCommand + i.
inline constexpr win::UINT kFirstColumnCommand = 32777;
inline constexpr int kMaxColumnMenuItems = 64;
// The item a column-menu command chooses among item_count items; -1 for another command.
int ColumnMenuItemOf(win::UINT command, std::size_t item_count);

// x of each grid line: columns in display order from -scroll_x, stopping as soon as x
// reaches the client's right edge.
std::vector<int> GridLineXs(int scroll_x, const std::vector<int>& widths_in_display_order,
                            int client_right);

}  // namespace lorvane::ui
