// The whole flow by keyboard alone on the main window with its real children, offscreen, with
// real key events: Tab and Shift+Tab reach the header and the list, the keys pick a camera,
// Shift+F10 and the menu key open the row menu at the focused row, the header's keys sort and
// open the column menu, the form's fields take typing, Enter on "Set" answers in the message
// box that Enter or Escape closes, and Space on "Cancel" lets the camera go. Every step shows
// a focus mark, read back from the rendered pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/windows/device_view_dlg.h"
#include "app/windows/kpx_device_list_view.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/menu.h"
#include "platform/ui/win_api.h"
#include "program/dodudir_dlg.h"
#include "res/skin/palette.h"
#include "settings/windows/ipv4_form_ids.h"
#include "settings/windows/network_setting_dlg.h"
#include "tests/support/camera_fixture.h"
#include "tests/support/window/main_window_fixture.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/app_message_box.h"
#include "ui/msg_dlg.h"

namespace {

using namespace win;
using lorvane::test::ProcessEvents;
namespace form = lorvane::settings::form;

using lorvane::test::FakeSearch;

// Where a key goes on the desktop: the open menu, else the focused widget.
QWidget* KeyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget())
    return popup;
  return QApplication::focusWidget();
}

void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
  QWidget* target = KeyTarget();
  ASSERT_NE(nullptr, target) << "no widget has the keyboard";
  QTest::keyClick(target, key, mods);
  ProcessEvents(20);
}

