// The report-view list as an accessible table: columns are the header's items in display
// order, cells are made when a reader asks for one and read their text from the list's owner
// then (owner data keeps no texts), rows are selected as a click selects them. Nothing is kept
// per row: the cells a reader has asked for are kept by (row, column) up to a bound, so a
// reader that walks 10,000 rows holds at most that many cells.
#include <QAccessible>
#include <QWidget>
#include <map>
#include <unordered_map>

#include "platform/ui/detail/accessible.h"
#include "platform/ui/detail/list_view_state.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/detail/window_facts.h"
#include "platform/ui/detail/window_widget.h"
#include "win/common_controls.h"

namespace win::detail {
namespace {

// Trim() checks this bound and, once it is exceeded, drops the kept cells all together rather than
// the oldest ones.
constexpr std::size_t kMaxCells = 1024;

class TableAccessible;

// The live table of each list, entered by the constructor and removed by the destructor. Cells
// hold a plain pointer to their table and look here before they use it.
std::map<HWND, TableAccessible*>& Tables() {
  static std::map<HWND, TableAccessible*> tables;
  return tables;
}

// The header's and the windows' answers, asked below the window API.
int HeaderItemCount(HWND h) {
  return static_cast<int>(Send(h, HDM_GETITEMCOUNT, 0, 0));
}
// Turns a display position into the header item's index, which differs once columns have been
// reordered.
int HeaderOrderToIndex(HWND h, int order) {
  return static_cast<int>(Send(h, HDM_ORDERTOINDEX, static_cast<WPARAM>(order), 0));
}
bool HeaderItem(HWND h, int i, HDITEM* item) {
  return Send(h, HDM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item)) != 0;
}
bool HeaderItemRect(HWND h, int i, RECT* r) {
  return Send(h, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(r)) != 0;
}

HWND HeaderOf(HWND list) {
  ListState* s = ListOf(list);
  return s != nullptr ? s->header : nullptr;
}

// Without a header there are no columns, and so the table shows no children at all, whatever the
// row count.
int ColumnCount(HWND list) {
  const HWND header = HeaderOf(list);
  return header != nullptr ? HeaderItemCount(header) : 0;
}

// Header item shown at display position column.
int SubItemAt(HWND list, int column) {
  // If the header shows its items in the order 2, 0, 1, then column 0 gives 2 and column 1 gives
  // 0. Texts and rectangles are asked by this index, while readers count by display position.
  const HWND header = HeaderOf(list);
  return header != nullptr ? HeaderOrderToIndex(header, column) : column;
}

// Takes the header item's index, not the display position. image receives the sort mark's image,
// or -1 when the item has none or can't be read.
std::string HeaderText(HWND list, int sub, int* image) {
  char buf[256] = {};
  HDITEM item;
  item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE;
  item.pszText = buf;
  item.cchTextMax = sizeof(buf);
  *image = -1;
  if (!HeaderItem(HeaderOf(list), sub, &item))
    return {};
  // The image number counts only when the format says the item shows an image.
  if ((item.fmt & HDF_IMAGE) && item.iImage >= 0)
    *image = item.iImage;
  return buf;
}

// The rectangle must be in the client coordinates of the window passed: the header's for a column
// header, the list's for a cell.
QRect ScreenRect(HWND hwnd, RECT r) {
  POINT tl{r.left, r.top};
  ClientPointToScreen(hwnd, &tl);
  return ToScreenPixels(QRect(tl.x, tl.y, r.right - r.left, r.bottom - r.top));
}

// One cell, or a column header when row is -1.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  // A cell stores its position and no content, so it stays right when texts change or columns are
  // reordered. The table makes and registers it; see Cell().
  CellAccessible(TableAccessible* table, HWND list, int row, int column)
      : table_(table), list_(list), row_(row), column_(column) {}

  bool isValid() const override {
    // A column header passes the row test even in an empty list, since -1 is below 0.
    return FindLive(list_) != nullptr && column_ < ColumnCount(list_) && row_ < ItemCount(list_);
  }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override {
    return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
  }

