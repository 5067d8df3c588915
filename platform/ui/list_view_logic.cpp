/*
 * Turns plain numbers into row geometry and scroll bar needs, and keeps the item states that
 * clicks and keys change. Selected, drop-highlighted and cut bits sit in one byte per item, while
 * focus is a single index merged in when a state is read. Input handlers change bits through Put
 * and focus through PutFocus; both append to a change list that Coalesce then reduces to one entry
 * per item. Put and SetCount also keep the selected count in step with the bits, so writing the
 * bits elsewhere would make it drift.
 */
#include "platform/ui/list_view_logic.h"

#include <algorithm>
#include <unordered_map>

#include "platform/ui/commctrl.h"

namespace win {

namespace {
// LVIS_FOCUSED is absent because focus_ holds it as an index, which keeps two items from being
// focused at once.
constexpr UINT kStoredBits = LVIS_SELECTED | LVIS_DROPHILITED | LVIS_CUT;

// One change per item: the first old state and the last new state, in first-change order.
ListSelection::Changes Coalesce(ListSelection::Changes in) {
  ListSelection::Changes out;
  std::unordered_map<int, std::size_t> at;
  for (const auto& ch : in) {
    const auto [it, fresh] = at.try_emplace(ch.item, out.size());
    if (fresh)
      out.push_back(ch);
    else
      out[it->second].new_state = ch.new_state;
  }
  // Items that ended where they began are dropped. Entries for item -1 stay, because their old
  // state is only a placeholder 0.
  std::erase_if(out, [](const auto& o) { return o.item >= 0 && o.old_state == o.new_state; });
  return out;
}
}  // namespace

int ListRows::PerPage(int client_height) const {
  // With header 20 and row 16, a height of 100 gives 80 / 16 = 5 rows and 99 gives 4. A client
  // area shorter than the header gives 0.
  return std::max(0, (client_height - header) / std::max(1, row));
}

int ListRows::ItemAt(int y) const {
  if (y < header)
    return -1;
  const int item = top + (y - header) / std::max(1, row);
  return item < count ? item : -1;
}

int ListRows::MaxTop(int client_height) const {
  // The page counts as at least one row, so even in a tiny window the last item can be scrolled to
  // the top. With 10 items and 4 per page the result is 6.
  return std::max(0, count - std::max(1, PerPage(client_height)));
}

void ListRows::Visible(int y0, int y1, int* first, int* end) const {
  // The first row rounds down and the end rounds up, so partly covered rows count. With header 20,
  // row 16, top 3 and band [40, 70), first is 3 + 20 / 16 = 4 and end is 3 + 65 / 16 = 7.
  const int r = std::max(1, row);
  y0 = std::max(y0, header);
  if (y1 <= y0 || count <= 0) {
    *first = *end = top;
    return;
  }
  *first = std::clamp(top + (y0 - header) / r, 0, count);
  *end = std::clamp(top + (y1 - header + r - 1) / r, *first, count);
}

ScrollNeed NeededBars(SIZE avail, int content_width, const ListRows& rows, int vbar_width,
                      int hbar_height) {
  ScrollNeed need;
  // Each bar takes room from the other direction, so decide twice.
  for (int pass = 0; pass < 2; ++pass) {
    // In a 100 by 100 area with 16-pixel bars, 90-pixel content and 11 rows where 10 fit, the
    // first pass finds only the vertical bar. The second sees a width of 84 and adds the
    // horizontal one.
    const int w = avail.cx - (need.vert ? vbar_width : 0);
    const int h = avail.cy - (need.horz ? hbar_height : 0);
    need.horz = content_width > w && w > 0;
    need.vert = rows.count > rows.PerPage(h) && h > rows.header;
  }
  return need;
}

void ListSelection::SetCount(int count) {
  count = std::max(0, count);
  if (count < Count()) {
    // Selected items about to be cut off must leave the count before resize discards their bits.
    for (int i = count; i < Count(); ++i) {
      if (bits_[static_cast<std::size_t>(i)] & LVIS_SELECTED)
        --selected_;
    }
  }
  bits_.resize(static_cast<std::size_t>(count), 0);
  if (focus_ >= count)
    focus_ = -1;
  if (anchor_ >= count)
    anchor_ = -1;
}

UINT ListSelection::State(int item) const {
  if (item < 0 || item >= Count())
    return 0;
  return bits_[static_cast<std::size_t>(item)] | (item == focus_ ? LVIS_FOCUSED : 0);
}

int ListSelection::Next(int start, UINT lvni) const {
  const UINT want = (lvni & LVNI_SELECTED ? LVIS_SELECTED : 0) |
                    (lvni & LVNI_FOCUSED ? LVIS_FOCUSED : 0) |
                    (lvni & LVNI_DROPHILITED ? LVIS_DROPHILITED : 0);
  const int step = (lvni & LVNI_ABOVE) ? -1 : 1;
  // Only one item can have the focus, so a downward search for it is a single comparison.
  if (want == LVIS_FOCUSED && step > 0)
    return focus_ > start ? focus_ : -1;
  if (want == LVIS_SELECTED && selected_ == 0)
    return -1;
  // An upward search from -1 begins at the last item. LVNI_ALL leaves want at 0, which matches the
  // first item reached.
  for (int i = start < 0 && step < 0 ? Count() - 1 : start + step; i >= 0 && i < Count();
       i += step) {
    if ((State(i) & want) == want)
      return i;
  }
  return -1;
}

void ListSelection::Put(int item, UINT bits, Changes* out) {
  auto& b = bits_[static_cast<std::size_t>(item)];
  bits &= kStoredBits;
  if (b == bits)
    return;
  // State reads the same byte that is written below, so the old value has to be taken first.
  const UINT old = State(item);
  if ((b & LVIS_SELECTED) && !(bits & LVIS_SELECTED))
    --selected_;
  if (!(b & LVIS_SELECTED) && (bits & LVIS_SELECTED))
    ++selected_;
  b = static_cast<std::uint8_t>(bits);
  if (out != nullptr)
    out->push_back(Change{item, old, State(item)});
}

void ListSelection::PutFocus(int item, Changes* out) {
  if (item == focus_)
    return;
  const int old_focus = focus_;
  // Both old states are read before focus_ moves. Either index may be -1, for which State returns
  // 0.
  const UINT old_a = State(old_focus);
  const UINT old_b = State(item);
  focus_ = item;
  if (out == nullptr)
    return;
  if (old_focus >= 0)
    out->push_back(Change{old_focus, old_a, State(old_focus)});
  if (item >= 0)
    out->push_back(Change{item, old_b, State(item)});
}

ListSelection::Changes ListSelection::Set(int item, UINT state, UINT mask) {
  Changes out;
  if (item >= Count())
    return out;
  const UINT stored = mask & kStoredBits;
  if (item < 0) {
    // One change for the whole list, as owner-data lists report it.
    for (int i = 0; i < Count(); ++i) {
      const UINT b = bits_[static_cast<std::size_t>(i)];
      Put(i, (b & ~stored) | (state & stored), nullptr);
    }
    // A whole-list call can clear the focus but not set it, since there is no single item to give
    // it to.
    if ((mask & LVIS_FOCUSED) && !(state & LVIS_FOCUSED))
      focus_ = -1;
    out.push_back(Change{-1, 0, state & mask});
    return out;
  }
  const UINT old = State(item);
  const UINT b = bits_[static_cast<std::size_t>(item)];
  Put(item, (b & ~stored) | (state & stored), nullptr);
  if (mask & LVIS_FOCUSED) {
    if (state & LVIS_FOCUSED) {
      if (focus_ >= 0 && focus_ != item) {
        const int was = focus_;
        const UINT was_state = State(was);
        // Clearing the focus first lets State(was) show the item without it, so the loss is
        // reported before the gain.
        focus_ = -1;
        out.push_back(Change{was, was_state, State(was)});
      }
      focus_ = item;
    } else if (focus_ == item) {
      focus_ = -1;
    }
  }
  if (State(item) != old)
    out.push_back(Change{item, old, State(item)});
  return out;
}

// Passing -1 matches no item and so clears the selection. Drop-highlighted and cut bits are
// carried over unchanged.
ListSelection::Changes ListSelection::SelectOnly(int item, Changes out) {
  for (int i = 0; i < Count(); ++i) {
    const UINT b = bits_[static_cast<std::size_t>(i)];
    const bool want = i == item;
    if (static_cast<bool>(b & LVIS_SELECTED) != want)
      Put(i, want ? (b | LVIS_SELECTED) : (b & ~LVIS_SELECTED), &out);
  }
  return out;
}

ListSelection::Changes ListSelection::SelectRange(int a, int b, Changes out) {
  const int lo = std::min(a, b);
  const int hi = std::max(a, b);
  for (int i = 0; i < Count(); ++i) {
    const UINT bits = bits_[static_cast<std::size_t>(i)];
    const bool want = i >= lo && i <= hi;
    if (static_cast<bool>(bits & LVIS_SELECTED) != want)
      Put(i, want ? (bits | LVIS_SELECTED) : (bits & ~LVIS_SELECTED), &out);
  }
  return out;
}

ListSelection::Changes ListSelection::Click(int item, bool ctrl, bool shift) {
  Changes out;
  if (item < 0 || item >= Count()) {
    // Empty space clears the selection unless a modifier key asks to keep it.
    if (!ctrl && !shift)
      out = SelectOnly(-1, std::move(out));
    return out;
  }
  if (shift) {
    const int from = anchor_ >= 0 ? anchor_ : item;
    if (ctrl) {
      for (int i = std::min(from, item); i <= std::max(from, item); ++i)
        Put(i, bits_[static_cast<std::size_t>(i)] | LVIS_SELECTED, &out);
    } else {
      out = SelectRange(from, item, std::move(out));
    }
    // The anchor stays put so that further Shift clicks pivot on it: from anchor 5, a click on 8
    // selects 5 to 8, and then one on 2 selects 2 to 5.
    anchor_ = from;
  } else if (ctrl) {
    Put(item, bits_[static_cast<std::size_t>(item)] ^ LVIS_SELECTED, &out);
    anchor_ = item;
  } else {
    out = SelectOnly(item, std::move(out));
    anchor_ = item;
  }
  PutFocus(item, &out);
  return Coalesce(std::move(out));
}

ListSelection::Changes ListSelection::RightClick(int item) {
  Changes out;
  if (item < 0 || item >= Count())
    return out;
  if (!(bits_[static_cast<std::size_t>(item)] & LVIS_SELECTED)) {
    out = SelectOnly(item, std::move(out));
    anchor_ = item;
  }
  PutFocus(item, &out);
  return Coalesce(std::move(out));
}

ListSelection::Changes ListSelection::MoveTo(int item, bool ctrl, bool shift) {
  Changes out;
  if (Count() == 0)
    return out;
  // Callers may overshoot: a target of 25 in a list of 20 lands on item 19.
  item = std::clamp(item, 0, Count() - 1);
  if (shift) {
    const int from = anchor_ >= 0 ? anchor_ : item;
    out = SelectRange(from, item, std::move(out));
    anchor_ = from;
  } else if (!ctrl) {
    out = SelectOnly(item, std::move(out));
    anchor_ = item;
  }
  PutFocus(item, &out);
  return Coalesce(std::move(out));
}

}  // namespace win