// The pixels that differ between two pictures of the same window lie on one rectangle's
// edges: a focus ring drawn and nothing else changed. The ring's rectangle in `ring`.
::testing::AssertionResult OnlyARingDiffers(const QImage& with, const QImage& without,
                                            QRect* ring = nullptr) {
  if (with.size() != without.size())
    return ::testing::AssertionFailure() << "the pictures differ in size";
  QRect box;
  std::vector<QPoint> diff;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (lorvane::test::Opaque(with.pixel(x, y)) != lorvane::test::Opaque(without.pixel(x, y))) {
        diff.emplace_back(x, y);
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  if (diff.size() < 8)
    return ::testing::AssertionFailure() << "no focus mark: " << diff.size() << " pixels differ";
  for (const QPoint& p : diff) {
    if (p.x() != box.left() && p.x() != box.right() && p.y() != box.top() && p.y() != box.bottom())
      return ::testing::AssertionFailure()
             << "pixel (" << p.x() << ", " << p.y() << ") inside the ring " << box.x() << ","
             << box.y() << " " << box.width() << "x" << box.height() << " differs too";
  }
  if (ring != nullptr)
    *ring = box;
  return ::testing::AssertionSuccess();
}

// The column menu steps switch a column off and on, which the list writes to config.ini beside
// the test program; the other window tests of this folder read that file, so each test puts it
// back as it found it.
class ColumnFileKeeper {
 public:
  ColumnFileKeeper()
      : path_(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "config.ini") {
    std::ifstream in(path_, std::ios::binary);
    if (in)
      saved_ = std::string(std::istreambuf_iterator<char>(in), {});
  }
  ~ColumnFileKeeper() {
    std::error_code ignored;
    if (!saved_) {
      std::filesystem::remove(path_, ignored);
      return;
    }
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << *saved_;
  }

 private:
  std::filesystem::path path_;
  std::optional<std::string> saved_;
};

class KeyboardFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keeper_ = std::make_unique<ColumnFileKeeper>();
    dlg_ = lorvane::test::OpenMainWindow({&FakeSearch::Start, &FakeSearch::Stop});
    auto* settings =
        dynamic_cast<CNetworkSettingDlg*>(Window::FromHandle(dlg_->GetSettingsWindow()));
    ASSERT_NE(nullptr, settings);
    // No echo and no datagram leaves the test: the probe and the setting are stand-ins.
    settings->GetOperation().SetPingProbe([](const std::string&) { return false; });
    settings->GetOperation().SetSetNetworkFunction(
        [this](const unsi_address*, const unsi_network_setting* s) {
          requests_.push_back(*s);
          return 0;
        });
    box_ = std::make_unique<CMsgDlg>(dlg_->m_hWnd);
    lorvane::ui::SetAppMessageBox(box_.get());
    QApplication::setActiveWindow(WidgetOf(dlg_->m_hWnd));
    ProcessEvents(20);
  }
  void TearDown() override {
    lorvane::ui::SetAppMessageBox(nullptr);
    dlg_.reset();
    box_.reset();
    keeper_.reset();
  }

  void FindCameras(int count) { lorvane::test::ReportCameras(*dlg_, count); }

  CKPXDeviceListView& List() { return dlg_->GetDevicePanel().GetList(); }
  HWND Header() { return ListView_GetHeader(List().m_hWnd); }
  HWND Form() {
    HWND child = nullptr;
    GetChildren(dlg_->GetSettingsWindow(), &child, 1);
    return child;
  }
  HWND Item(int id) { return GetDlgItem(Form(), id); }
  std::string FormAddress() { return GetDlgItemText(Form(), form::kIpAddressEdit); }
  std::string RowAddress(int row) {
    return List().GetRows()[static_cast<std::size_t>(row)]->GetAddressText();
  }
  int FocusedRow() { return ListView_GetNextItem(List().m_hWnd, -1, LVNI_FOCUSED); }
  std::vector<int> SelectedRows() {
    std::vector<int> rows;
    for (int i = ListView_GetNextItem(List().m_hWnd, -1, LVNI_SELECTED); i >= 0;
         i = ListView_GetNextItem(List().m_hWnd, i, LVNI_SELECTED))
      rows.push_back(i);
    return rows;
  }
  // Tab (or Shift+Tab) until the focus is on target; false after a whole round without it.
  bool TabTo(HWND target, bool back = false) {
    for (int i = 0; i < 40 && GetFocus() != target; ++i)
      Press(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return GetFocus() == target;
  }

  // The control pictured with the keyboard's focus on it and on `elsewhere`.
  ::testing::AssertionResult FocusRing(HWND control, HWND elsewhere, QRect* ring = nullptr) {
    SetFocus(control);
    ProcessEvents(20);
    const QImage with = RenderWindow(control);
    SetFocus(elsewhere);
    ProcessEvents(20);
    const QImage without = RenderWindow(control);
    SetFocus(control);
    ProcessEvents(20);
    return OnlyARingDiffers(with, without, ring);
  }
  // A camera picked by the keys alone: Tab into the list, then Down `row` times.
  void PickByKeys(int row) {
    ASSERT_TRUE(TabTo(List().m_hWnd));
    Press(Qt::Key_Home);
    for (int i = 0; i < row; ++i)
      Press(Qt::Key_Down);
    ASSERT_EQ(std::vector<int>{row}, SelectedRows());
    ASSERT_EQ(RowAddress(row), FormAddress());
  }
  // Runs `steps` while a menu or the message box opened by the key runs its own loop.
  void PressOpening(Qt::Key key, Qt::KeyboardModifiers mods, std::function<void()> steps) {
    bool ran = false;
    QTimer::singleShot(100, [&] {
      ran = true;
      steps();
    });
    Press(key, mods);
    ProcessEvents(30);
    EXPECT_TRUE(ran) << "the key opened nothing that waited";
  }

  std::unique_ptr<ColumnFileKeeper> keeper_;
  std::unique_ptr<CDODudirDlg> dlg_;
  std::unique_ptr<CMsgDlg> box_;
  std::vector<unsi_network_setting> requests_;
};

