// The device list's rows without a window: one CKPXDeviceDetail per camera, keyed by
// MAC text; the selection list; the sort title and direction with the header-click
// rules; the texts of cells, of copied rows and of the status line.
//
// What the user selected is a set of cameras, not of row numbers: sorting, updates and
// removals keep the selection list on the same cameras (in the new row order), and
// SelectedIndexes tells where they stand now, so the control's highlight can follow.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/device_records.h"

class CDeviceRowModel {
 public:
  using Row = std::shared_ptr<CKPXDeviceDetail>;
  using Rows = std::vector<Row>;

  CDeviceRowModel();  // sorted by the first column title, ascending

  // ---- Device operations ----
  // Appends a row filled from the entry, whatever the current sort. Given the entry's
  // shared pointer, the row shares the entry's model, serial and version texts.
  const Row& Add(const CDeviceEntry& entry);
  const Row& Add(const std::shared_ptr<const CDeviceEntry>& entry);
  // Replaces the first row with the entry's MAC by a newly filled one (in the selection
  // list too). Returns the new row when it replaced the selected camera's row (the main
  // window hears of it), else null: a report of a camera whose row is gone shows nothing.
  // *replaced tells whether any row had the MAC.
  Row Update(const CDeviceEntry& entry, bool* replaced = nullptr);
  Row Update(const std::shared_ptr<const CDeviceEntry>& entry, bool* replaced = nullptr);
  // Removes the first row with the entry's MAC, and the camera from the selection list;
  // false when no row has it. *was_selected tells whether it was in the selection list.
  bool Remove(const CDeviceEntry& entry, bool* was_selected = nullptr);
  // Row index of the camera with this MAC text, -1 when none has it.
  int IndexOfMac(const std::string& mac) const;
  // Row index of this very row, -1 when it is not (or no longer) in the list.
  int IndexOfRow(const Row& row) const;

  const Rows& GetRows() const { return rows_; }
  std::size_t GetCount() const { return rows_.size(); }

  // ---- Selection ----
  // Rebuilds the selection list from the selected row indexes (kept in row order;
  // indexes outside the rows are ignored).
  void SetSelection(std::vector<int> selected_indexes);
  void SelectAll();
  const Rows& GetSelection() const { return selection_; }
  // Where the selected cameras stand now, ascending.
  std::vector<int> SelectedIndexes() const;
  // Forgets the single selected camera as well as the selection list (nothing selected).
  void ClearSelection();
  // After a selection change: with exactly one selected row it becomes the selected
  // detail and MAC and true is returned; otherwise both are cleared and false returned.
  bool TakeSingleSelection();
  const Row& GetSelectedDetail() const { return selected_detail_; }
  const std::string& GetSelectedMac() const { return selected_mac_; }

  // ---- Sorting ----
  // A click on the header item with this text: the same title flips the direction,
  // another starts ascending; then the rows are sorted by it.
  void OnHeaderClick(const std::string& title);
  // Sorts by the column with this title in the current direction; nothing happens
  // with no rows, an empty title or an unknown one. Equal keys keep no defined order.
  void SortByTitle(const std::string& title);
  const std::string& GetSortTitle() const { return sort_title_; }
  bool IsAscending() const { return ascending_; }

  // ---- Texts ----
  // The text a column shows for a row, by the column's title (ColumnText in
  // column_table.h by index); empty for a title that names no column.
  static const std::string& CellText(const CKPXDeviceDetail& detail, const std::string& title);
  // Clipboard text: per row the texts of the given header titles (header index order)
  // joined by four blanks, every row ending with "\r\n"; no header line. A control
  // character inside a cell is copied as a blank, so that each row stays one line.
  static std::string CopyText(const Rows& rows, const std::vector<std::string>& header_titles);
  // Status pane text: no rows 60400; mode 1 with a selection 60401 with its size;
  // otherwise 60402 with the row count.
  std::string StatusText(int mode) const;

 private:
  Row Replace(Row detail, bool* replaced);
  // Puts the selection list back in row order after the rows moved.
  void ReorderSelection();

  Rows rows_;
  Rows selection_;
  Row selected_detail_;
  std::string selected_mac_;
  std::string sort_title_;
  bool ascending_ = true;
};

// <0, 0, >0 as a column's text a sorts before, with or after b in ascending order, by the
// column's sort (ColumnSort in column_table.h).
int CompareColumnTexts(int column, const std::string& a, const std::string& b);
