// The device list's columns on disk across restarts of the panel: defaults, hiding,
// dragging, the header's column menu, and the read and write failure messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/column_config.h"
#include "app/device_messages.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/menu.h"
#include "tests/support/camera_fixture.h"
#include "tests/support/scratch_files.h"
#include "tests/support/window/device_panel_fixture.h"
#include "tests/support/window/panel_host.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/app_message_box.h"
#include "ui/color_menu.h"
#include "ui/msg_dlg.h"
namespace lorvane::test {
namespace {

// The text of a painted cell: the cell cut to the box around its bright (text) pixels, so that
// the same text compares equal wherever in the cell it stands.
QImage TextOf(const QImage& cell) {
  QRect box;
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      if (qGreen(cell.pixel(x, y)) > 128)
        box |= QRect(x, y, 1, 1);
    }
  }
  return cell.copy(box);
}

// Each header item's cell text in `row` as painted (header index order); a cell that is not
// wholly inside the list's client area is an empty image.
std::vector<QImage> PaintedCells(win::HWND list, int row) {
  const QImage shot = win::RenderWindow(list);
  win::RECT window{};
  win::GetWindowRect(list, &window);
  win::POINT origin{0, 0};
  win::ClientToScreen(list, &origin);
  win::RECT client{};
  win::GetClientRect(list, &client);
  std::vector<QImage> cells;
  const int count = win::Header_GetItemCount(win::ListView_GetHeader(list));
  for (int item = 0; item < count; ++item) {
    win::RECT r{};
    win::ListView_GetSubItemRect(list, row, item, win::LVIR_LABEL, &r);
    if (r.left < 0 || r.right > client.right || r.Width() <= 0) {
      cells.emplace_back();
      continue;
    }
    cells.push_back(TextOf(shot.copy(QRect(r.left + origin.x - window.left,
                                           r.top + origin.y - window.top, r.Width(), r.Height()))));
  }
  return cells;
}

TEST_F(DevicePanelTest, WithoutAFileTheDefaultsAreWrittenSilently) {
  int boxes = 0;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (win::GetAncestorTop(win::GetFocus()) != host_->host().m_hWnd && win::GetFocus())
      ++boxes;
  });
  host_->OpenPanel();
  EXPECT_EQ((std::vector<std::string>{"Device address(IPv4)", "MAC address", "DHCP/Fixed IP(IPv4)",
                                      "HTTP Port No.", "Model", "Serial No.", "Version No."}),
            host_->HeaderTexts());
  const std::string file = read_file(host_->config_path());
  EXPECT_NE(std::string::npos, file.find("[ColumnTextOrder]"));
  EXPECT_NE(std::string::npos, file.find("IP address of NIC=0"));
  EXPECT_EQ(0, boxes);
}

TEST_F(DevicePanelTest, HiddenColumnsAndTheDraggedOrderSurviveARestart) {
  host_->OpenPanel();
  host_->list().SetColumnShown("Serial No.", false);
  host_->list().SetColumnShown("IP address of NIC", true);
  EXPECT_EQ(
      (std::vector<std::string>{"Device address(IPv4)", "MAC address", "DHCP/Fixed IP(IPv4)",
                                "HTTP Port No.", "Model", "Version No.", "IP address of NIC"}),
      host_->HeaderTexts());

  Found(Camera(1, 11, 8080));
  const std::vector<QImage> before = PaintedCells(host_->list().m_hWnd, 0);

  // Drag "Model" (item 4) in front of the first column with the mouse.
  QWidget* w = host_->HeaderWidget();
  const QPoint model = host_->HeaderPoint(4);
  QTest::mousePress(w, Qt::LeftButton, {}, model);
  for (int x = model.x(); x > 3; x -= 25)
    QTest::mouseMove(w, QPoint(x, model.y()));
  QTest::mouseMove(w, QPoint(3, model.y()));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(3, model.y()));
  ProcessEvents(50);

  // In the running list every painted cell still shows its own column's text under its own
  // header: each cell's text looks as it did before the drag, only elsewhere (a cell's text
  // asked by display position instead of column index would move the texts).
  const std::vector<QImage> after = PaintedCells(host_->list().m_hWnd, 0);
  ASSERT_EQ(before.size(), after.size());
  int compared = 0;
  for (std::size_t item = 0; item < before.size(); ++item) {
    if (before[item].isNull() || after[item].isNull())
      continue;
    EXPECT_TRUE(before[item] == after[item]) << "header item " << item;

    ++compared;
  }
  EXPECT_FALSE(after[4].isNull()) << "the dragged column is shown first";
  EXPECT_GE(compared, 4);

  host_->ClosePanel();
  host_->OpenPanel();
  const auto titles = host_->HeaderTexts();
  ASSERT_EQ(7u, titles.size());
  EXPECT_EQ("Model", titles[0]);
  EXPECT_EQ(std::string::npos, [&] {
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (titles[i] == "Serial No.")
        return i;
    return std::string::npos;
  }());
  Found(Camera(1, 11));
  EXPECT_EQ("VX-100", host_->RowTexts(0)[0]);
  SaveSnapshot("device_panel_hidden_serial_model_first", win::RenderWindow(host_->panel().m_hWnd));
}