  QString text(QAccessible::Text t) const override {
    if (!isValid())
      return QString();
    const int sub = SubItemAt(list_, column_);
    int image = -1;
    if (t == QAccessible::Name) {
      // The text is fetched at the moment of asking, so it is as current as the list's owner makes
      // it.
      return QString::fromStdString(row_ < 0 ? HeaderText(list_, sub, &image)
                                             : ListCellText(list_, row_, sub));
    }
    if (t == QAccessible::Description && row_ < 0) {
      // The sort mark: image 0 up (ascending), any other down.
      HeaderText(list_, sub, &image);
      if (image == 0)
        return QStringLiteral("sorted ascending");
      if (image > 0)
        return QStringLiteral("sorted descending");
    }
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid())
      return QRect();
    const int sub = SubItemAt(list_, column_);
    RECT r{};
    if (row_ < 0) {
      const HWND header = HeaderOf(list_);
      if (!HeaderItemRect(header, sub, &r))
        return QRect();
      return ScreenRect(header, r);
    }
    // In a list view the bounds of subitem 0 cover the entire row, so the label rectangle is asked
    // for the first column; otherwise that cell would overlap the others.
    if (!ListSubItemRect(list_, row_, sub, sub == 0 ? LVIR_LABEL : LVIR_BOUNDS, &r))
      return QRect();
    return ScreenRect(list_, r);
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    // Column headers skip this block: they are neither selectable nor focusable, only read-only.
    if (row_ >= 0) {
      ListState* ls = ListOf(list_);
      // Selection belongs to rows, so each cell of a selected row reports selected.
      const UINT st = ls != nullptr ? ls->sel.State(row_) : 0;
      s.selectable = true;
      s.selected = (st & LVIS_SELECTED) != 0;
      s.focusable = true;
      // A list remembers its focused row while another window has the focus, hence the second
      // test.
      s.focused = (st & LVIS_FOCUSED) != 0 && FocusedWindow() == list_;
      // Rows outside the client area are not showing.
      RECT client{};
      ClientRectOf(list_, &client);
      // Both rectangles are compared in screen pixels, as rect() already returns them scaled.
      const QRect view = ScreenRect(list_, client);
      s.invisible = s.offscreen = !view.intersects(rect()) || !WindowShows(list_);
    }
    s.readOnly = true;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  // Table cell.
  bool isSelected() const override { return state().selected; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  TableAccessible* table_;
  HWND list_;
  int row_;
  int column_;
};

class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  // The widget must belong to a window of this layer, as its handle becomes the key in Tables().
  explicit TableAccessible(WindowWidget* w)
      : QAccessibleWidget(w, QAccessible::Table), list_(w->hwnd()) {
    Tables()[list_] = this;
  }
  ~TableAccessible() override {
    // The table leaves the map before its cells go, so a cell questioned during the teardown finds
    // no table instead of a half-destroyed one.
    Tables().erase(list_);
    DropCells();
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      return QString::fromStdString(AccessibleNameOfWindow(list_));
    return QString();
  }
  QRect rect() const override {
    RECT r{};
    if (!WindowRectOnScreen(list_, &r))
      return QRect();
    return ToScreenPixels(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !WindowShows(list_);
    s.disabled = !IsWindowEnabled(list_);
    s.focusable = !s.disabled;
    s.focused = FocusedWindow() == list_;
    s.multiSelectable = true;
    s.extSelectable = true;
    return s;
  }
  QAccessibleInterface* parent() const override {
    const HWND p = ParentOrOwner(list_);
    return p != nullptr ? InterfaceOfWindow(p) : nullptr;
  }

  // Children: the column headers, then the cells row by row.
  int childCount() const override { return (rowCount() + 1) * columnCount(); }
  // With 3 columns, index 1 is the header of column 1 (1 / 3 - 1 = -1), and index 7 is row 1,
  // column 1 (7 / 3 - 1 = 1, 7 % 3 = 1).
  QAccessibleInterface* child(int index) const override {
    const int cols = columnCount();
    if (index < 0 || cols == 0 || index >= childCount())
      return nullptr;
    // Trim first, then make the cell: the other way round the new cell could be deleted before it
    // is returned.
    Trim();
    return Cell(index / cols - 1, index % cols);
  }
  // The inverse of child(): row 1, column 1 of 3 columns gives (1 + 1) * 3 + 1 = 7. Anything that
  // is not a table cell gives -1.
  int indexOfChild(const QAccessibleInterface* child) const override {
    const QAccessibleTableCellInterface* cell =
        const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (cell == nullptr)
      return -1;
    return (cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
  }
  // The point arrives in screen pixels and goes through logical and then client coordinates before
  // the list's own hit test. A point outside the rows gives null.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint logical = FromScreenPixels(QPoint(x, y));
    POINT pt{logical.x(), logical.y()};
    ScreenToClient(list_, &pt);
    LVHITTESTINFO info;
    info.pt = pt;
    ListHitTest(list_, &info, true);
    if (info.iItem < 0)
      return nullptr;
    const HWND header = HeaderOf(list_);
    // The hit test names a subitem, but cells are addressed by display position, so the header's
    // order is searched backwards. With the order 2, 0, 1, subitem 0 is found at column 1.
    int column = info.iSubItem;
    if (header != nullptr) {
      const int n = HeaderItemCount(header);
      for (int c = 0; c < n; ++c) {
        if (HeaderOrderToIndex(header, c) == info.iSubItem)
          column = c;
      }
    }
    Trim();
    return Cell(info.iItem, column);
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface)
      return static_cast<QAccessibleTableInterface*>(this);
    // Other requests go to the base class, which keeps the widget's usual interfaces available.
    return QAccessibleWidget::interface_cast(t);
  }

