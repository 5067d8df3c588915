// The header control's items, display order, rectangles and hit test, without a screen: the
// header window and the list view call these, and tests call them directly.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

namespace win {

struct HeaderItemData {
  std::string text;
  int width = 0;
  int fmt = 0;    // HDF_*
  int image = 0;  // index into the header's image list
  LPARAM lparam = 0;
};

// What lies under a point of the header (HHT_* flags and the item, -1 for none).
struct HeaderHit {
  UINT flags = 0;
  int item = -1;
};

class HeaderModel {
 public:
  // Pixels on each side of an item's right edge that count as its divider.
  static constexpr int kDividerHalf = 4;

  int Count() const { return static_cast<int>(items_.size()); }
  // Inserts before index (appends when index >= Count()); at display position order, or at the
  // position equal to the new index when order is out of range. Returns the new index.
  int Insert(int index, HeaderItemData item, int order = -1);
  bool Delete(int index);
  HeaderItemData* Item(int index);
  const HeaderItemData* Item(int index) const;

  // order[p] is the index of the item shown at display position p.
  const std::vector<int>& Order() const { return order_; }
  // Accepts only a permutation of 0..Count()-1.
  bool SetOrder(const std::vector<int>& order);
  int OrderOf(int index) const;  // display position of an item, -1 if none
  int IndexAt(int order) const;  // item at a display position, -1 if none
  void MoveToOrder(int index, int order);

  // Item rectangle in header client coordinates (x from the header's left edge).
  RECT ItemRect(int index, int height) const;
  int TotalWidth() const;

  // Hit test of a point in header client coordinates, for a header of the given size.
  HeaderHit HitTest(POINT pt, SIZE client) const;
  // Display position an item (now at its own position) takes when dropped at x.
  int DropOrder(int index, int x) const;

 private:
  std::vector<HeaderItemData> items_;
  std::vector<int> order_;
};

}  // namespace win