// The header's column menu (real right click, keyboard in the menu) reaches the list's
// SetColumnShown; the file keeps the choice across a restart.
TEST_F(DevicePanelTest, TheHeaderMenuHidesAColumnAndARestartKeepsItHidden) {
  host_->OpenPanel();
  bool chosen = false;
  QTimer::singleShot(150, [&] {
    const win::HMENU popup = win::GetSubMenu(host_->list().m_header.GetColumnMenu().m_hMenu, 0);
    for (int i = 0; i < 12 && win::GetMenuHighlighted(popup) != 4; ++i) {  // 4: "Model"
      win::keybd_event(win::VK_DOWN, 0, 0, 0);
      win::keybd_event(win::VK_DOWN, 0, win::KEYEVENTF_KEYUP, 0);
      ProcessEvents(10);
    }
    chosen = win::GetMenuHighlighted(popup) == 4;
    win::keybd_event(chosen ? win::VK_RETURN : win::VK_ESCAPE, 0, 0, 0);
    win::keybd_event(chosen ? win::VK_RETURN : win::VK_ESCAPE, 0, win::KEYEVENTF_KEYUP, 0);
  });
  QTest::mouseClick(host_->HeaderWidget(), Qt::RightButton, {}, host_->HeaderPoint(1));
  ProcessEvents(300);
  ASSERT_TRUE(chosen);
  const std::vector<std::string> without_model = {"Device address(IPv4)", "MAC address",
                                                  "DHCP/Fixed IP(IPv4)",  "HTTP Port No.",
                                                  "Serial No.",           "Version No."};
  EXPECT_EQ(without_model, host_->HeaderTexts());
  EXPECT_FALSE(host_->list().m_header.GetColumnMenuItems()[4].shown);
  host_->ClosePanel();
  host_->OpenPanel();
  EXPECT_EQ(without_model, host_->HeaderTexts());
  EXPECT_FALSE(host_->list().m_header.GetColumnMenuItems()[4].shown);
}

// The header menu as the user reads it: every column, the NIC's under its menu text and
// unchecked on a first start, the first greyed; choosing the NIC's item shows its column,
// titled as the list titles it.
TEST_F(DevicePanelTest, TheHeaderMenuListsEveryColumnAndShowsTheNicColumn) {
  host_->OpenPanel();
  std::vector<std::string> texts;
  std::vector<win::UINT> states;
  bool chosen = false;
  QTimer::singleShot(150, [&] {
    const win::HMENU popup = win::GetSubMenu(host_->list().m_header.GetColumnMenu().m_hMenu, 0);
    for (int i = 0; i < win::GetMenuItemCount(popup); ++i) {
      const auto position = static_cast<win::UINT>(i);
      // Owner-drawn: the item's text is in its record, where screen readers find it.
      const auto* record = reinterpret_cast<const CColorMenu::ItemRecord*>(
          win::GetMenuItemData(popup, position, win::MF_BYPOSITION));
      texts.push_back(record != nullptr ? record->text : std::string());
      states.push_back(win::GetMenuState(popup, position, win::MF_BYPOSITION));
    }
    for (int i = 0; i < 12 && win::GetMenuHighlighted(popup) != 7; ++i) {
      win::keybd_event(win::VK_DOWN, 0, 0, 0);
      win::keybd_event(win::VK_DOWN, 0, win::KEYEVENTF_KEYUP, 0);
      ProcessEvents(10);
    }
    chosen = win::GetMenuHighlighted(popup) == 7;
    win::keybd_event(chosen ? win::VK_RETURN : win::VK_ESCAPE, 0, 0, 0);
    win::keybd_event(chosen ? win::VK_RETURN : win::VK_ESCAPE, 0, win::KEYEVENTF_KEYUP, 0);
  });
  QTest::mouseClick(host_->HeaderWidget(), Qt::RightButton, {}, host_->HeaderPoint(1));
  ProcessEvents(300);
  const std::vector<std::string> menu = {
      "Device address(IPv4)", "MAC address", "DHCP/Fixed IP(IPv4)", "HTTP Port No.", "Model",
      "Serial No.",           "Version No.", "IP Address of NIC"};
  EXPECT_EQ(menu, texts);
  ASSERT_EQ(8u, states.size());
  const win::UINT kLook = win::MF_GRAYED | win::MF_DISABLED | win::MF_CHECKED;
  EXPECT_EQ(win::MF_GRAYED | win::MF_CHECKED, states[0] & kLook);
  for (std::size_t i = 1; i < 7; ++i)
    EXPECT_EQ(win::MF_CHECKED, states[i] & kLook) << menu[i];
  EXPECT_EQ(0u, states[7] & kLook) << "the NIC's column is hidden on a first start";
  ASSERT_TRUE(chosen);
  const auto titles = host_->HeaderTexts();
  ASSERT_EQ(8u, titles.size());
  EXPECT_EQ("IP address of NIC", titles.back());
}

