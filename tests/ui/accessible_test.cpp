// What Qt's accessibility (and so AT-SPI) reads from our windows, offscreen: roles from class
// and style (a skinned radio button stays a radio button), names from labels, check states,
// presses that reach the parent as clicks, password text that never shows, typing that the
// program sees as EN_CHANGE, the list as a table in display order with its sort mark, a
// selection that behaves as a click, and a full read that keeps only a bounded set of cells.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/commctrl.h"
#include "platform/ui/detail/accessible.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;
using lorvane::test::ProcessEvents;

QAccessibleInterface* Of(HWND h) {
  return detail::InterfaceOfWindow(h);
}

QString CellText(QAccessibleTableInterface* t, int row, int column) {
  QAccessibleInterface* cell = t->cellAt(row, column);
  return cell != nullptr ? cell->text(QAccessible::Name) : QStringLiteral("(none)");
}

// The column header of a cell, null when there is none.
QAccessibleInterface* HeaderOf(QAccessibleInterface* cell) {
  QAccessibleTableCellInterface* c = cell != nullptr ? cell->tableCellInterface() : nullptr;
  return c != nullptr ? c->columnHeaderCells().value(0) : nullptr;
}

// The parent: records commands and list clicks, answers cell texts "r<row>c<sub>".
class Host : public Window {
 public:
  std::vector<std::pair<int, int>> commands;  // (id, code)
  std::vector<int> clicks;                    // NM_CLICK rows

 protected:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMapOf<Host>(Window::GetMessageMap())
                                      .On(WM_COMMAND, &Host::OnCommand)
                                      .On(WM_NOTIFY, &Host::OnNotify)
                                      .Build();
    return &map;
  }

 private:
  LRESULT OnCommand(WPARAM wp, LPARAM) {
    commands.emplace_back(LOWORD(wp), HIWORD(wp));
    return 0;
  }
  LRESULT OnNotify(WPARAM, LPARAM lp) {
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (hdr->code == LVN_GETDISPINFO) {
      auto* di = reinterpret_cast<NMLVDISPINFO*>(lp);
      std::snprintf(di->item.pszText, static_cast<std::size_t>(di->item.cchTextMax), "r%dc%d",
                    di->item.iItem, di->item.iSubItem);
    } else if (hdr->code == NM_CLICK) {
      clicks.push_back(reinterpret_cast<NMITEMACTIVATE*>(lp)->iItem);
    }
    return 0;
  }
};

class AccessibleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(lorvane::test::OpenPopup(host, 600, 400)); }
  void TearDown() override { host.DestroyWindow(); }
  HWND Child(const char* cls, const char* text, DWORD style, int id, int y) {
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, y, 200, 20, host.m_hWnd,
                          static_cast<UINT_PTR>(id));
  }
  Host host;
};

TEST_F(AccessibleTest, ControlsSayWhatTheyAreAndPressAsClicks) {
  const HWND label = Child("STATIC", "IP address", SS_LEFT, 1007, 10);
  const HWND edit = Child("EDIT", "", WS_TABSTOP, 1029, 30);
  const HWND radio = Child("BUTTON", "Use the following IP address", BS_RADIOBUTTON, 1036, 60);
  const HWND disabled = Child("BUTTON", "Set", BS_PUSHBUTTON | WS_DISABLED, 1025, 90);
  // A skinned radio button: its class makes it owner-drawn and keeps the check state itself.
  SendMessage(radio, BM_SETSTYLE, BS_OWNERDRAW, FALSE);
  SendMessage(radio, BM_SETCHECK, BST_CHECKED, 0);
  ShowWindow(host.m_hWnd, SW_SHOW);
  ProcessEvents();

  EXPECT_EQ(QAccessible::StaticText, Of(label)->role());
  EXPECT_EQ(QAccessible::EditableText, Of(edit)->role());
  EXPECT_EQ("IP address", Of(edit)->text(QAccessible::Name));
  EXPECT_EQ(QAccessible::RadioButton, Of(radio)->role());
  EXPECT_TRUE(Of(radio)->state().checked);
  EXPECT_TRUE(Of(disabled)->state().disabled);
  // The host's tree holds them in creation order.
  QAccessibleInterface* top = Of(host.m_hWnd);
  ASSERT_NE(nullptr, top);
  std::vector<QAccessibleInterface*> kids;
  for (int i = 0; i < top->childCount(); ++i)
    kids.push_back(top->child(i));
  ASSERT_EQ(4u, kids.size());
  EXPECT_EQ(Of(edit), kids[1]);
  EXPECT_EQ(top, Of(edit)->parent());

  // A press is the button's click, after the reader's request has returned.
  Of(radio)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  Of(disabled)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(host.commands.empty());
  ProcessEvents(50);
  ASSERT_EQ(1u, host.commands.size());
  EXPECT_EQ(std::make_pair(1036, static_cast<int>(BN_CLICKED)), host.commands[0]);
}

