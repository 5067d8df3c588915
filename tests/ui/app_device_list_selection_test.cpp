// The device list's selection belongs to cameras, not to row numbers: across header sorts,
// the initial sort and removals the highlight stays on the selected cameras, and whatever
// changes the selection (clicks, keys, right clicks, removals, select all, Cancel) is what
// the main window hears, so that the settings form's camera is the single highlighted one.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <set>

#include "app/device_messages.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/win_api.h"
#include "tests/support/camera_fixture.h"
#include "tests/support/window/device_panel_fixture.h"
#include "tests/support/window/panel_host.h"
#include "tests/support/window/ui_test_support.h"

namespace lorvane::test {
namespace {

class ListSelectionTest : public DevicePanelTest {
 protected:
  win::HWND List() { return host_->list().m_hWnd; }
  std::string MacAt(int row) {
    return host_->list().GetRows()[static_cast<std::size_t>(row)]->GetMacText();
  }
  // The cameras of the rows the control highlights.
  std::set<std::string> Highlighted() {
    std::set<std::string> macs;
    for (int i = win::ListView_GetNextItem(List(), -1, win::LVNI_SELECTED); i >= 0;
         i = win::ListView_GetNextItem(List(), i, win::LVNI_SELECTED))
      macs.insert(MacAt(i));
    return macs;
  }
  std::string Focused() {
    const int row = win::ListView_GetNextItem(List(), -1, win::LVNI_FOCUSED);
    return row < 0 ? std::string() : MacAt(row);
  }
  // The camera the main window was last told about ("" for none).
  std::string Told() {
    return host_->log().selected.empty() ? "?" : host_->log().selected.back().mac;
  }
  // Every camera the main window heard of as the user's selection since the log was cleared.
  std::set<std::string> EverTold() {
    std::set<std::string> macs;
    for (const auto& s : host_->log().selected) {
      if (s.wp == 1)
        macs.insert(s.mac);
    }
    return macs;
  }
  int RowOf(const std::string& mac) {
    const auto& rows = host_->list().GetRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]->GetMacText() == mac)
        return static_cast<int>(i);
    }
    return -1;
  }
};

using Macs = std::set<std::string>;

// Regression: after a header click the highlight stayed on the row number, now another camera.
TEST_F(ListSelectionTest, AHeaderSortKeepsTheSelectedCameraHighlightedAndFocused) {
  host_->OpenPanel();
  Found(Camera(1, 32));
  Found(Camera(2, 20));
  Found(Camera(3, 12));
  Found(Camera(4, 40));
  Click(RowOf(MacOf(3)));
  ASSERT_EQ(Macs{MacOf(3)}, Highlighted());
  host_->log().Clear();

  ClickHeader(0);  // descending: .40 .32 .20 .12
  EXPECT_EQ(3, RowOf(MacOf(3)));
  EXPECT_EQ(Macs{MacOf(3)}, Highlighted());
  EXPECT_EQ(MacOf(3), Focused());
  ClickHeader(0);  // ascending: .12 first
  EXPECT_EQ(0, RowOf(MacOf(3)));
  EXPECT_EQ(Macs{MacOf(3)}, Highlighted());
  EXPECT_EQ(MacOf(3), Focused());
  // Nothing told the main window of another camera; the list's selection list agrees.
  EXPECT_TRUE(EverTold().empty() || EverTold() == Macs{MacOf(3)});
  ASSERT_EQ(1u, host_->list().GetSelection().size());
  EXPECT_EQ(MacOf(3), host_->list().GetSelection()[0]->GetMacText());

  // The keyboard goes on from the camera, not from its old row number.
  Key(Qt::Key_Down);
  EXPECT_EQ(Macs{MacOf(2)}, Highlighted());
  EXPECT_EQ(MacOf(2), Told());
}

TEST_F(ListSelectionTest, TheInitialSortKeepsTheSelectedCamera) {
  host_->OpenPanel();
  Found(Camera(1, 30));
  Found(Camera(2, 9));
  Found(Camera(3, 10));
  Click(0);  // .30, the last row once sorted
  ASSERT_EQ(Macs{MacOf(1)}, Highlighted());
  for (int i = 0; i < 150 && RowOf(MacOf(1)) != 2; ++i)
    ProcessEvents(20);
  ASSERT_EQ(2, RowOf(MacOf(1))) << "the one-second sort did not run";
  EXPECT_EQ(Macs{MacOf(1)}, Highlighted());
  EXPECT_EQ(MacOf(1), Focused());
  EXPECT_EQ(MacOf(1), Told());
}