// Message boxes: the program's box is watched from inside its own loop and closed with
// a click on OK.
struct BoxSeen {
  int message = 0;
  bool panel_enabled = true;
};

class ColumnFileTest : public DevicePanelTest {
 protected:
  void SetUp() override {
    DevicePanelTest::SetUp();
    lorvane::ui::SetAppMessageBox(&box_);
  }
  void TearDown() override {
    lorvane::ui::SetAppMessageBox(nullptr);
    DevicePanelTest::TearDown();
  }
  void CloseBoxSoon(BoxSeen* seen) {
    QTimer::singleShot(200, [this, seen] {
      if (!box_.m_hWnd)
        return;
      seen->message =
          box_.GetMessageText() == "Failed to read from \"redaVud.ini\" file."
              ? 5040
              : (box_.GetMessageText() == "Failed to write back to \"redaVud.ini\" file." ? 5041
                                                                                          : -1);
      seen->panel_enabled = host_->panel().m_hWnd && host_->panel().IsWindowEnabled();
      QWidget* ok = win::WidgetOf(box_.OkButton().m_hWnd);
      QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    });
  }
  CMsgDlg box_;
};

TEST_F(ColumnFileTest, ABadFileShowsTheReadMessageAndUsesTheDefaults) {
  const std::string good_order =
      "[ColumnTextOrder]\r\nDevice address(IPv4)=0\r\nMAC address=1\r\nDHCP/Fixed IP(IPv4)=2\r\n"
      "HTTP Port No.=3\r\nModel=4\r\nSerial No.=5\r\nVersion No.=6\r\nIP address of NIC=7\r\n";
  struct Case {
    const char* what;
    std::string visible;
  };
  const Case cases[] = {
      {"a visible value 2",
       "Device address(IPv4)=1\r\nMAC address=2\r\nDHCP/Fixed IP(IPv4)=1\r\n"
       "HTTP Port No.=1\r\nModel=1\r\nSerial No.=1\r\nVersion No.=1\r\n"
       "IP address of NIC=0\r\n"},
      {"a shown column after a hidden one",
       "Device address(IPv4)=1\r\nMAC address=1\r\nDHCP/Fixed IP(IPv4)=1\r\n"
       "HTTP Port No.=0\r\nModel=1\r\nSerial No.=1\r\nVersion No.=1\r\nIP address of NIC=0\r\n"},
  };
  for (const auto& c : cases) {
    write_file(host_->config_path(), good_order + "[ColumnTextVisible]\r\n" + c.visible);
    BoxSeen seen;
    CloseBoxSoon(&seen);
    host_->OpenPanel();
    EXPECT_EQ(5040, seen.message) << c.what;
    EXPECT_FALSE(seen.panel_enabled) << c.what;
    EXPECT_TRUE(host_->panel().IsWindowEnabled()) << c.what;
    EXPECT_EQ(7u, host_->HeaderTexts().size()) << c.what;
    EXPECT_EQ("Version No.", host_->HeaderTexts().back()) << c.what;
    EXPECT_NE(std::string::npos, read_file(host_->config_path()).find("HTTP Port No.=1"))
        << c.what << ": the defaults are written back";
    host_->ClosePanel();
  }
}

TEST_F(ColumnFileTest, AFailedWriteShowsTheWriteMessageAndTheChangeStays) {
  host_->OpenPanel();
  // The file becomes a folder: every later write fails.
  std::filesystem::remove(host_->config_path());
  std::filesystem::create_directory(host_->config_path());
  BoxSeen seen;
  CloseBoxSoon(&seen);
  host_->list().SetColumnShown("Model", false);
  EXPECT_EQ(5041, seen.message);
  EXPECT_FALSE(seen.panel_enabled);
  EXPECT_EQ(6u, host_->HeaderTexts().size());
  EXPECT_EQ("Version No.", host_->HeaderTexts().back());
}

}  // namespace
}  // namespace lorvane::test
