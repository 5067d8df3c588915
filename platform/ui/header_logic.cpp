/*
 * Keeps the items in index order and, beside them, a list of indices in display order, so that
 * moving a column never renumbers it. The list must stay a permutation of 0..Count()-1: inserting
 * and deleting renumber it, and a new order is checked before it is taken. Positions in pixels
 * aren't stored; rectangles, hit tests and drops add up the widths along the display order on each
 * call, with negative widths counted as zero.
 */
#include "platform/ui/header_logic.h"

#include <algorithm>

#include "win/constants.h"

namespace win {

int HeaderModel::Insert(int index, HeaderItemData item, int order) {
  const int n = Count();
  index = std::clamp(index, 0, n);
  if (order < 0 || order > n)
    order = index;
  // Existing indices are renumbered before the new one goes in, or it would be raised as well.
  // Inserting at 1 into order {1, 0} gives {2, 0} and then {2, 1, 0}.
  for (int& i : order_) {
    if (i >= index)
      ++i;
  }
  items_.insert(items_.begin() + index, std::move(item));
  order_.insert(order_.begin() + order, index);
  return index;
}

bool HeaderModel::Delete(int index) {
  if (index < 0 || index >= Count())
    return false;
  items_.erase(items_.begin() + index);
  // The search is sure to succeed because each valid index is in the list once. Deleting item 0
  // from {2, 0, 1} leaves {2, 1}, which the loop closes up to {1, 0}.
  order_.erase(std::find(order_.begin(), order_.end(), index));
  for (int& i : order_) {
    if (i > index)
      --i;
  }
  return true;
}

// The pointer goes into the vector, so an insertion or deletion can invalidate it.
HeaderItemData* HeaderModel::Item(int index) {
  return index >= 0 && index < Count() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

const HeaderItemData* HeaderModel::Item(int index) const {
  return index >= 0 && index < Count() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

bool HeaderModel::SetOrder(const std::vector<int>& order) {
  if (static_cast<int>(order.size()) != Count())
    return false;
  std::vector<bool> seen(order.size(), false);
  // With the right length, indices in range and no repeats, the list can only be a permutation.
  // order_ is replaced after the whole check, so a refusal changes nothing.
  for (int i : order) {
    if (i < 0 || i >= Count() || seen[static_cast<std::size_t>(i)])
      return false;
    seen[static_cast<std::size_t>(i)] = true;
  }
  order_ = order;
  return true;
}

int HeaderModel::OrderOf(int index) const {
  const auto it = std::find(order_.begin(), order_.end(), index);
  return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

int HeaderModel::IndexAt(int order) const {
  return order >= 0 && order < Count() ? order_[static_cast<std::size_t>(order)] : -1;
}

void HeaderModel::MoveToOrder(int index, int order) {
  const int from = OrderOf(index);
  if (from < 0)
    return;
  // order is the final position, counted after the item has been taken out: moving item 0 of {0,
  // 1, 2} to 2 gives {1, 2, 0}.
  order = std::clamp(order, 0, Count() - 1);
  order_.erase(order_.begin() + from);
  order_.insert(order_.begin() + order, index);
}

RECT HeaderModel::ItemRect(int index, int height) const {
  int x = 0;
  for (int i : order_) {
    const int w = std::max(0, items_[static_cast<std::size_t>(i)].width);
    if (i == index)
      return RECT{x, 0, x + w, height};
    x += w;
  }
  // An index that isn't shown gives an empty rectangle.
  return RECT{};
}

int HeaderModel::TotalWidth() const {
  int x = 0;
  for (const HeaderItemData& it : items_)
    x += std::max(0, it.width);
  return x;
}

HeaderHit HeaderModel::HitTest(POINT pt, SIZE client) const {
  HeaderHit hit;
  if (pt.x < 0)
    hit.flags |= HHT_TOLEFT;
  else if (pt.x >= client.cx)
    hit.flags |= HHT_TORIGHT;
  if (pt.y < 0)
    hit.flags |= HHT_ABOVE;
  else if (pt.y >= client.cy)
    hit.flags |= HHT_BELOW;
  // A point outside the header reports only its sides, possibly two at once, and item -1.
  if (hit.flags != 0)
    return hit;
  // Dividers first: the zone around an item's right edge belongs to that item; a zero-width
  // item right of the edge is "open" there (it can be pulled out again).
  int x = 0;
  for (std::size_t p = 0; p < order_.size(); ++p) {
    const int index = order_[p];
    const int w = std::max(0, items_[static_cast<std::size_t>(index)].width);
    const int right = x + w;
    // For an item from 0 to 100 the zone covers x 96 to 103. Zero-width items are skipped, since
    // their edge coincides with that of the item before.
    if (pt.x >= right - kDividerHalf && pt.x < right + kDividerHalf && w > 0) {
      if (pt.x >= right && p + 1 < order_.size() &&
          items_[static_cast<std::size_t>(order_[p + 1])].width <= 0) {
        return HeaderHit{HHT_ONDIVOPEN, order_[p + 1]};
      }
      return HeaderHit{HHT_ONDIVIDER, index};
    }
    x = right;
  }
  x = 0;
  for (int index : order_) {
    const int w = std::max(0, items_[static_cast<std::size_t>(index)].width);
    if (pt.x >= x && pt.x < x + w)
      return HeaderHit{HHT_ONHEADER, index};
    x += w;
  }
  return HeaderHit{HHT_NOWHERE, -1};
}

int HeaderModel::DropOrder(int index, int x) const {
  const int n = Count();
  const int from = OrderOf(index);
  if (from < 0 || n == 0)
    return -1;
  // The divider nearest to x, counted as the display position it stands before.
  int divider = n;
  if (x < 0) {
    divider = 0;
  } else {
    int left = 0;
    for (int p = 0; p < n; ++p) {
      const int w =
          std::max(0, items_[static_cast<std::size_t>(order_[static_cast<std::size_t>(p)])].width);
      if (x < left + w) {
        // Past the middle of an item the drop goes behind it, otherwise before it; the exact
        // middle counts as before.
        divider = x > left + w / 2 ? p + 1 : p;
        break;
      }
      left += w;
    }
  }
  if (divider >= n)
    return n - 1;
  // Taking the item out moves later positions down by one. With three items of width 100, item 0
  // dropped at 160 finds divider 2 and lands at position 1.
  return divider > from ? divider - 1 : divider;
}

}  // namespace win
