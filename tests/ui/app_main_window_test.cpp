// The main window as a real window, offscreen: minimum size, the children's layout, the status
// pane through size changes, maximising with the caption button, the frame's pixels, the list
// commands and hot keys.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "app/device_messages.h"
#include "app/text_utils.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/gdi.h"
#include "platform/ui/win_api.h"
#include "program/dodudir_dlg.h"
#include "program/main_window_layout.h"
#include "tests/support/window/main_window_fixture.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/frame_geometry.h"
#include "ui/skin.h"

namespace {

using namespace win;
using lorvane::test::Opaque;
using lorvane::test::ProcessEvents;
using lorvane::test::Rgb;
namespace skin = lorvane::ui::skin;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { dlg_ = lorvane::test::OpenMainWindow(); }
  void TearDown() override { dlg_.reset(); }

  RECT WindowRect() const {
    RECT r{};
    win::GetWindowRect(dlg_->m_hWnd, &r);
    return r;
  }
  RECT ChildRect(HWND child) const {
    RECT r{};
    win::GetWindowRect(child, &r);
    MapWindowRect(nullptr, dlg_->m_hWnd, &r);
    return r;
  }
  void Resize(int w, int h) {
    const RECT r = WindowRect();
    dlg_->MoveWindow(r.left, r.top, w, h, true);
    ProcessEvents(10);
  }
  int PaneWidth() const {
    int width = 0;
    dlg_->GetStatusBar().GetPaneInfo(0, nullptr, nullptr, &width);
    return width;
  }
  // A click on a caption button, real mouse input in window coordinates.
  void ClickCaption(int x) {
    QWidget* w = WidgetOf(dlg_->m_hWnd);
    QTest::mouseMove(w, QPoint(x, 12));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, 12));
    ProcessEvents(20);
  }

  std::unique_ptr<CDODudirDlg> dlg_;
};

TEST_F(MainWindowTest, StartsAt170With1000x670AndTheProgramsCaption) {
  EXPECT_EQ((RECT{170, 170, 1170, 840}), WindowRect());
  EXPECT_EQ("Lorvane ver1.0.1", dlg_->GetCaptionText());
  EXPECT_EQ("Lorvane ver1.0.1", win::GetWindowText(dlg_->m_hWnd));
  lorvane::test::SaveSnapshot("main_window_start", RenderWindow(dlg_->m_hWnd));
}

TEST_F(MainWindowTest, CannotBeMadeSmallerThan480x670) {
  Resize(300, 200);
  EXPECT_EQ(480, WindowRect().Width());
  EXPECT_EQ(670, WindowRect().Height());
  Resize(479, 900);
  EXPECT_EQ(480, WindowRect().Width());
  EXPECT_EQ(900, WindowRect().Height());
}

TEST_F(MainWindowTest, ChildrenFollowTheLayoutAtSeveralSizes) {
  for (const auto& [w, h] : {std::pair{1000, 670}, {480, 670}, {1234, 777}, {700, 1000}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Resize(w, h);
    RECT client{};
    dlg_->GetClientRect(&client);
    ASSERT_EQ(w - 6, client.Width());
    ASSERT_EQ(h - 32, client.Height());
    const auto expected = lorvane::program::LayoutMainWindow(client.Width(), client.Height(), w);
    // Children in client coordinates of the main window.
    auto in_client = [&](HWND child) {
      RECT r = ChildRect(child);
      return RECT{r.left, r.top, r.right, r.bottom};
    };
    RECT panel = in_client(dlg_->GetDevicePanelWindow());
    RECT settings = in_client(dlg_->GetSettingsWindow());
    RECT bar = in_client(dlg_->GetStatusBar().m_hWnd);
    EXPECT_EQ((RECT{9, 6, client.Width() - 309, client.Height() - 28}), panel);
    // A child without a sizing frame takes its parent's layout: the settings window ends with
    // the panel even below its own minimum tracking size (it overhung the status bar before).
    EXPECT_EQ(expected.settings, settings);
    EXPECT_EQ(client.Width() - 9, settings.right);
    EXPECT_EQ(expected.status_bar, bar);
    EXPECT_EQ(20, bar.Height());
  }
}

TEST_F(MainWindowTest, StatusPaneNarrowsWithTheWindowAndKeepsItsWidthWhenItGrows) {
  EXPECT_EQ(280, PaneWidth());
  Resize(950, 670);
  EXPECT_EQ(230, PaneWidth());
  Resize(700, 670);
  EXPECT_EQ(127, PaneWidth()) << "never below 127";
  Resize(1200, 670);
  EXPECT_EQ(127, PaneWidth());
}

TEST_F(MainWindowTest, MaximiseAndRestoreByTheCaptionButtonGiveTheEarlierPaneWidthBack) {
  Resize(900, 670);
  ASSERT_EQ(180, PaneWidth());
  const RECT before = WindowRect();

  ClickCaption(before.Width() - 1 - 22 - 8);  // maximise
  ASSERT_TRUE(dlg_->IsZoomed());
  EXPECT_EQ(587, PaneWidth());
  MONITORINFO mi;
  ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(dlg_->m_hWnd, MONITOR_DEFAULTTONEAREST), &mi));
  EXPECT_EQ(lorvane::ui::FitToWorkArea(mi.rcMonitor, mi.rcWork), WindowRect());
  lorvane::test::SaveSnapshot("main_window_maximized", RenderWindow(dlg_->m_hWnd));

  ClickCaption(WindowRect().Width() - 1 - 22 - 8);  // restore
  ASSERT_FALSE(dlg_->IsZoomed());
  EXPECT_EQ(before, WindowRect());
  EXPECT_EQ(180, PaneWidth());
}

