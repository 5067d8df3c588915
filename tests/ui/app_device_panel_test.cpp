// The device panel and list offscreen, driven by real input: rows, status, sorting by
// header clicks, selection, keys, menus, clipboard, home page, snapshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QColor>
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
#include "ui/color_menu.h"
#include "ui/msg_dlg.h"
#include "ui/skin.h"
#include "ui/skin_ui/scroll_bar_extension.h"
namespace lorvane::test {
namespace {

using namespace std::chrono_literals;

TEST_F(DevicePanelTest, RowsShowTheColumnTextsAndTheStatusFollows) {
  host_->OpenPanel();
  EXPECT_EQ("0 entries(Check firewall and network environment)", host_->panel().GetStatusText(1));
  Found(Camera(1, 11, 8080));
  Found(Camera(2, 12));
  Found(Camera(3, 13));
  ASSERT_EQ(3u, host_->list().GetRows().size());
  EXPECT_EQ((std::vector<std::string>{"192.168.0.11", MacOf(1), "Fixed IP", "8080", "VX-100", "S1",
                                      "1.0.0"}),
            host_->RowTexts(0));
  EXPECT_EQ("3 entries", host_->panel().GetStatusText(1));
  // Two rows selected by clicks, then a camera found: the list posts the total.
  Click(0);
  Click(2, Qt::ControlModifier);
  ASSERT_FALSE(host_->log().status.empty());
  EXPECT_EQ(STATUS_SELECTED, host_->log().status.back());
  EXPECT_EQ("2 entries selected", host_->panel().GetStatusText(host_->log().status.back()));
  Found(Camera(4, 14));
  EXPECT_EQ(STATUS_TOTAL, host_->log().status.back());
  EXPECT_EQ("4 entries", host_->panel().GetStatusText(host_->log().status.back()));
  EXPECT_EQ("2 entries selected", host_->panel().GetStatusText(1));

  // A lost camera leaves the list.
  Report(FakeSearch::lost, Camera(2, 12));
  EXPECT_EQ(3u, host_->list().GetRows().size());
  EXPECT_EQ((std::vector<std::string>{"192.168.0.11", "192.168.0.13", "192.168.0.14"}), Column(0));
}

// A burst reaches the panel in runs: the control's item count and the status follow once per
// run. After the run they must agree with the rows, also when a camera was lost in between,
// and the selection stays on its camera.
TEST_F(DevicePanelTest, ARunOfReportsLeavesTheControlAndStatusInStep) {
  host_->OpenPanel();
  Found(Camera(1, 1));
  Found(Camera(2, 2));
  Click(1);
  ASSERT_EQ(MacOf(2), host_->list().GetModel().GetSelectedMac());
  host_->log().Clear();
  std::thread worker([] {
    for (int i = 3; i <= 600; ++i) {
      const unsi_device d = MakeCamera(Camera(i, static_cast<std::uint8_t>(i)));
      FakeSearch::found(&d, FakeSearch::user);
      if (i == 300) {
        const unsi_device gone = MakeCamera(Camera(1, 1));
        FakeSearch::lost(&gone, FakeSearch::user);
      }
    }
  });
  worker.join();
  ProcessEvents(200);
  ASSERT_EQ(599u, host_->list().GetRows().size());
  EXPECT_EQ(599, win::ListView_GetItemCount(host_->list().m_hWnd));
  ASSERT_FALSE(host_->log().status.empty());
  EXPECT_EQ(STATUS_TOTAL, host_->log().status.back());
  EXPECT_EQ("599 entries", host_->panel().GetStatusText(STATUS_TOTAL));
  EXPECT_EQ("1 entries selected", host_->panel().GetStatusText(STATUS_SELECTED));
  // The highlight stayed on camera 2 wherever it now stands.
  const win::HWND list = host_->list().m_hWnd;
  const int selected = win::ListView_GetNextItem(list, -1, win::LVNI_SELECTED);
  ASSERT_GE(selected, 0);
  EXPECT_EQ(MacOf(2), host_->list().GetRows()[static_cast<std::size_t>(selected)]->GetMacText());
  EXPECT_EQ(-1, win::ListView_GetNextItem(list, selected, win::LVNI_SELECTED));
  EXPECT_EQ(-1, host_->list().GetModel().IndexOfMac(MacOf(1)));
  // The last camera's row is drawn from its texts like any other.
  const int last = host_->list().GetModel().IndexOfMac(MacOf(600));
  ASSERT_GE(last, 0);
  EXPECT_EQ(MacOf(600), host_->RowTexts(last)[1]);
}

// A burst of reports makes the panel hand memory back 2 s after the last one, on a timer of its
// own; that timer must not sort: cameras found after the first second stay in arrival order.
TEST_F(DevicePanelTest, ABurstAfterTheInitialSortStaysInArrivalOrder) {
  host_->OpenPanel();
  ProcessEvents(1200);  // the initial sort, on an empty list
  std::thread worker([] {
    for (int i = 1200; i >= 1; --i) {
      CameraSpec spec = Camera(i, static_cast<std::uint8_t>(i % 250 + 1));
      spec.address[2] = static_cast<std::uint8_t>(i / 250);
      const unsi_device d = MakeCamera(spec);
      FakeSearch::found(&d, FakeSearch::user);
    }
  });
  worker.join();
  ProcessEvents(2600);  // past the quiet time after the burst
  ASSERT_EQ(1200u, host_->list().GetRows().size());
  EXPECT_EQ(MacOf(1200), host_->list().GetRows().front()->GetMacText());
  EXPECT_EQ(MacOf(1), host_->list().GetRows().back()->GetMacText());
  EXPECT_EQ(win::ListView_GetItemCount(host_->list().m_hWnd), 1200);
}

TEST_F(DevicePanelTest, TheListIsSortedByItsFirstShownColumnOneSecondAfterStart) {
  host_->OpenPanel();
  Found(Camera(1, 30));
  Found(Camera(2, 9));
  Found(Camera(3, 10));
  EXPECT_EQ((std::vector<std::string>{"192.168.0.30", "192.168.0.9", "192.168.0.10"}), Column(0));
  ProcessEvents(1100);
  EXPECT_EQ((std::vector<std::string>{"192.168.0.9", "192.168.0.10", "192.168.0.30"}), Column(0));
  // Later cameras are appended until a header click.
  Found(Camera(4, 1));
  EXPECT_EQ("192.168.0.1", Column(0).back());
}

TEST_F(DevicePanelTest, HeaderClicksSortAndTheMarkFollows) {
  host_->OpenPanel();
  Found(Camera(1, 10, 80));
  Found(Camera(2, 9, 10000));
  Found(Camera(3, 100, 8080));
  EXPECT_EQ(0, SortImage(0));  // the address column starts as the sort column
  ClickHeader(0);
  EXPECT_EQ((std::vector<std::string>{"192.168.0.100", "192.168.0.10", "192.168.0.9"}), Column(0));
  EXPECT_EQ(1, SortImage(0));
  ClickHeader(0);
  EXPECT_EQ((std::vector<std::string>{"192.168.0.9", "192.168.0.10", "192.168.0.100"}), Column(0));
  EXPECT_EQ(0, SortImage(0));
  ClickHeader(3);
  EXPECT_EQ((std::vector<std::string>{"10000", "80", "8080"}), Column(3));
  EXPECT_EQ(-1, SortImage(0));
  EXPECT_EQ(0, SortImage(3));
  ClickHeader(3);
  EXPECT_EQ((std::vector<std::string>{"8080", "80", "10000"}), Column(3));
  EXPECT_EQ(1, SortImage(3));
  SaveSnapshot("device_panel_sorted_by_port", win::RenderWindow(host_->panel().m_hWnd));
}

TEST_F(DevicePanelTest, SelectionIsReportedToTheMainWindow) {
  host_->OpenPanel();
  for (int i = 1; i <= 3; ++i)
    Found(Camera(i, static_cast<std::uint8_t>(10 + i)));
  host_->log().Clear();
  Click(1);
  ASSERT_FALSE(host_->log().selected.empty());
  EXPECT_EQ(1u, host_->log().selected.back().wp);
  EXPECT_EQ(MacOf(2), host_->log().selected.back().mac);

  Click(2, Qt::ControlModifier);
  EXPECT_EQ(0u, host_->log().selected.back().wp);
  EXPECT_EQ("", host_->log().selected.back().mac);

  Click(0);
  Key(Qt::Key_Down);
  EXPECT_EQ(1u, host_->log().selected.back().wp);
  EXPECT_EQ(MacOf(2), host_->log().selected.back().mac);
  Key(Qt::Key_Up);
  EXPECT_EQ(MacOf(1), host_->log().selected.back().mac);

  // The selected camera answers with new content: wparam 0 with the new detail.
  host_->log().Clear();
  Report(FakeSearch::updated, Camera(1, 99));
  ASSERT_EQ(1u, host_->log().selected.size());
  EXPECT_EQ(0u, host_->log().selected[0].wp);
  EXPECT_EQ("192.168.0.99", host_->log().selected[0].address);
  EXPECT_EQ("192.168.0.99", host_->RowTexts(0)[0]);
  // Another camera's update says nothing to the main window.
  Report(FakeSearch::updated, Camera(3, 77));
  EXPECT_EQ(1u, host_->log().selected.size());
}

TEST_F(DevicePanelTest, KeysReachTheTopLevelWindowAsHotKeys) {
  host_->OpenPanel();
  Found(Camera(1, 11));
  Found(Camera(2, 12));
  Click(0);
  host_->log().Clear();
  Key(Qt::Key_C);  // C alone does nothing
  Key(Qt::Key_A);
  EXPECT_TRUE(host_->log().hotkeys.empty());
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ((std::vector<win::LPARAM>{HOTKEY_SELECT_ALL, HOTKEY_COPY}), host_->log().hotkeys);

  // Enter and Esc never reach the list (nor the dialogs around it).
  std::vector<win::UINT> keys_seen;
  static std::vector<win::UINT>* seen = nullptr;
  static win::WNDPROC next = nullptr;
  seen = &keys_seen;
  next = win::SetWindowProc(
      host_->list().m_hWnd,
      [](win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) -> win::LRESULT {
        if (m == win::WM_KEYDOWN)
          seen->push_back(static_cast<win::UINT>(w));
        return win::CallWindowProc(next, h, m, w, l);
      });
  Key(Qt::Key_Return);
  Key(Qt::Key_Escape);
  Key(Qt::Key_End);
  win::SetWindowProc(host_->list().m_hWnd, next);
  EXPECT_EQ((std::vector<win::UINT>{win::VK_END}), keys_seen);
  EXPECT_TRUE(host_->log().commands.empty());
}

TEST_F(DevicePanelTest, CopyPutsTheSelectedRowsOnTheClipboard) {
  host_->OpenPanel();
  Found(Camera(1, 11, 8080));
  Found(Camera(2, 12));
  Found(Camera(3, 13));
  Click(0);
  Click(2, Qt::ControlModifier);
  host_->panel().CopySelectedRows();
  const std::string expected =
      "192.168.0.11    " + MacOf(1) + "    Fixed IP    8080    VX-100    S1    1.0.0\r\n" +
      "192.168.0.13    " + MacOf(3) + "    Fixed IP    80    VX-100    S3    1.0.0\r\n";
  EXPECT_EQ(expected, QApplication::clipboard()->text().toStdString());
}

TEST_F(DevicePanelTest, SelectAllSelectsEveryRowAndAnEmptyListSendsNothing) {
  host_->OpenPanel();
  host_->log().Clear();
  host_->panel().SelectAllRows();
  EXPECT_TRUE(host_->log().status.empty());
  Found(Camera(1, 11));
  Found(Camera(2, 12));
  host_->log().Clear();
  host_->panel().SelectAllRows();
  EXPECT_EQ((std::vector<win::WPARAM>{STATUS_SELECTED}), host_->log().status);
  EXPECT_EQ(2u, win::ListView_GetSelectedCount(host_->list().m_hWnd));
  EXPECT_EQ("2 entries selected", host_->panel().GetStatusText(1));
  SaveSnapshot("device_panel_all_selected", win::RenderWindow(host_->panel().m_hWnd));
}

// The context menus: the menu the list shows is caught in its WM_INITMENUPOPUP (the list
// is the owner) and read by item ids; then it is left with Esc, or its first item is
// chosen with the keyboard.
struct MenuSeen {
  bool shown = false;
  std::vector<win::UINT> ids;
};

struct MenuWatch {
  static inline MenuSeen* seen = nullptr;
  static inline win::WNDPROC next = nullptr;
  static inline bool choose_first = false;
  static win::LRESULT Proc(win::HWND h, win::UINT m, win::WPARAM w, win::LPARAM l) {
    if (m == win::WM_INITMENUPOPUP && seen != nullptr) {
      seen->shown = true;
      const auto menu = reinterpret_cast<win::HMENU>(w);
      for (int i = 0; i < win::GetMenuItemCount(menu); ++i)
        seen->ids.push_back(win::GetMenuItemID(menu, i));
      const bool choose = choose_first;
      QTimer::singleShot(100, [choose] {
        if (choose) {
          win::keybd_event(win::VK_DOWN, 0, 0, 0);
          win::keybd_event(win::VK_DOWN, 0, win::KEYEVENTF_KEYUP, 0);
          win::keybd_event(win::VK_RETURN, 0, 0, 0);
          win::keybd_event(win::VK_RETURN, 0, win::KEYEVENTF_KEYUP, 0);
        } else {
          win::keybd_event(win::VK_ESCAPE, 0, 0, 0);
          win::keybd_event(win::VK_ESCAPE, 0, win::KEYEVENTF_KEYUP, 0);
        }
      });
    }
    return win::CallWindowProc(next, h, m, w, l);
  }
};

TEST_F(DevicePanelTest, RowMenusFollowTheSelection) {
  host_->OpenPanel();
  Found(Camera(1, 11));
  Found(Camera(2, 12));
  MenuWatch::next = win::SetWindowProc(host_->list().m_hWnd, &MenuWatch::Proc);
  auto right_click = [&](QPoint at, MenuSeen* seen, bool choose) {
    MenuWatch::seen = seen;
    MenuWatch::choose_first = choose;
    QTest::mouseClick(host_->ListWidget(), Qt::RightButton, {}, at);
    ProcessEvents(300);
    MenuWatch::seen = nullptr;
  };
  // Empty space below the rows, nothing selected: no menu.
  MenuSeen none;
  right_click(QPoint(100, 300), &none, false);
  EXPECT_FALSE(none.shown);

  // One row (the click selects it): menu 199; its first item reaches the main window.
  MenuSeen single;
  host_->log().Clear();
  right_click(host_->RowPoint(0), &single, true);
  EXPECT_TRUE(single.shown);
  EXPECT_EQ((std::vector<win::UINT>{ID_OPEN_HOME_PAGE, ID_COPY_ROWS}), single.ids);
  EXPECT_EQ((std::vector<win::WPARAM>{ID_OPEN_HOME_PAGE}), host_->log().commands);

  // Two rows: menu 300; its command reaches the main window.
  Click(0);
  Click(1, Qt::ControlModifier);
  host_->log().Clear();
  MenuSeen multi;
  right_click(host_->RowPoint(1), &multi, true);
  EXPECT_TRUE(multi.shown);
  EXPECT_EQ((std::vector<win::UINT>{ID_COPY_ROWS}), multi.ids);
  EXPECT_EQ((std::vector<win::WPARAM>{ID_COPY_ROWS}), host_->log().commands);
  win::SetWindowProc(host_->list().m_hWnd, MenuWatch::next);
}

TEST_F(DevicePanelTest, DoubleClickOpensTheRowsHomePage) {
  // A stand-in xdg-open first on PATH records its one argument.
  const auto bin = host_->config_dir() / "bin";
  std::filesystem::create_directories(bin);
  const auto seen = host_->config_dir() / "opened";
  write_file(bin / "xdg-open",
             "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > '" + seen.string() + "'\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);

  host_->OpenPanel();
  Found(Camera(1, 11, 80));
  Found(Camera(2, 12, 8080));
  QTest::mouseDClick(host_->ListWidget(), Qt::LeftButton, {}, host_->RowPoint(1));
  for (int i = 0; i < 100 && read_file(seen).empty(); ++i)
    ProcessEvents(20);
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_EQ("http://192.168.0.12:8080|1", read_file(seen));
}

TEST_F(DevicePanelTest, TheFirstColumnCannotBeResized) {
  host_->OpenPanel();
  const win::HWND list = host_->list().m_hWnd;
  const int first = win::ListView_GetColumnWidth(list, 0);
  const int second = win::ListView_GetColumnWidth(list, 1);
  auto drag_divider = [&](int item) {
    win::RECT r{};
    win::Header_GetItemRect(host_->header(), item, &r);
    win::POINT from{r.right - 1, (r.top + r.bottom) / 2};
    win::ClientToScreen(host_->header(), &from);
    QWidget* w = host_->HeaderWidget();
    const QPoint start = w->mapFromGlobal(QPoint(from.x, from.y));
    QTest::mousePress(w, Qt::LeftButton, {}, start);
    QTest::mouseMove(w, start + QPoint(20, 0));
    QTest::mouseMove(w, start + QPoint(40, 0));
    QTest::mouseRelease(w, Qt::LeftButton, {}, start + QPoint(40, 0));
    ProcessEvents(20);
  };
  drag_divider(0);
  EXPECT_EQ(first, win::ListView_GetColumnWidth(list, 0));
  drag_divider(1);
  EXPECT_NEAR(second + 40, win::ListView_GetColumnWidth(list, 1), 1);
}

// Regression: the list showed the platform's plain bars; the skinned ones were never attached.
TEST_F(DevicePanelTest, TheListsScrollBarsAreTheSkinnedOnes) {
  host_->OpenPanel();
  const win::HWND list = host_->list().m_hWnd;
  auto* ext =
      dynamic_cast<skin_ui::ListViewScrollBarExtension*>(skin_ui::SubClassWindow::Lookup(list));
  ASSERT_NE(nullptr, ext) << "no skinned scroll bars on the device list";
  for (int i = 1; i <= 40; ++i)
    Found(Camera(i, static_cast<std::uint8_t>(100 + i)));
  // Narrower than the seven default columns: both bars.
  win::MoveWindow(host_->panel().m_hWnd, 0, 0, 420, 400, true);
  ProcessEvents(50);
  ASSERT_TRUE(ext->Vertical().IsVisible());
  ASSERT_TRUE(ext->Horizontal().IsVisible());
  const QImage img = win::RenderWindow(list);
  SaveSnapshot("device_list_skinned_scroll_bars", win::RenderWindow(host_->panel().m_hWnd));
  const QImage v = ResourceImage(182);
  const QImage h = ResourceImage(181);
  const win::RECT vr = ext->Vertical().barRect;
  const win::RECT hr = ext->Horizontal().barRect;
  EXPECT_TRUE(ShowsCell(img, vr.left, vr.top, 17, 18, v, 0, 0)) << "up arrow";
  EXPECT_TRUE(ShowsCell(img, vr.left, vr.bottom - 18, 17, 18, v, 18, 0)) << "down arrow";
  EXPECT_TRUE(ShowsCell(img, hr.left, hr.top, 18, 17, h, 0, 0)) << "left arrow";
  EXPECT_TRUE(ShowsCell(img, hr.right - 18, hr.top, 18, 17, h, 18, 0)) << "right arrow";
  // The corner between them is the panel grey.
  EXPECT_EQ(Rgb(win::RGB(38, 38, 38)), Opaque(img.pixel(vr.left + 8, hr.top + 8)));
}

// Regression: rows stood 21 pixels apart; the 1 x 20 image list the list installs makes every
// row 20 pixels high. Read from the rendered panel: a column of pixels left of every text, from
// the header down, in runs of one colour. The stripes below the last row go on at the rows' pitch.
TEST_F(DevicePanelTest, RowsAreTwentyPixelsApartInTheRenderedList) {
  namespace skin = lorvane::ui::skin;
  host_->OpenPanel();
  constexpr int kRows = 7;
  for (int i = 1; i <= kRows; ++i)
    Found(Camera(i, static_cast<std::uint8_t>(10 + i)));
  const QImage img = win::RenderWindow(host_->panel().m_hWnd);
  SaveSnapshot("device_panel_row_pitch", img);
  const win::HWND list = host_->list().m_hWnd;
  win::RECT header{};
  win::GetWindowRect(host_->header(), &header);
  win::RECT client{};
  win::GetClientRect(list, &client);
  win::POINT from{2, 0};
  win::ScreenToClient(list, reinterpret_cast<win::POINT*>(&header.left));
  win::ScreenToClient(list, reinterpret_cast<win::POINT*>(&header.right));
  from.y = header.bottom;
  win::POINT to{2, client.bottom};
  win::MapWindowPoints(list, host_->panel().m_hWnd, &from, 1);
  win::MapWindowPoints(list, host_->panel().m_hWnd, &to, 1);
  struct Run {
    QRgb colour;
    int length;
  };
  std::vector<Run> runs;
  std::string seen;
  for (int y = from.y; y < to.y; ++y) {
    const QRgb c = Opaque(img.pixel(from.x, y));
    if (runs.empty() || runs.back().colour != c)
      runs.push_back({c, 0});
    ++runs.back().length;
  }
  for (const Run& r : runs)
    seen += QColor(r.colour).name().toStdString() + " x" + std::to_string(r.length) + ", ";
  SCOPED_TRACE("runs from the header down: " + seen);
  // The rows start right below the header.
  ASSERT_GE(runs.size(), static_cast<std::size_t>(kRows + 2));
  std::size_t first = 0;
  while (first < runs.size() && runs[first].colour != Rgb(skin::kRowEven))
    ++first;
  ASSERT_LT(first + kRows + 1, runs.size());
  // Every row, and the first stripe below the last one, is 20 pixels high, in alternating colours.
  for (std::size_t i = first; i <= first + kRows; ++i) {
    SCOPED_TRACE("run " + std::to_string(i - first));
    EXPECT_EQ(Rgb((i - first) % 2 == 0 ? skin::kRowEven : skin::kRowOdd), runs[i].colour);
    EXPECT_EQ(20, runs[i].length);
  }
  // What the list says agrees with what it shows.
  win::RECT r0{};
  win::RECT r1{};
  win::ListView_GetItemRect(list, 0, &r0, win::LVIR_BOUNDS);
  win::ListView_GetItemRect(list, 1, &r1, win::LVIR_BOUNDS);
  EXPECT_EQ(20, r0.Height());
  EXPECT_EQ(20, r1.top - r0.top);
}

TEST_F(DevicePanelTest, SnapshotOfTwentyFiveCamerasSorted) {
  host_->OpenPanel();
  // All 25 from one worker before the window thread runs again: the timer sorts them all.
  std::thread worker([] {
    for (int i = 25; i >= 1; --i) {
      CameraSpec spec = Camera(i, static_cast<std::uint8_t>(100 + i), i % 3 ? 80 : 8080,
                               i % 2 ? "VX-100" : "VX-2000");
      spec.dhcp = i % 4 == 0 ? 1 : 0;
      const unsi_device d = MakeCamera(spec);
      FakeSearch::found(&d, FakeSearch::user);
    }
  });
  worker.join();
  ProcessEvents(1100);  // the initial sort
  EXPECT_EQ("192.168.0.101", host_->RowTexts(0)[0]);
  const QImage sorted = win::RenderWindow(host_->panel().m_hWnd);
  SaveSnapshot("device_panel_25_sorted", sorted);
  // Row colours alternate; the panel's margin is the panel colour.
  EXPECT_EQ(Rgb(win::RGB(38, 38, 38)), Opaque(sorted.pixel(2, 2)));
  // A point of row `row` right of the version text, in the panel's image.
  auto background_of = [&](const QImage& image, int row) {
    win::RECT cell{};
    win::ListView_GetSubItemRect(host_->list().m_hWnd, row, 6, win::LVIR_LABEL, &cell);
    win::POINT p{cell.right - 4, (cell.top + cell.bottom) / 2};
    win::MapWindowPoints(host_->list().m_hWnd, host_->panel().m_hWnd, &p, 1);
    return Opaque(image.pixel(p.x, p.y));
  };
  EXPECT_EQ(Rgb(win::RGB(48, 48, 48)), background_of(sorted, 0));
  EXPECT_EQ(Rgb(win::RGB(59, 59, 59)), background_of(sorted, 1));
  Click(2);
  Click(4, Qt::ControlModifier);
  const QImage selected = win::RenderWindow(host_->panel().m_hWnd);
  SaveSnapshot("device_panel_25_selection", selected);
  EXPECT_EQ(Rgb(win::RGB(0, 120, 216)), background_of(selected, 2));
  EXPECT_EQ(Rgb(win::RGB(59, 59, 59)), background_of(selected, 3));
  EXPECT_EQ(Rgb(win::RGB(0, 120, 216)), background_of(selected, 4));
}

}  // namespace
}  // namespace lorvane::test