TEST_F(AccessibleTest, TypedTextReachesTheProgramAndPasswordsNeverShow) {
  Child("STATIC", "Administrator password", SS_LEFT, 1041, 10);
  const HWND password = Child("EDIT", "", WS_TABSTOP | ES_PASSWORD, 1043, 30);
  ShowWindow(host.m_hWnd, SW_SHOW);
  ProcessEvents();
  QAccessibleInterface* p = Of(password);
  ASSERT_NE(nullptr, p->editableTextInterface());
  EXPECT_TRUE(p->state().passwordEdit);
  p->editableTextInterface()->insertText(0, "Secret42");
  EXPECT_EQ("Secret42", GetWindowText(password));
  EXPECT_FALSE(host.commands.empty());
  EXPECT_EQ(static_cast<int>(EN_CHANGE), host.commands.back().second);
  EXPECT_EQ(QString(8, QChar(0x2022)), p->textInterface()->text(0, 8));
  EXPECT_EQ(QString(8, QChar(0x2022)), p->text(QAccessible::Value));
  EXPECT_EQ("Administrator password", p->text(QAccessible::Name));
  // The edit's limit holds for a reader as for typing.
  SendMessage(password, EM_LIMITTEXT, 10, 0);
  p->editableTextInterface()->insertText(8, "xyz");
  EXPECT_EQ("Secret42", GetWindowText(password));
}

TEST_F(AccessibleTest, AnOpenMenuListsItsItemsAndChoosesByPress) {
  ShowWindow(host.m_hWnd, SW_SHOW);
  ProcessEvents();
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 32772, "Open Home Page (&O)");
  // An owner-drawn item: the menu keeps no text; its data tells readers.
  const std::string copy = "Copy (&C) \tCtrl+C";
  MSAAMENUINFO info;
  info.dwMSAASignature = MSAA_MENU_SIG;
  info.cchWText = static_cast<DWORD>(copy.size());
  info.pszWText = copy.c_str();
  AppendMenu(menu, MF_OWNERDRAW, 32773, reinterpret_cast<const char*>(&info));
  AppendMenu(menu, MF_STRING | MF_CHECKED, 32778, "MAC address");
  AppendMenu(menu, MF_STRING | MF_GRAYED | MF_CHECKED, 32777, "Device address(IPv4)");
  std::vector<std::string> seen;
  QTimer::singleShot(50, [&] {
    QAccessibleInterface* m = Of(GetTrackedMenuWindow());
    if (m == nullptr)
      return;
    seen.push_back(std::to_string(m->role() == QAccessible::PopupMenu));
    // The open menu is also reachable from the window it belongs to.
    QAccessibleInterface* top = Of(host.m_hWnd);
    seen.push_back(std::to_string(top != nullptr && top->child(top->childCount() - 1) == m));
    for (int i = 0; i < m->childCount(); ++i) {
      QAccessibleInterface* item = m->child(i);
      if (item == nullptr)
        continue;
      const QAccessible::State st = item->state();
      seen.push_back(item->text(QAccessible::Name).toStdString() + "|" +
                     item->text(QAccessible::Accelerator).toStdString() + "|" +
                     (st.checked ? "checked" : "") + (st.disabled ? "disabled" : ""));
    }
    QAccessibleInterface* mac = m->child(2);
    if (QAccessibleActionInterface* a = mac != nullptr ? mac->actionInterface() : nullptr)
      a->doAction(QAccessibleActionInterface::pressAction());
  });
  const BOOL chosen =
      TrackPopupMenuEx(menu, TPM_LEFTBUTTON | TPM_RETURNCMD, 60, 60, host.m_hWnd, nullptr);
  DestroyMenu(menu);
  const std::vector<std::string> expected = {"1",
                                             "1",
                                             "Open Home Page (O)||",
                                             "Copy (C)|Ctrl+C|",
                                             "MAC address||checked",
                                             "Device address(IPv4)||checkeddisabled"};
  EXPECT_EQ(expected, seen);
  EXPECT_EQ(32778, chosen);
}