TEST_F(ListSelectionTest, RemovalsKeepTheOthersAndASelectedCameraLeavesTheSelection) {
  host_->OpenPanel();
  for (int i = 1; i <= 6; ++i)
    Found(Camera(i, static_cast<std::uint8_t>(10 + i)));
  Click(3);  // camera 4
  Report(FakeSearch::lost, Camera(1, 11));
  EXPECT_EQ(2, RowOf(MacOf(4)));
  EXPECT_EQ(Macs{MacOf(4)}, Highlighted());
  EXPECT_EQ(MacOf(4), Focused());
  EXPECT_EQ(MacOf(4), Told());

  // Three selected, then sorted descending: the same three, and the status says so.
  Click(RowOf(MacOf(2)));
  Click(RowOf(MacOf(3)), Qt::ControlModifier);
  Click(RowOf(MacOf(5)), Qt::ControlModifier);
  ClickHeader(0);
  ClickHeader(0);
  const Macs three{MacOf(2), MacOf(3), MacOf(5)};
  EXPECT_EQ(three, Highlighted());
  EXPECT_EQ("3 entries selected", host_->panel().GetStatusText(STATUS_SELECTED));

  // A selected camera that goes silent leaves the selection as a selection change does.
  host_->log().Clear();
  Report(FakeSearch::lost, Camera(3, 13));
  EXPECT_EQ((Macs{MacOf(2), MacOf(5)}), Highlighted());
  EXPECT_EQ(std::vector<win::WPARAM>{STATUS_SELECTED}, host_->log().status);
  EXPECT_EQ("2 entries selected", host_->panel().GetStatusText(STATUS_SELECTED));
  EXPECT_EQ("", Told());
  // One left: it is the form's camera now.
  Report(FakeSearch::lost, Camera(5, 15));
  EXPECT_EQ(Macs{MacOf(2)}, Highlighted());
  ASSERT_FALSE(host_->log().selected.empty());
  EXPECT_EQ(1u, host_->log().selected.back().wp);
  EXPECT_EQ(MacOf(2), Told());
  // None left: the form hears that nothing is selected.
  Report(FakeSearch::lost, Camera(2, 12));
  EXPECT_TRUE(Highlighted().empty());
  EXPECT_EQ("", Told());
  EXPECT_EQ("2 entries", host_->panel().GetStatusText(STATUS_SELECTED));
  // A camera that was never selected goes: the total, nothing about the selection.
  host_->log().Clear();
  Report(FakeSearch::lost, Camera(6, 16));
  EXPECT_TRUE(host_->log().selected.empty());
  EXPECT_EQ(std::vector<win::WPARAM>{STATUS_TOTAL}, host_->log().status);
}

// Regression: a right click moved the highlight without the form hearing of it.
TEST_F(ListSelectionTest, ARightClickThatSelectsAnotherRowTellsTheMainWindowBeforeTheMenu) {
  host_->OpenPanel();
  for (int i = 1; i <= 3; ++i)
    Found(Camera(i, static_cast<std::uint8_t>(10 + i)));
  Click(0);
  std::string told_while_menu_open;
  QTimer::singleShot(150, [&] {
    told_while_menu_open = Told();
    win::keybd_event(win::VK_ESCAPE, 0, 0, 0);
    win::keybd_event(win::VK_ESCAPE, 0, win::KEYEVENTF_KEYUP, 0);
  });
  QTest::mouseClick(host_->ListWidget(), Qt::RightButton, {}, host_->RowPoint(2));
  ProcessEvents(300);
  EXPECT_EQ(Macs{MacOf(3)}, Highlighted());
  EXPECT_EQ(MacOf(3), told_while_menu_open);
  EXPECT_EQ(MacOf(3), Told());
}

// Every other way the control changes its selection reaches the main window too.
TEST_F(ListSelectionTest, KeysAndSelectAllAreToldAsTheHighlightChanges) {
  host_->OpenPanel();
  for (int i = 1; i <= 5; ++i)
    Found(Camera(i, static_cast<std::uint8_t>(10 + i)));
  Click(1);
  ASSERT_EQ(MacOf(2), Told());
  Key(Qt::Key_End);
  EXPECT_EQ(Macs{MacOf(5)}, Highlighted());
  EXPECT_EQ(MacOf(5), Told());
  Key(Qt::Key_Home);
  EXPECT_EQ(MacOf(1), Told());
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ((Macs{MacOf(1), MacOf(2)}), Highlighted());
  EXPECT_EQ("", Told());
  Click(3);
  ASSERT_EQ(MacOf(4), Told());
  host_->panel().SelectAllRows();
  EXPECT_EQ(5u, Highlighted().size());
  EXPECT_EQ("", Told()) << "five selected: no camera in the form";
}