TEST_F(MainWindowTest, MinimisingOnlyNotesTheState) {
  Resize(900, 700);
  const RECT panel = ChildRect(dlg_->GetDevicePanelWindow());
  dlg_->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ProcessEvents(20);
  ASSERT_TRUE(dlg_->IsIconic());
  EXPECT_EQ(180, PaneWidth());
  dlg_->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
  ProcessEvents(20);
  ASSERT_FALSE(dlg_->IsIconic());
  EXPECT_EQ(180, PaneWidth());
  EXPECT_EQ(panel, ChildRect(dlg_->GetDevicePanelWindow()));
}

TEST_F(MainWindowTest, FramePixels) {
  Resize(800, 760);  // tall enough for the settings window's minimum height
  const QImage img = RenderWindow(dlg_->m_hWnd);
  lorvane::test::SaveSnapshot("main_window_frame", img);
  const int w = img.width();
  const int h = img.height();
  ASSERT_EQ(800, w);
  auto px = [&](int x, int y) { return Opaque(img.pixel(x, y)); };

  // Caption icon 207 at (4, 5), pixel for pixel.
  const HBITMAP icon = LoadBitmap(207);
  const QImage icon_img = ImageOf(icon);
  int icon_diff = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x)
      icon_diff += px(4 + x, 5 + y) != Opaque(icon_img.pixel(x, y));
  }
  EXPECT_EQ(0, icon_diff);
  DeleteObject(icon);

  // Caption text: white glyphs from x = 24 on, inside the 26-pixel band, none before.
  EXPECT_GE(lorvane::test::Brightest(img, QRect(24, 4, 150, 18)), 240);
  EXPECT_LT(lorvane::test::Brightest(img, QRect(21, 2, 2, 22)), 200);

  EXPECT_EQ(Rgb(skin::kBlack), px(0, h / 2)) << "outline";
  EXPECT_EQ(Rgb(skin::kBlack), px(w - 1, h / 2));
  EXPECT_EQ(Rgb(skin::kBlack), px(w / 2, h - 1));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(Rgb(skin::kBorder), px(i, h / 2)) << "left border " << i;
    EXPECT_EQ(Rgb(skin::kBorder), px(w - 1 - i, h / 2)) << "right border " << i;
  }
  EXPECT_EQ(Rgb(skin::kCaptionLine), px(w / 2, 26)) << "line under the caption";
  EXPECT_EQ(Rgb(RGB(62, 62, 62)), px(5, h / 2)) << "light edge";
  EXPECT_EQ(Rgb(RGB(22, 22, 22)), px(w - 6, h / 2)) << "dark edge";

  // Bitmap 131 20 pixels from the right and bottom edges.
  const HBITMAP corner = LoadBitmap(131);
  const QImage corner_img = ImageOf(corner);
  int corner_diff = 0;
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 16; ++x)
      corner_diff += px(w - 20 + x, h - 20 + y) != Opaque(corner_img.pixel(x, y));
  }
  EXPECT_EQ(0, corner_diff);
  DeleteObject(corner);

  // Beside the status bar the strip has the bar's colour.
  EXPECT_EQ(Rgb(skin::kStatusBack), px(w - 22, h - 15));
}

// On a screen where 170,170 in 1000 x 670 fits, the window opens there; on a smaller one (the
// laptop screen of app_main_window_laptop_screen_test) it opens wholly inside the work area.
TEST_F(MainWindowTest, OpensWithinTheScreensWorkArea) {
  MONITORINFO info;
  ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(dlg_->m_hWnd, MONITOR_DEFAULTTONEAREST), &info));
  const RECT work = info.rcWork;
  const RECT r = WindowRect();
  const bool fits = work.right >= 1170 && work.bottom >= 840;
  if (fits) {
    EXPECT_EQ((RECT{170, 170, 1170, 840}), r);
  } else {
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    EXPECT_LE(r.right, work.right);
    EXPECT_LE(r.bottom, work.bottom);
    EXPECT_EQ(1000, r.Width());
    EXPECT_EQ(670, r.Height());
  }
  // The status bar and the settings form's buttons are on the screen with it.
  RECT bar{};
  win::GetWindowRect(dlg_->GetStatusBar().m_hWnd, &bar);
  EXPECT_LE(bar.bottom, work.bottom);
  lorvane::test::SaveSnapshot(
      "main_window_start_on_" + std::to_string(work.Width()) + "x" + std::to_string(work.Height()),
      RenderWindow(dlg_->m_hWnd));
}

TEST_F(MainWindowTest, TheStatusShowsTheNoCameraHintFromTheStart) {
  EXPECT_EQ(LoadTextById(60400), dlg_->GetStatusBar().GetPaneText(0));
}

TEST_F(MainWindowTest, StatusTextComesFromThePanel) {
  dlg_->SendMessage(WM_UPDATE_STATUS, 0, 0);
  EXPECT_EQ(LoadTextById(60400), dlg_->GetStatusBar().GetPaneText(0));
}

}  // namespace