TEST_F(KeyboardFlowTest, TabAndShiftTabCycleThroughTheHeaderTheListAndTheForm) {
  FindCameras(5);
  // Without a camera the form's address, DNS and port fields are off; every usable control in
  // the window's order, the header just before the rows.
  const std::vector<HWND> expected{Header(),
                                   List().m_hWnd,
                                   Item(form::kDhcpRadio),
                                   Item(form::kDnsAutoRadio),
                                   Item(form::kPort80Radio),
                                   Item(form::kPortCustomRadio),
                                   Item(form::kAdminNameEdit),
                                   Item(form::kAdminPasswordEdit),
                                   Item(form::kSetButton),
                                   Item(form::kCancelButton)};
  ASSERT_TRUE(TabTo(Header()));
  for (std::size_t round = 0; round < 2 * expected.size(); ++round) {
    EXPECT_EQ(expected[round % expected.size()], GetFocus())
        << "Tab step " << round << ": " << GetClassName(GetFocus()) << " "
        << GetDlgCtrlID(GetFocus());
    Press(Qt::Key_Tab);
  }
  for (std::size_t round = 0; round < 2 * expected.size(); ++round) {
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    const std::size_t at = (2 * expected.size() - 1 - round) % expected.size();
    EXPECT_EQ(expected[at], GetFocus()) << "Shift+Tab step " << round;
  }

  // With a fixed-address camera in the form its fields are reached as well.
  PickByKeys(0);
  std::vector<int> reached;
  for (int i = 0; i < 30; ++i) {
    Press(Qt::Key_Tab);
    reached.push_back(GetDlgCtrlID(GetFocus()));
  }
  for (int id :
       {form::kFixedIpRadio, form::kIpAddressEdit, form::kSubnetMaskEdit, form::kGatewayEdit,
        form::kPingCheck, form::kDnsManualRadio, form::kPrimaryDnsEdit, form::kSecondaryDnsEdit}) {
    EXPECT_NE(reached.end(), std::find(reached.begin(), reached.end(), id))
        << "Tab never reached control " << id;
  }
}

