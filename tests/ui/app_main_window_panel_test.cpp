// The main window with its real children offscreen, the search's entry points stand-ins that
// report cameras from a worker thread: selecting cameras and the settings form, the form's
// Cancel, Ctrl+A and Ctrl+C, the list commands; snapshots with 25 cameras.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/device_messages.h"
#include "app/search_camera_controller.h"
#include "app/windows/device_view_dlg.h"
#include "app/windows/kpx_device_list_view.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/win_api.h"
#include "program/dodudir_dlg.h"
#include "tests/support/camera_fixture.h"
#include "tests/support/scratch_files.h"
#include "tests/support/window/main_window_fixture.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;
using lorvane::test::CameraSpec;
using lorvane::test::ProcessEvents;

constexpr int kIpEdit = 1029;
constexpr int kCancelButton = 1024;

using lorvane::test::FakeSearch;

class MainWindowPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg_ = lorvane::test::OpenMainWindow({&FakeSearch::Start, &FakeSearch::Stop});
  }
  void TearDown() override { dlg_.reset(); }

  // Reports cameras 1..count from a worker thread, as the framework's receive thread does.
  void FindCameras(int count) { lorvane::test::ReportCameras(*dlg_, count); }
  CKPXDeviceListView& List() { return dlg_->GetDevicePanel().GetList(); }
  QWidget* ListWidget() { return WidgetOf(List().m_hWnd); }
  // The settings form inside the settings window.
  HWND Form() {
    HWND child = nullptr;
    GetChildren(dlg_->GetSettingsWindow(), &child, 1);
    return child;
  }
  std::string FormAddress() { return GetDlgItemText(Form(), kIpEdit); }
  std::string Status() { return dlg_->GetStatusBar().GetPaneText(0); }
  void ClickRow(int row, Qt::KeyboardModifiers mods = {}) {
    RECT r{};
    ListView_GetItemRect(List().m_hWnd, row, &r, LVIR_BOUNDS);
    QTest::mouseClick(ListWidget(), Qt::LeftButton, mods,
                      QPoint(r.left + 40, (r.top + r.bottom) / 2));
    ProcessEvents(30);
  }
  std::string RowAddress(int row) {
    return List().GetRows()[static_cast<std::size_t>(row)]->GetAddressText();
  }

  std::unique_ptr<CDODudirDlg> dlg_;
};

TEST_F(MainWindowPanelTest, OneSelectedCameraFillsTheFormTwoOrNoneEmptyIt) {
  FindCameras(25);
  EXPECT_EQ("25 entries", Status());
  EXPECT_EQ("", FormAddress());

  // The address is compared with the row's own, so the test doesn't depend on the order in which
  // the list shows the cameras.
  ClickRow(2);
  EXPECT_EQ("1 entries selected", Status());
  EXPECT_EQ(RowAddress(2), FormAddress());
  lorvane::test::SaveSnapshot("main_window_25_cameras_one_selected", RenderWindow(dlg_->m_hWnd));

  ClickRow(4, Qt::ControlModifier);
  EXPECT_EQ("2 entries selected", Status());
  EXPECT_EQ("", FormAddress()) << "two selected: no camera in the form";

  // A plain click replaces the selection of rows 2 and 4 with row 4 alone.
  ClickRow(4);
  EXPECT_EQ(RowAddress(4), FormAddress());
  ClickRow(4, Qt::ControlModifier);  // deselects the only selected row
  EXPECT_EQ("", FormAddress()) << "none selected";
}

