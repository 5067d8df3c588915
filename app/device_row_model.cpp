#include "app/device_row_model.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "app/column_config.h"
#include "app/device_order.h"
#include "app/text_utils.h"
#include "res/strings/string_ids.h"

namespace {

// The table's "%d" pattern with the count written in.
std::string format_count(int string_id, std::size_t count) {
  std::string text = LoadTextById(string_id);
  const std::size_t at = text.find("%d");
  // Only the first "%d" is filled in; a text without one comes back unchanged. With count 12, "%d
  // rows" becomes "12 rows".
  if (at != std::string::npos)
    text.replace(at, 2, std::to_string(count));
  return text;
}

struct TextSortKey {
  std::uint64_t high = 0;  // bytes 0-7, the first in the most significant place
  std::uint64_t low = 0;   // bytes 8-15
  std::size_t length = 0;
  std::size_t row = 0;
};

TextSortKey MakeTextSortKey(std::string_view text, std::size_t row) {
  TextSortKey key;
  key.length = text.size();
  key.row = row;
  for (std::size_t i = 0; i < 16 && i < text.size(); ++i) {
    // Through unsigned char, since a signed char such as 0xC3 would be sign-extended and set every
    // higher bit of the key.
    const std::uint64_t byte = static_cast<unsigned char>(text[i]);
    // The first byte lands in the top bits, so comparing numbers equals comparing bytes from the
    // left. "AB" gives high = 0x4142000000000000 and low = 0; the ninth byte (i = 8) is shifted by
    // 56 into low.
    if (i < 8)
      key.high |= byte << (8 * (7 - i));
    else
      key.low |= byte << (8 * (15 - i));
  }
  return key;
}

// Byte-wise order of the two texts. Equal packed bytes with both texts within 16 bytes
// mean one is the other with zero bytes added, so the shorter sorts first; longer texts
// are compared whole.
template <class TextOf>
int CompareTextSortKeys(const TextSortKey& a, const TextSortKey& b, const TextOf& text_of) {
  if (a.high != b.high)
    return a.high < b.high ? -1 : 1;
  if (a.low != b.low)
    return a.low < b.low ? -1 : 1;
  if (a.length <= 16 && b.length <= 16)
    return a.length < b.length ? -1 : (a.length > b.length ? 1 : 0);
  // Reached when the first 16 packed bytes agree and at least one text is longer, so the key alone
  // cannot decide.
  const int c = text_of(a).compare(text_of(b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

namespace {

bool SortsByDeviceAddress(int column) {
  return column >= 0 && column < COLUMN_COUNT &&
         kColumns[static_cast<std::size_t>(column)].sort == ColumnSort::kDeviceAddress;
}

}  // namespace

int CompareColumnTexts(int column, const std::string& a, const std::string& b) {
  if (SortsByDeviceAddress(column))
    return CompareDeviceAddressTexts(a, b);
  const int c = a.compare(b);  // byte-wise; a prefix sorts first
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The direction starts as ascending, so a first click on this same title flips it to descending.
CDeviceRowModel::CDeviceRowModel() : sort_title_(ColumnTitles()[0]) {}

// Does not check whether the MAC is already listed. The returned reference points into the row
// vector, so a later Add, sort or removal can invalidate it; copy the Row to keep it.
const CDeviceRowModel::Row& CDeviceRowModel::Add(const CDeviceEntry& entry) {
  auto detail = std::make_shared<CKPXDeviceDetail>();
  FillDeviceDetail(*detail, entry);
  rows_.push_back(std::move(detail));
  return rows_.back();
}

const CDeviceRowModel::Row& CDeviceRowModel::Add(const std::shared_ptr<const CDeviceEntry>& entry) {
  auto detail = std::make_shared<CKPXDeviceDetail>();
  FillDeviceDetail(*detail, entry);
  rows_.push_back(std::move(detail));
  return rows_.back();
}

CDeviceRowModel::Row CDeviceRowModel::Update(const CDeviceEntry& entry, bool* replaced) {
  auto detail = std::make_shared<CKPXDeviceDetail>();
  FillDeviceDetail(*detail, entry);
  return Replace(std::move(detail), replaced);
}

CDeviceRowModel::Row CDeviceRowModel::Update(const std::shared_ptr<const CDeviceEntry>& entry,
                                             bool* replaced) {
  auto detail = std::make_shared<CKPXDeviceDetail>();
  FillDeviceDetail(*detail, entry);
  return Replace(std::move(detail), replaced);
}

CDeviceRowModel::Row CDeviceRowModel::Replace(Row detail, bool* replaced) {
  const bool found = ReplaceFirstByMac(rows_, detail->GetMacText(), detail);
  if (replaced)
    *replaced = found;
  if (found)
    ReplaceFirstByMac(selection_, detail->GetMacText(), detail);
  if (found && !selected_mac_.empty() && detail->GetMacText() == selected_mac_) {
    selected_detail_ = detail;
    return detail;
  }
  return nullptr;
}

// The selection list is searched only after a row was removed. The single selected detail and MAC
// stay as they are until TakeSingleSelection or ClearSelection is called.
bool CDeviceRowModel::Remove(const CDeviceEntry& entry, bool* was_selected) {
  const std::string mac = entry.GetMacText();
  const bool removed = RemoveFirstByMac(rows_, mac);
  const bool selected = removed && RemoveFirstByMac(selection_, mac);
  if (was_selected)
    *was_selected = selected;
  return removed;
}

int CDeviceRowModel::IndexOfMac(const std::string& mac) const {
  if (mac.empty())
    return -1;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i]->GetMacText() == mac)
      return static_cast<int>(i);
  }
  return -1;
}

int CDeviceRowModel::IndexOfRow(const Row& row) const {
  if (!row)
    return -1;
  // Compares pointers, not contents: a row that Update has exchanged is not found, even though its
  // MAC is still listed.
  const auto it = std::find(rows_.begin(), rows_.end(), row);
  return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

std::vector<int> CDeviceRowModel::SelectedIndexes() const {
  std::vector<int> indexes;
  if (selection_.empty())
    return indexes;
  indexes.reserve(selection_.size());
  // The selection holds distinct rows of this list, so equal sizes mean that every row is
  // selected.
  if (selection_.size() == rows_.size()) {
    for (std::size_t i = 0; i < rows_.size(); ++i)
      indexes.push_back(static_cast<int>(i));
    return indexes;
  }
  // The selection list is in row order: one walk over the rows finds every member.
  std::size_t next = 0;
  // With rows A B C D and selection B D this yields 1 and 3. A selection in the order D B would
  // yield just 3, because the walk never turns back.
  for (std::size_t i = 0; i < rows_.size() && next < selection_.size(); ++i) {
    if (rows_[i] == selection_[next]) {
      indexes.push_back(static_cast<int>(i));
      ++next;
    }
  }
  return indexes;
}

void CDeviceRowModel::ReorderSelection() {
  if (selection_.size() < 2)
    return;
  if (selection_.size() == rows_.size()) {
    selection_ = rows_;
    return;
  }
  // Membership is tested by pointer in a hash set, so the rebuild takes one pass over the rows
  // instead of a search per selected row.
  const std::unordered_set<const CKPXDeviceDetail*> members = [this] {
    std::unordered_set<const CKPXDeviceDetail*> set;
    set.reserve(selection_.size());
    for (const auto& row : selection_)
      set.insert(row.get());
    return set;
  }();
  Rows ordered;
  ordered.reserve(selection_.size());
  for (const auto& row : rows_) {
    if (members.count(row.get()) != 0)
      ordered.push_back(row);
  }
  selection_ = std::move(ordered);
}

void CDeviceRowModel::ClearSelection() {
  selection_.clear();
  selected_detail_.reset();
  selected_mac_.clear();
}

// Changes the selection list alone; TakeSingleSelection has to follow for the selected detail and
// MAC to match it.
void CDeviceRowModel::SetSelection(std::vector<int> selected_indexes) {
  // Sorting gives row order and unique drops repeats: {3, 1, 3} becomes {1, 3}. A repeated row
  // would upset the size comparisons in SelectedIndexes and ReorderSelection.
  std::sort(selected_indexes.begin(), selected_indexes.end());
  selected_indexes.erase(std::unique(selected_indexes.begin(), selected_indexes.end()),
                         selected_indexes.end());
  selection_.clear();
  for (const int index : selected_indexes) {
    if (index >= 0 && static_cast<std::size_t>(index) < rows_.size())
      selection_.push_back(rows_[static_cast<std::size_t>(index)]);
  }
}

void CDeviceRowModel::SelectAll() {
  selection_ = rows_;
}

bool CDeviceRowModel::TakeSingleSelection() {
  if (selection_.size() == 1) {
    selected_detail_ = selection_.front();
    selected_mac_ = selected_detail_->GetMacText();
    return true;
  }
  selected_detail_.reset();
  selected_mac_.clear();
  return false;
}

void CDeviceRowModel::OnHeaderClick(const std::string& title) {
  // The direction is settled before the title is stored, because the comparison needs the previous
  // title.
  ascending_ = title == sort_title_ ? !ascending_ : true;
  sort_title_ = title;
  SortByTitle(title);
}

void CDeviceRowModel::SortByTitle(const std::string& title) {
  if (rows_.empty() || title.empty())
    return;
  const int column = ColumnTitleIndex(title);
  if (column < 0)
    return;
  std::vector<std::size_t> order(rows_.size());
  const bool ascending = ascending_;
  if (SortsByDeviceAddress(column)) {
    // The dotted numbers are read once per row, not once per comparison; four numbers
    // that each fit 16 bits (every IPv4 text does) sort as one packed number.
    std::vector<DeviceAddressKey> numbers(rows_.size());
    bool packable = true;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      numbers[i] = DeviceAddressSortKey(ColumnText(*rows_[i], column));
      for (const long long n : numbers[i])
        packable = packable && n >= 0 && n <= 0xffff;
    }
    if (packable) {
      std::vector<std::pair<std::uint64_t, std::size_t>> keys(rows_.size());
      for (std::size_t i = 0; i < rows_.size(); ++i) {
        std::uint64_t packed = 0;
        for (const long long n : numbers[i])
          packed = (packed << 16) | static_cast<std::uint64_t>(n);
        keys[i] = {packed, i};
      }
      std::sort(keys.begin(), keys.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : b.first < a.first;
      });
      for (std::size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].second;
    } else {
      std::vector<std::pair<DeviceAddressKey, std::size_t>> keys(rows_.size());
      for (std::size_t i = 0; i < rows_.size(); ++i)
        keys[i] = {numbers[i], i};
      std::sort(keys.begin(), keys.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : b.first < a.first;
      });
      for (std::size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].second;
    }
  } else {
    // Byte order of the texts, with their first 16 bytes packed into two numbers beside
    // the row index: most comparisons read only the key, not the row's text.
    std::vector<TextSortKey> keys(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
      keys[i] = MakeTextSortKey(ColumnText(*rows_[i], column), i);
    const auto text_of = [this, column](const TextSortKey& key) -> std::string_view {
      return ColumnText(*rows_[key.row], column);
    };
    const auto before = [&text_of](const TextSortKey& a, const TextSortKey& b) {
      return CompareTextSortKeys(a, b, text_of) < 0;
    };
    if (ascending)
      std::sort(keys.begin(), keys.end(), before);
    else
      std::sort(keys.begin(), keys.end(),
                [&before](const TextSortKey& a, const TextSortKey& b) { return before(b, a); });
    for (std::size_t i = 0; i < keys.size(); ++i)
      order[i] = keys[i].row;
  }
  Rows sorted;
  sorted.reserve(rows_.size());
  for (const std::size_t i : order)
    sorted.push_back(std::move(rows_[i]));
  rows_ = std::move(sorted);
  ReorderSelection();
}

const std::string& CDeviceRowModel::CellText(const CKPXDeviceDetail& detail,
                                             const std::string& title) {
  return ColumnText(detail, ColumnTitleIndex(title));
}

std::string CDeviceRowModel::CopyText(const Rows& rows,
                                      const std::vector<std::string>& header_titles) {
  std::vector<int> columns;
  columns.reserve(header_titles.size());
  for (const auto& title : header_titles)
    columns.push_back(ColumnTitleIndex(title));
  std::string text;
  for (const auto& row : rows) {
    if (!row)
      continue;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // A line break or tab inside a cell would split the row for whoever pastes it.
      text += ControlCharactersToBlanks(ColumnText(*row, columns[i]));
      if (i + 1 < columns.size())
        text += "    ";
    }
    text += "\r\n";
  }
  return text;
}

std::string CDeviceRowModel::StatusText(int mode) const {
  if (rows_.empty())
    return LoadTextById(lorvane::res::IDS_STATUS_NO_ENTRIES);
  // Mode 1 with nothing selected falls through to the total row count.
  if (mode == 1 && !selection_.empty())
    return format_count(lorvane::res::IDS_STATUS_SELECTED, selection_.size());
  return format_count(lorvane::res::IDS_STATUS_ENTRIES, rows_.size());
}