TEST_F(KeyboardFlowTest, TheKeysMoveAndPickACameraWithTheFocusedRowMarked) {
  FindCameras(5);
  ASSERT_TRUE(TabTo(List().m_hWnd));
  // Coming in, the keys stand on the top row; nothing is picked by that alone.
  EXPECT_EQ(0, FocusedRow());
  EXPECT_TRUE(SelectedRows().empty());
  EXPECT_EQ("", FormAddress());
  QRect ring;
  ASSERT_TRUE(FocusRing(List().m_hWnd, Item(form::kSetButton), &ring));
  RECT row0{};
  ListView_GetItemRect(List().m_hWnd, 0, &row0, LVIR_BOUNDS);
  RECT frame{};
  GetWindowRect(List().m_hWnd, &frame);
  POINT origin{0, 0};
  ClientToScreen(List().m_hWnd, &origin);
  const QPoint client(origin.x - frame.left, origin.y - frame.top);
  // The row is wider than the list: its ring runs from its left end to the list's edge.
  const QRect row_rect = QRect(row0.left, row0.top, row0.Width(), row0.Height()).translated(client);
  EXPECT_EQ(row_rect.topLeft(), ring.topLeft()) << "the focus rectangle is the top row's";
  EXPECT_EQ(row_rect.height(), ring.height());
  EXPECT_LE(ring.right(), row_rect.right());
  EXPECT_GT(ring.width(), row_rect.width() / 2);
  lorvane::test::SaveSnapshot("keyboard_list_focus_on_top_row", RenderWindow(dlg_->m_hWnd));

  Press(Qt::Key_Down);
  EXPECT_EQ(std::vector<int>{1}, SelectedRows());
  EXPECT_EQ(RowAddress(1), FormAddress());
  Press(Qt::Key_End);
  EXPECT_EQ(std::vector<int>{4}, SelectedRows());
  EXPECT_EQ(RowAddress(4), FormAddress());
  Press(Qt::Key_Home);
  EXPECT_EQ(std::vector<int>{0}, SelectedRows());
  EXPECT_EQ(RowAddress(0), FormAddress());
  // Ctrl moves the keys alone; Space picks the row they stand on.
  Press(Qt::Key_Down, Qt::ControlModifier);
  Press(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(2, FocusedRow());
  EXPECT_EQ(std::vector<int>{0}, SelectedRows());
  Press(Qt::Key_Space);
  EXPECT_EQ(std::vector<int>{2}, SelectedRows());
  EXPECT_EQ(RowAddress(2), FormAddress());
  EXPECT_EQ("1 entries selected", dlg_->GetStatusBar().GetPaneText(0));
  lorvane::test::SaveSnapshot("keyboard_list_camera_picked", RenderWindow(dlg_->m_hWnd));

  // Only the control with the keyboard shows a mark: the row's goes when the list loses it.
  Press(Qt::Key_Tab);
  const QImage away = RenderWindow(List().m_hWnd);
  RECT row2{};
  ListView_GetItemRect(List().m_hWnd, 2, &row2, LVIR_BOUNDS);
  const QRgb ground =
      lorvane::test::Opaque(away.pixel(client.x() + row2.left + 1, client.y() + row2.top + 1));
  for (int x = row2.left; x < row2.left + 30; ++x) {
    ASSERT_EQ(ground, lorvane::test::Opaque(away.pixel(client.x() + x, client.y() + row2.top)))
        << "a focus mark is left on the row at x " << x;
  }
}

TEST_F(KeyboardFlowTest, ShiftF10AndTheMenuKeyOpenTheRowMenuAtTheFocusedRow) {
  FindCameras(5);
  PickByKeys(2);
  QApplication::clipboard()->setText("before");
  RECT row{};
  ListView_GetItemRect(List().m_hWnd, 2, &row, LVIR_BOUNDS);
  POINT below{row.left, row.bottom};
  ClientToScreen(List().m_hWnd, &below);
  // Shift+F10: at the row, Down twice to "Copy", Enter.
  PressOpening(Qt::Key_F10, Qt::ShiftModifier, [&] {
    const HWND menu = GetTrackedMenuWindow();
    ASSERT_NE(nullptr, menu) << "no menu";
    RECT r{};
    GetWindowRect(menu, &r);
    EXPECT_GE(r.top, below.y - 2) << "the menu opens below the focused row";
    EXPECT_LE(r.top, below.y + 4);
    EXPECT_GE(r.left, below.x);
    EXPECT_LE(r.left, below.x + 40);
    lorvane::test::SaveSnapshot("keyboard_row_menu", RenderWindow(menu));
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
  });
  ProcessEvents(50);
  EXPECT_EQ(nullptr, GetTrackedMenuWindow());
  const std::string copied = QApplication::clipboard()->text().toStdString();
  EXPECT_EQ(0u, copied.find(RowAddress(2))) << "copied: " << copied;

  // The menu key: Escape closes the menu and nothing is done.
  QApplication::clipboard()->setText("before");
  PressOpening(Qt::Key_Menu, {}, [&] {
    ASSERT_NE(nullptr, GetTrackedMenuWindow()) << "no menu";
    Press(Qt::Key_Down);
    Press(Qt::Key_Escape);
  });
  EXPECT_EQ(nullptr, GetTrackedMenuWindow());
  EXPECT_EQ("before", QApplication::clipboard()->text().toStdString());
  EXPECT_EQ(List().m_hWnd, GetFocus()) << "the keys are back on the list";

  // With nothing picked, the row the keys stand on becomes the menu's row.
  Press(Qt::Key_Space, Qt::ControlModifier);  // unpicks row 2
  ASSERT_TRUE(SelectedRows().empty());
  PressOpening(Qt::Key_F10, Qt::ShiftModifier, [&] {
    ASSERT_NE(nullptr, GetTrackedMenuWindow()) << "no menu";
    Press(Qt::Key_Escape);
  });
  EXPECT_EQ(std::vector<int>{2}, SelectedRows());
  EXPECT_EQ(RowAddress(2), FormAddress());
}

TEST_F(KeyboardFlowTest, TheHeadersKeysSortAndOpenTheColumnMenu) {
  FindCameras(5);
  ASSERT_TRUE(TabTo(List().m_hWnd));
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(Header(), GetFocus()) << "Shift+Tab from the rows reaches the header";
  EXPECT_EQ(0, Header_GetFocusedItem(Header()));
  QRect ring;
  ASSERT_TRUE(FocusRing(Header(), List().m_hWnd, &ring));
  RECT item0{};
  Header_GetItemRect(Header(), 0, &item0);
  EXPECT_TRUE(QRect(item0.left, item0.top, item0.Width(), item0.Height()).contains(ring))
      << "the mark is inside the first item";
  lorvane::test::SaveSnapshot("keyboard_header_focus", RenderWindow(dlg_->m_hWnd));

  // Right moves to the next item shown; Space sorts by it (a click); Enter again flips it.
  Press(Qt::Key_Right);
  EXPECT_EQ(1, Header_GetFocusedItem(Header()));
  const std::string title = List().GetColumnRecords()[1].title;
  Press(Qt::Key_Space);
  EXPECT_EQ(title, List().GetModel().GetSortTitle());
  EXPECT_TRUE(List().GetModel().IsAscending());
  Press(Qt::Key_Return);
  EXPECT_FALSE(List().GetModel().IsAscending()) << "Enter sorts the other way";
  EXPECT_EQ(Header(), GetFocus());

  // Shift+F10: the column menu below the item; Down reaches "MAC address" (the first item
  // is always shown and cannot be chosen), Enter switches that column; the menu key and
  // Enter switch it back.
  const int shown = List().GetShownCount();
  bool mac_shown = false;
  for (int i = 0; i < shown; ++i)
    mac_shown =
        mac_shown || List().GetColumnRecords()[static_cast<std::size_t>(i)].title == "MAC address";
  RECT item1{};
  Header_GetItemRect(Header(), 1, &item1);
  POINT below{item1.left, item1.bottom};
  ClientToScreen(Header(), &below);
  PressOpening(Qt::Key_F10, Qt::ShiftModifier, [&] {
    const HWND menu = GetTrackedMenuWindow();
    ASSERT_NE(nullptr, menu) << "no column menu";
    RECT r{};
    GetWindowRect(menu, &r);
    EXPECT_NEAR(below.x, r.left, 4);
    EXPECT_NEAR(below.y, r.top, 4);
    lorvane::test::SaveSnapshot("keyboard_column_menu", RenderWindow(menu));
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
  });
  EXPECT_EQ(shown + (mac_shown ? -1 : 1), List().GetShownCount()) << "MAC address switched";
  EXPECT_EQ(Header(), GetFocus()) << "the keys are back on the header";
  EXPECT_LE(0, Header_GetFocusedItem(Header())) << "the header's mark stays on an item";
  PressOpening(Qt::Key_Menu, {}, [&] {
    ASSERT_NE(nullptr, GetTrackedMenuWindow()) << "no column menu";
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
  });
  EXPECT_EQ(shown, List().GetShownCount()) << "MAC address switched back";
  PressOpening(Qt::Key_Menu, {}, [&] { Press(Qt::Key_Escape); });
  EXPECT_EQ(shown, List().GetShownCount());
}

TEST_F(KeyboardFlowTest, SetAnswersInTheMessageBoxThatEnterOrEscapeCloses) {
  FindCameras(5);
  PickByKeys(3);
  ASSERT_TRUE(TabTo(Item(form::kAdminNameEdit)));
  QTest::keyClicks(KeyTarget(), "admin");
  Press(Qt::Key_Tab);
  ASSERT_EQ(Item(form::kAdminPasswordEdit), GetFocus());
  QTest::keyClicks(KeyTarget(), "secret");
  Press(Qt::Key_Tab);
  ASSERT_EQ(Item(form::kSetButton), GetFocus()) << "Tab from the password reaches Set";
  EXPECT_TRUE(FocusRing(Item(form::kSetButton), Item(form::kCancelButton)));
  lorvane::test::SaveSnapshot("keyboard_set_focused", RenderWindow(dlg_->m_hWnd));

  // Enter presses Set; the box's OK has the keyboard and its mark; Enter closes the box.
  std::string text;
  PressOpening(Qt::Key_Return, {}, [&] {
    const HWND box = box_->m_hWnd;
    ASSERT_TRUE(box != nullptr && IsWindowVisible(box)) << "no message box";
    text = GetDlgItemText(box, 1100);
    const HWND ok = GetDlgItem(box, 1);
    EXPECT_EQ(ok, GetFocus()) << "the box's OK has the keyboard";
    EXPECT_TRUE(FocusRing(ok, box));
    lorvane::test::SaveSnapshot("keyboard_message_box", RenderWindow(box));
    Press(Qt::Key_Return);
  });
  EXPECT_EQ("Setting is OK.", text);
  EXPECT_EQ(nullptr, box_->m_hWnd) << "Enter closed the box";
  ASSERT_EQ(1u, requests_.size());
  char mac[18];
  const std::uint8_t* m = requests_[0].mac;
  std::snprintf(mac, sizeof mac, "%02x-%02x-%02x-%02x-%02x-%02x", m[0], m[1], m[2], m[3], m[4],
                m[5]);
  EXPECT_EQ(List().GetRows()[3]->GetMacText(), std::string(mac)) << "the picked camera's";
  EXPECT_EQ("admin", std::string(requests_[0].user));
  EXPECT_EQ(Item(form::kSetButton), GetFocus()) << "the keys are back on Set";

  // Space presses Set as well; Escape closes the box.
  text.clear();
  PressOpening(Qt::Key_Space, {}, [&] {
    ASSERT_NE(nullptr, box_->m_hWnd) << "no message box";
    text = GetDlgItemText(box_->m_hWnd, 1100);
    Press(Qt::Key_Escape);
  });
  EXPECT_EQ("Setting is OK.", text);
  EXPECT_EQ(nullptr, box_->m_hWnd) << "Escape closed the box";
  EXPECT_EQ(2u, requests_.size());

  // Cancel by Space lets the camera go: no row picked, the form empty.
  Press(Qt::Key_Tab);
  ASSERT_EQ(Item(form::kCancelButton), GetFocus());
  Press(Qt::Key_Space);
  EXPECT_TRUE(SelectedRows().empty());
  EXPECT_EQ("", FormAddress());
}

TEST_F(KeyboardFlowTest, RadioButtonsShowTheirMarkAndSpaceChoosesThem) {
  FindCameras(5);
  PickByKeys(0);  // a fixed-address camera: both address radios usable
  ASSERT_TRUE(TabTo(Item(form::kDhcpRadio)));
  EXPECT_TRUE(FocusRing(Item(form::kDhcpRadio), Item(form::kSetButton)));
  Press(Qt::Key_Space);
  EXPECT_EQ(BST_CHECKED, SendMessage(Item(form::kDhcpRadio), BM_GETCHECK, 0, 0));
  EXPECT_EQ(BST_UNCHECKED, SendMessage(Item(form::kFixedIpRadio), BM_GETCHECK, 0, 0));
  Press(Qt::Key_Tab);
  ASSERT_EQ(Item(form::kFixedIpRadio), GetFocus());
  Press(Qt::Key_Space);
  EXPECT_EQ(BST_CHECKED, SendMessage(Item(form::kFixedIpRadio), BM_GETCHECK, 0, 0));
  EXPECT_EQ(BST_UNCHECKED, SendMessage(Item(form::kDhcpRadio), BM_GETCHECK, 0, 0));
}

}  // namespace