  // Table.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Row -1 is refused here although Cell() accepts it: headers are reached through child() or a
  // cell's columnHeaderCells().
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
      return nullptr;
    Trim();
    return Cell(row, column);
  }
  int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> out;
    // Trimmed once before the loop. Trimming inside it could delete cells already placed in the
    // result.
    Trim();
    for (int row : selectedRows()) {
      for (int c = 0; c < columnCount(); ++c)
        out.append(Cell(row, c));
    }
    return out;
  }
  QString columnDescription(int column) const override {
    int image = -1;
    return QString::fromStdString(HeaderText(list_, SubItemAt(list_, column), &image));
  }
  QString rowDescription(int) const override { return QString(); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override {
    ListState* s = ListOf(list_);
    return s != nullptr ? s->sel.SelectedCount() : 0;
  }
  int columnCount() const override { return ColumnCount(list_); }
  int rowCount() const override { return ItemCount(list_); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    QList<int> out;
    ListState* s = ListOf(list_);
    if (s == nullptr)
      return out;
    // Starting from -1 includes row 0; a negative answer ends the walk.
    for (int i = s->sel.Next(-1, LVNI_SELECTED); i >= 0; i = s->sel.Next(i, LVNI_SELECTED))
      out.append(i);
    return out;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override {
    ListState* s = ListOf(list_);
    return s != nullptr && row >= 0 && row < rowCount() && (s->sel.State(row) & LVIS_SELECTED);
  }
  // A reader's selection is a click: the first row alone, further rows as Ctrl adds them.
  bool selectRow(int row) override {
    // An already selected row counts as success without a click, because a Ctrl click would
    // unselect it. A row out of range returns false.
    if (row < 0 || row >= rowCount() || isRowSelected(row))
      return row >= 0 && row < rowCount();
    ClickRow(row, selectedRowCount() > 0);
    // The state is read back after the click, so the reader learns what actually happened.
    return isRowSelected(row);
  }
  bool unselectRow(int row) override {
    // Nothing to do for a row that isn't selected, which includes rows out of range. Otherwise a
    // Ctrl click toggles the row off and leaves the rest of the selection alone.
    if (!isRowSelected(row))
      return true;
    ClickRow(row, true);
    return !isRowSelected(row);
  }
  bool selectColumn(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Positions may have shifted, so the kept cells are dropped and made again on request.
  void modelChange(QAccessibleTableModelChangeEvent*) override { DropCells(); }

  // Returns the kept cell or makes one; the range is the caller's duty. The key holds row + 1
  // above eight bits of column, so row 2, column 3 is 3 * 256 + 3 = 771 and the header of column 3
  // is just 3.
  QAccessibleInterface* Cell(int row, int column) const {
    const long long key = (static_cast<long long>(row + 1) << 8) | column;
    auto it = cells_.find(key);
    if (it != cells_.end()) {
      // An id whose interface Qt no longer knows falls through and is replaced below.
      if (QAccessibleInterface* cell = QAccessible::accessibleInterface(it->second))
        return cell;
    }
    auto* cell = new CellAccessible(const_cast<TableAccessible*>(this), list_, row, column);
    cells_[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }

  // Called before a reader's request: cells past the bound, or of rows and columns that
  // went, go (a reader holding one of them finds it gone and asks again).
  void Trim() const {
    const int rows = rowCount();
    const int cols = columnCount();
    // Added rows leave the existing positions valid, so only a shrinking row count drops cells. A
    // changed column count does too, and since the counts start at -1 the first call merely clears
    // an empty map.
    if (cells_.size() > kMaxCells || rows < rows_seen_ || cols != cols_seen_)
      DropCells();
    rows_seen_ = rows;
    cols_seen_ = cols;
  }
  // Each pointer Cell() returned earlier is dead after this, so no caller may keep one across a
  // Trim().
  void DropCells() const {
    for (const auto& [key, id] : cells_)
      QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }
  std::size_t CellsKept() const { return cells_.size(); }

 private:
  // Follows the course of a mouse click: change the selection, send the item changes, scroll the
  // row into view, then send NM_CLICK.
  void ClickRow(int row, bool ctrl) {
    ListState* s = ListOf(list_);
    if (s == nullptr)
      return;
    ListSendItemChanges(list_, s->sel.Click(row, ctrl, false));
    ListEnsureVisible(list_, row, true);
    // Measured after the scrolling, so the reported point lies where the row is now: one pixel
    // inside the label, for example (5, 41) for a label at (4, 40).
    RECT r{};
    ListSubItemRect(list_, row, 0, LVIR_LABEL, &r);
    NMITEMACTIVATE nm;
    nm.iItem = row;
    nm.iSubItem = 0;
    nm.ptAction = POINT{r.left + 1, r.top + 1};
    nm.uKeyFlags = ctrl ? LVKF_CONTROL : 0;
    ListNotify(list_, NM_CLICK, &nm.hdr);
  }

  HWND list_;
  // Mutable because readers ask through const methods, which still have to create and drop cells.
  mutable std::unordered_map<long long, QAccessible::Id> cells_;
  mutable int rows_seen_ = -1;
  mutable int cols_seen_ = -1;
};

QAccessibleInterface* CellAccessible::parent() const {
  return table();
}
// table_ is returned only while the list has a live table, since a reader can hold a cell longer
// than the table exists.
QAccessibleInterface* CellAccessible::table() const {
  return Tables().count(list_) != 0 ? table_ : nullptr;
}
QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
  if (row_ < 0 || Tables().count(list_) == 0)
    return {};
  // Cell() is called without Trim() on purpose: trimming could delete the very cell that is
  // answering.
  return {table_->Cell(-1, column_)};
}

}  // namespace

// The widget must be a WindowWidget, as the cast is not checked.
QAccessibleInterface* CreateTableInterface(QWidget* widget) {
  return new TableAccessible(static_cast<WindowWidget*>(widget));
}

// Does nothing until a reader has caused a table to be made. When rows have gone, the cells are
// released now rather than at the reader's next request.
void AccessibleListRowsChanged(HWND list) {
  auto it = Tables().find(list);
  if (it != Tables().end())
    it->second->Trim();
}

void AccessibleListSelectionChanged(HWND list) {
  if (!QAccessible::isActive())
    return;
  QWidget* w = WidgetOf(list);
  if (w == nullptr)
    return;
  // Tells readers that the selection inside the list changed, without naming rows; they ask
  // selectedRows() for the details.
  QAccessibleEvent e(w, QAccessible::SelectionWithin);
  QAccessible::updateAccessibility(&e);
  // While the list has the focus, its focused row is what a reader speaks: the row's first
  // cell takes the focus as a cell of Qt's own views does.
  auto it = Tables().find(list);
  // Looked up after the event is sent, because sending it can lead Qt to create the table's
  // interface.
  ListState* s = ListOf(list);
  if (it == Tables().end() || s == nullptr || FocusedWindow() != list || s->sel.Focus() < 0 ||
      ColumnCount(list) == 0)
    return;
  // Trimmed before the cell is fetched, so the interface handed to the event is not dropped under
  // it. Column 0 is the first one displayed, whichever header item that is.
  it->second->Trim();
  QAccessibleEvent focus(it->second->Cell(s->sel.Focus(), 0), QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

// Zero for a list that has no table interface yet, and asking does not create one.
std::size_t AccessibleCellsKept(HWND list) {
  auto it = Tables().find(list);
  return it != Tables().end() ? it->second->CellsKept() : 0;
}

}  // namespace win::detail