// A list of 2,000 rows by three columns, the last dragged to the front and sorted descending.
class AccessibleTableTest : public AccessibleTest {
 protected:
  void SetUp() override {
    AccessibleTest::SetUp();
    list = CreateWindowEx(0, WC_LISTVIEW, "",
                          WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0,
                          0, 580, 380, host.m_hWnd, 201);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    const char* titles[] = {"Address", "MAC", "Model"};
    for (int i = 0; i < 3; ++i) {
      LVCOLUMN col;
      col.mask = LVCF_TEXT | LVCF_WIDTH;
      col.cx = 150;
      col.pszText = const_cast<char*>(titles[i]);
      ListView_InsertColumn(list, i, &col);
    }
    ListView_SetItemCount(list, kRows);
    const int order[] = {2, 0, 1};
    ListView_SetColumnOrderArray(list, 3, order);
    HDITEM mark;
    mark.mask = HDI_FORMAT | HDI_IMAGE;
    mark.fmt = HDF_STRING | HDF_IMAGE;
    mark.iImage = 1;
    Header_SetItem(ListView_GetHeader(list), 2, &mark);
    ShowWindow(host.m_hWnd, SW_SHOW);
    ProcessEvents();
    table = Of(list);
    ASSERT_NE(nullptr, table);
    ASSERT_NE(nullptr, table->tableInterface());
  }
  static constexpr int kRows = 2000;  // 6,000 cells: more than the table keeps
  HWND list = nullptr;
  QAccessibleInterface* table = nullptr;
};

TEST_F(AccessibleTableTest, ColumnsInDisplayOrderCellsWithTheirTexts) {
  QAccessibleTableInterface* t = table->tableInterface();
  ASSERT_NE(nullptr, t);
  EXPECT_EQ(QAccessible::Table, table->role());
  EXPECT_EQ(kRows, t->rowCount());
  ASSERT_EQ(3, t->columnCount());
  EXPECT_EQ("Model", t->columnDescription(0));
  EXPECT_EQ("Address", t->columnDescription(1));
  QAccessibleInterface* header = HeaderOf(t->cellAt(0, 0));
  ASSERT_NE(nullptr, header);
  EXPECT_EQ(QAccessible::ColumnHeader, header->role());
  EXPECT_EQ("Model", header->text(QAccessible::Name));
  EXPECT_EQ("sorted descending", header->text(QAccessible::Description));
  QAccessibleInterface* unsorted = HeaderOf(t->cellAt(0, 1));
  ASSERT_NE(nullptr, unsorted);
  EXPECT_EQ("", unsorted->text(QAccessible::Description));
  EXPECT_EQ("r7c2", CellText(t, 7, 0));
  EXPECT_EQ("r1999c1", CellText(t, 1999, 2));
  EXPECT_EQ(nullptr, t->cellAt(kRows, 0));
  // A hidden column is absent; the others keep their display order.
  ListView_DeleteColumn(list, 1);
  ASSERT_EQ(2, t->columnCount());
  EXPECT_EQ("Model", t->columnDescription(0));
  EXPECT_EQ("Address", t->columnDescription(1));
  EXPECT_EQ("r7c0", CellText(t, 7, 1));
}

TEST_F(AccessibleTableTest, SelectingARowIsAClick) {
  QAccessibleTableInterface* t = table->tableInterface();
  ASSERT_NE(nullptr, t);
  EXPECT_TRUE(t->selectRow(42));
  EXPECT_EQ(QList<int>{42}, t->selectedRows());
  EXPECT_EQ(std::vector<int>{42}, host.clicks);
  QAccessibleInterface* cell = t->cellAt(42, 1);
  ASSERT_NE(nullptr, cell);
  EXPECT_TRUE(cell->state().selected);
  EXPECT_TRUE(t->selectRow(7));  // added as a Ctrl click adds
  EXPECT_EQ((QList<int>{7, 42}), t->selectedRows());
  EXPECT_TRUE(t->unselectRow(42));
  EXPECT_EQ(QList<int>{7}, t->selectedRows());
  EXPECT_EQ((std::vector<int>{42, 7, 42}), host.clicks);
}

TEST_F(AccessibleTableTest, AFullReadKeepsABoundedSetOfCells) {
  QAccessibleTableInterface* t = table->tableInterface();
  ASSERT_NE(nullptr, t);
  long long chars = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < 3; ++c)
      chars += CellText(t, r, c).size();
  }
  EXPECT_GT(chars, 3 * kRows * 4);
  EXPECT_LE(detail::AccessibleCellsKept(list), 1024u);
  // Through the children as well (header row first).
  EXPECT_EQ((kRows + 1) * 3, table->childCount());
  for (int i = 0; i < table->childCount(); ++i) {
    QAccessibleInterface* child = table->child(i);
    ASSERT_NE(nullptr, child);
    chars += child->text(QAccessible::Name).size();
  }
  EXPECT_LE(detail::AccessibleCellsKept(list), 1024u);
  QAccessibleInterface* first = table->child(0);
  ASSERT_NE(nullptr, first);
  EXPECT_EQ("Model", first->text(QAccessible::Name));
  EXPECT_EQ(3, table->indexOfChild(t->cellAt(0, 0)));
}

}  // namespace