// Regression: a keystroke's selection reaches the list's selection list through a posted check;
// a lost camera handled before that check put the old selection back on the control.
TEST_F(ListSelectionTest, ALostCameraQueuedBeforeAKeystrokesCheckKeepsTheKeystrokesSelection) {
  struct Case {
    const char* what;
    int clicked;  // the camera selected first
    int lost;     // the camera whose loss waits in the queue
    int key;
    Qt::KeyboardModifiers mods;
    Macs want;
  };
  const Case cases[] = {
      {"End, a camera above goes", 3, 1, Qt::Key_End, {}, Macs{MacOf(8)}},
      {"Home, a camera above goes", 5, 4, Qt::Key_Home, {}, Macs{MacOf(2)}},
      {"Shift+Down, a camera below goes", 5, 8, Qt::Key_Down, Qt::ShiftModifier,
       Macs{MacOf(5), MacOf(6)}},
  };
  host_->OpenPanel();
  for (int i = 1; i <= 8; ++i)
    Found(Camera(i, static_cast<std::uint8_t>(10 + i)));
  ProcessEvents(1100);  // past the initial sort: rows in camera order
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Click(RowOf(MacOf(c.clicked)));
    ASSERT_EQ(MacOf(c.clicked), Told());
    // The report waits in the queue while the key goes down; the queue runs before the key
    // comes up (the key-up re-reads the control's states).
    std::thread worker([&] {
      const unsi_device d = MakeCamera(Camera(c.lost, static_cast<std::uint8_t>(10 + c.lost)));
      FakeSearch::lost(&d, FakeSearch::user);
    });
    worker.join();
    QTest::keyPress(host_->ListWidget(), static_cast<Qt::Key>(c.key), c.mods);
    ProcessEvents(50);
    QTest::keyRelease(host_->ListWidget(), static_cast<Qt::Key>(c.key), c.mods);
    ProcessEvents(20);
    ASSERT_EQ(-1, RowOf(MacOf(c.lost)));
    EXPECT_EQ(c.want, Highlighted());
    EXPECT_EQ(c.want.size(), host_->list().GetSelection().size());
    EXPECT_EQ(c.want.size() == 1 ? *c.want.begin() : std::string(), Told());
  }
}

// Regression: after Cancel the list kept the camera's MAC, and its next report made it the
// form's camera again.
TEST_F(ListSelectionTest, AfterClearingTheSelectionAReportOfTheCameraTellsNothing) {
  host_->OpenPanel();
  for (int i = 1; i <= 3; ++i)
    Found(Camera(i, static_cast<std::uint8_t>(10 + i)));
  Click(1);
  ASSERT_EQ(MacOf(2), Told());
  host_->list().ClearSelection();
  EXPECT_TRUE(Highlighted().empty());
  EXPECT_EQ("", Focused());
  EXPECT_EQ("3 entries", host_->panel().GetStatusText(STATUS_SELECTED));
  host_->log().Clear();
  Report(FakeSearch::updated, Camera(2, 99));
  EXPECT_TRUE(host_->log().selected.empty());
  // Picking it again makes it the form's camera, and then its reports follow.
  Click(RowOf(MacOf(2)));
  Report(FakeSearch::updated, Camera(2, 98));
  ASSERT_FALSE(host_->log().selected.empty());
  EXPECT_EQ(0u, host_->log().selected.back().wp);
  EXPECT_EQ("192.168.0.98", host_->log().selected.back().address);
}

TEST_F(ListSelectionTest, SnapshotOfASelectionKeptAcrossAResort) {
  host_->OpenPanel();
  for (int i = 1; i <= 12; ++i)
    Found(Camera(i, static_cast<std::uint8_t>(i % 2 == 0 ? 100 - i : 10 + i)));
  Click(2);
  Click(5, Qt::ControlModifier);
  const Macs picked = Highlighted();
  ClickHeader(0);
  ASSERT_EQ(picked, Highlighted());
  SaveSnapshot("device_panel_selection_kept_across_resort",
               win::RenderWindow(host_->panel().m_hWnd));
}

}  // namespace
}  // namespace lorvane::test