TEST_F(MainWindowPanelTest, TheFormsCancelDeselectsEveryRow) {
  FindCameras(5);
  ClickRow(1);
  // Shift extends the selection from row 1 to row 3, which makes three rows: 1, 2 and 3.
  ClickRow(3, Qt::ShiftModifier);
  ASSERT_EQ(3u, List().GetSelection().size());
  RECT r{};
  // The rectangle is in screen coordinates; only its width and height are used, to find the
  // button's centre in its own coordinates.
  win::GetWindowRect(GetDlgItem(Form(), kCancelButton), &r);
  QWidget* cancel = WidgetOf(GetDlgItem(Form(), kCancelButton));
  QTest::mouseClick(cancel, Qt::LeftButton, {}, QPoint(r.Width() / 2, r.Height() / 2));
  ProcessEvents(30);
  EXPECT_TRUE(List().GetSelection().empty());
  // An empty selection isn't enough: the focus mark has to be gone from each row too.
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(0u, ListView_GetItemState(List().m_hWnd, row, LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ("", FormAddress());
}

TEST_F(MainWindowPanelTest, CtrlASelectsEveryRowAndCtrlCCopiesThem) {
  FindCameras(7);
  ClickRow(0);
  QTest::keyClick(ListWidget(), Qt::Key_A, Qt::ControlModifier);
  ProcessEvents(30);
  EXPECT_EQ("7 entries selected", Status());
  EXPECT_EQ(7u, List().GetSelection().size());
  // Known text goes in first, so a copy that never happens can't pass on what an earlier test left
  // behind.
  QApplication::clipboard()->setText("before");
  QTest::keyClick(ListWidget(), Qt::Key_C, Qt::ControlModifier);
  ProcessEvents(30);
  const QString copied = QApplication::clipboard()->text();
  // Each row ends in one line break, the last included: 7 rows give 7, and a heading line would
  // make it 8.
  EXPECT_EQ(7, copied.count("\r\n"));
  EXPECT_TRUE(copied.contains(QString::fromStdString(RowAddress(6))));
}

// Regression: a camera's model or version holding CR, LF or TAB split its copied row, so a
// spreadsheet paste got broken rows. In the copied text such characters are blanks; the cell
// keeps its text.
TEST_F(MainWindowPanelTest, ControlCharactersInACamerasTextsAreBlanksInCopiedRows) {
  ASSERT_NE(nullptr, FakeSearch::found);
  std::thread worker([] {
    CameraSpec spec;
    spec.number = 1;
    spec.address[3] = 101;
    spec.model = "VX\r\n100";
    spec.version = "1.0\t2\x01\x7f";
    const unsi_device d = lorvane::test::MakeCamera(spec);
    FakeSearch::found(&d, FakeSearch::user);
  });
  worker.join();
  for (int i = 0; i < 50 && List().GetRows().empty(); ++i)
    ProcessEvents(20);
  ASSERT_EQ(1u, List().GetRows().size());
  const std::string row = "192.168.0.101    " + lorvane::test::MacOf(1) +
                          "    Fixed IP    80    VX  100    S1    1.0 2  \r\n";

  ClickRow(0);
  QApplication::clipboard()->setText("before");
  QTest::keyClick(ListWidget(), Qt::Key_C, Qt::ControlModifier);
  ProcessEvents(30);
  EXPECT_EQ(row, QApplication::clipboard()->text().toStdString()) << "Ctrl+C";

  // The row menu's Copy (its second item), chosen with the keyboard.
  QApplication::clipboard()->setText("before");
  QTimer::singleShot(150, [] {
    for (const UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
      keybd_event(static_cast<BYTE>(key), 0, 0, 0);
      keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
    }
  });
  RECT r{};
  ListView_GetItemRect(List().m_hWnd, 0, &r, LVIR_BOUNDS);
  QTest::mouseClick(ListWidget(), Qt::RightButton, {}, QPoint(r.left + 40, (r.top + r.bottom) / 2));
  ProcessEvents(300);
  EXPECT_EQ(row, QApplication::clipboard()->text().toStdString()) << "the row menu";

  // The cells keep their texts.
  EXPECT_EQ("VX\r\n100", CDeviceRowModel::CellText(*List().GetRows()[0], "Model"));
  EXPECT_EQ("1.0\t2\x01\x7f", CDeviceRowModel::CellText(*List().GetRows()[0], "Version No."));
}

TEST_F(MainWindowPanelTest, ListCommandsRunOnThePanelOtherNumbersDoNothing) {
  // A stand-in xdg-open first on PATH records the page it was given.
  const auto dir = lorvane::test::make_scratch_dir("lorvane-main-window");
  ASSERT_FALSE(dir.empty());
  std::filesystem::create_directories(dir / "bin");
  const auto seen = dir / "opened";
  // The script writes its first argument without a trailing newline, so the file can be compared
  // with the address exactly.
  lorvane::test::write_file(dir / "bin" / "xdg-open",
                            "#!/bin/sh\nprintf '%s' \"$1\" > '" + seen.string() + "'\n");
  // Without the execute permission the PATH lookup would pass over the script.
  std::filesystem::permissions(dir / "bin" / "xdg-open", std::filesystem::perms::owner_all);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ((dir / "bin").string() + ":" + old_path).c_str(), 1);

  FindCameras(4);
  for (const UINT other : {0u, 32771u, 32774u, 32776u, 40000u}) {
    dlg_->SendMessage(WM_LIST_COMMAND, other, 0);
    ProcessEvents(10);
  }
  dlg_->SendMessage(WM_HOTKEY, 0, 7999);
  ProcessEvents(10);
  EXPECT_TRUE(List().GetSelection().empty()) << "other numbers select nothing";
  EXPECT_EQ("4 entries", Status());

  // The copy and home page commands below work on this selection, so it has to come first.
  dlg_->SendMessage(WM_LIST_COMMAND, ID_SELECT_ALL, 0);
  ProcessEvents(10);
  EXPECT_EQ(4u, List().GetSelection().size());
  EXPECT_EQ("4 entries selected", Status());

  QApplication::clipboard()->setText("before");
  dlg_->SendMessage(WM_LIST_COMMAND, ID_COPY_ROWS, 0);
  ProcessEvents(10);
  EXPECT_EQ(4, QApplication::clipboard()->text().count("\r\n"));

  dlg_->SendMessage(WM_LIST_COMMAND, ID_OPEN_HOME_PAGE, 0);
  // The script runs in a process of its own, so its file is polled. PATH is put back only after
  // the wait, since the command must still find the script.
  for (int i = 0; i < 100 && lorvane::test::read_file(seen).empty(); ++i)
    ProcessEvents(20);
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_EQ("http://" + List().GetSelection().front()->GetAddressText(),
            lorvane::test::read_file(seen));
  std::filesystem::remove_all(dir);
}

// The form shows the entry the selected row holds: after a newer reply of the same camera the
// row's new entry, after the camera was lost none, and a reply of a camera whose row is gone
// brings nothing back.
TEST(MainWindowEntries, TheSelectedRowHandsTheFormItsOwnEntry) {
  const auto dlg = lorvane::test::OpenMainWindow(FakeSearch::Functions());
  auto& list = dlg->GetDevicePanel().GetList();
  const auto report = [&](unsi_device_callback callback, int number, int last) {
    ASSERT_NE(nullptr, callback);
    CameraSpec spec;
    spec.number = number;
    spec.address[3] = static_cast<std::uint8_t>(last);
    FakeSearch::ReportFromThread(callback, {lorvane::test::MakeCamera(spec)});
    ProcessEvents(60);
  };
  const auto form_address = [&] {
    HWND form = nullptr;
    GetChildren(dlg->GetSettingsWindow(), &form, 1);
    return GetDlgItemText(form, kIpEdit);
  };
  const auto click_row = [&](int row, Qt::KeyboardModifiers mods = {}) {
    RECT r{};
    ListView_GetItemRect(list.m_hWnd, row, &r, LVIR_BOUNDS);
    QTest::mouseClick(WidgetOf(list.m_hWnd), Qt::LeftButton, mods,
                      QPoint(r.left + 40, (r.top + r.bottom) / 2));
    ProcessEvents(30);
  };
  report(FakeSearch::found, 1, 101);
  report(FakeSearch::found, 2, 102);
  ASSERT_EQ(2u, list.GetRows().size());

  click_row(1);
  EXPECT_EQ("192.168.0.102", form_address());
  // A newer reply of the selected camera: the row and the entry it hands over are the new ones.
  report(FakeSearch::updated, 2, 202);
  EXPECT_EQ("192.168.0.202", list.GetRows()[1]->GetAddressText());
  click_row(1, Qt::ControlModifier);
  EXPECT_EQ("", form_address());
  click_row(1);
  EXPECT_EQ("192.168.0.202", form_address()) << "the row's new entry, not the first reply";

  // Lost while selected: the form empties, and a later reply of it shows nothing.
  report(FakeSearch::lost, 2, 202);
  ASSERT_EQ(1u, list.GetRows().size());
  EXPECT_EQ("", form_address());
  report(FakeSearch::updated, 2, 210);
  EXPECT_EQ("", form_address());
  click_row(0);
  EXPECT_EQ("192.168.0.101", form_address());
}

TEST_F(MainWindowPanelTest, MaximisedWith25Cameras) {
  FindCameras(25);
  ClickRow(0);
  dlg_->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  ProcessEvents(30);
  ASSERT_TRUE(dlg_->IsZoomed());
  EXPECT_EQ(587, dlg_->GetStatusPaneWidth());
  lorvane::test::SaveSnapshot("main_window_25_cameras_maximized", RenderWindow(dlg_->m_hWnd));
}

}  // namespace
