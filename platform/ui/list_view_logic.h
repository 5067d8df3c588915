// The report-view list's pure logic: row geometry, which scroll bars it needs, and the item
// states with what clicks and keys do to them. The list-view window and tests call these.
#pragma once

#include <cstdint>
#include <vector>

#include "win/types.h"

namespace win {

// Rows of a report view: row i's top is header + (i - top) * row pixels, in client coordinates.
struct ListRows {
  int header = 0;  // header height (rows start below it)
  int row = 1;     // row height
  int top = 0;     // first row shown
  int count = 0;   // item count

  int Top(int item) const { return header + (item - top) * row; }
  // Rows that fit completely in a client area of this height (LVM_GETCOUNTPERPAGE).
  int PerPage(int client_height) const;
  // Item whose row contains y, -1 above the rows or past the last item.
  int ItemAt(int y) const;
  // Highest useful top index for a client area of this height.
  int MaxTop(int client_height) const;
  // Items touching the band [y0, y1) of the client area: first and one past the last.
  void Visible(int y0, int y1, int* first, int* end) const;
};

// Which window scroll bars the list needs for an area of avail (the client area without any
// scroll bar), bars of the given thickness, content of the given width and rows.
struct ScrollNeed {
  bool vert = false;
  bool horz = false;
};
ScrollNeed NeededBars(SIZE avail, int content_width, const ListRows& rows, int vbar_width,
                      int hbar_height);

// Item states of an owner-data list: selected, drop-highlighted and cut bits per item, one
// focused item and the anchor of Shift selections (the selection mark).
class ListSelection {
 public:
  struct Change {
    int item;  // -1: every item at once
    UINT old_state;
    UINT new_state;
  };
  using Changes = std::vector<Change>;

  void SetCount(int count);
  int Count() const { return static_cast<int>(bits_.size()); }
  UINT State(int item) const;  // LVIS_* including LVIS_FOCUSED
  int Focus() const { return focus_; }
  int Anchor() const { return anchor_; }
  void SetAnchor(int item) { anchor_ = item; }
  int SelectedCount() const { return selected_; }
  // Next item after start (start -1: from the first) that has all the given LVNI_ flags
  // (LVNI_ALL: any item); LVNI_ABOVE/LVNI_BELOW search upwards or downwards.
  int Next(int start, UINT lvni) const;

  // LVM_SETITEMSTATE: the bits of mask take the values in state, on one item or on all (-1,
  // reported as one change of item -1).
  Changes Set(int item, UINT state, UINT mask);
  // A left click on item (-1: empty space) with the Ctrl and Shift keys.
  Changes Click(int item, bool ctrl, bool shift);
  // A right click: an unselected item becomes the only selection; a selected one keeps it.
  Changes RightClick(int item);
  // Keyboard navigation to item: focus moves; without Ctrl the selection follows (Shift
  // extends it from the anchor).
  Changes MoveTo(int item, bool ctrl, bool shift);

 private:
  Changes SelectOnly(int item, Changes out);
  Changes SelectRange(int a, int b, Changes out);
  void Put(int item, UINT bits, Changes* out);  // selected/drop/cut bits of one item
  void PutFocus(int item, Changes* out);
  std::vector<std::uint8_t> bits_;
  int focus_ = -1;
  int anchor_ = -1;
  int selected_ = 0;
};

}  // namespace win
