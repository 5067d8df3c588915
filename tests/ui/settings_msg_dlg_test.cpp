// The message box shown modally over an owner window: sizing from its text, icon, OK button
// and centring, closed with a real click on OK.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/ui/dc.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gdi.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window.h"
#include "res/strings/string_ids.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/msg_dlg.h"
#include "ui/skin.h"

namespace {

using namespace win;
using lorvane::test::ProcessEvents;
namespace skin = lorvane::ui::skin;
namespace ids = lorvane::res;

// Counts the closes that came through the OK button.
class CountingMsgDlg : public CMsgDlg {
 public:
  using CMsgDlg::CMsgDlg;
  void OnOK() override {
    ++oks;
    CMsgDlg::OnOK();
  }
  int oks = 0;
};

// What the test saw while the box was open.
struct Seen {
  int oks = 0;  // closes by the OK button
  bool ran = false;
  RECT window{};    // screen
  RECT text{};      // control 1100, client coordinates
  RECT text_dlu{};  // control 1100 as the template places it, in pixels
  bool ok_visible = false;
  RECT ok{};          // client coordinates
  bool icon = false;  // anything but the panel colour where the icon goes
  std::string shown;
  std::string caption;
  QImage picture;
};

class MsgDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateEx(0, nullptr, "", WS_POPUP, RECT{200, 150, 800, 550}, nullptr, 0));
    owner_.ShowWindow(SW_SHOW);
    ProcessEvents(10);
  }
  void TearDown() override { owner_.DestroyWindow(); }

  // Shows the message; while it is open, records what it shows and then closes it (with a
  // real click on OK when the box has the button).
  Seen Show(int message, int caption, int kind) {
    CountingMsgDlg dlg(owner_.m_hWnd);
    return ShowOn(dlg, message, caption, kind);
  }
  Seen ShowOn(CountingMsgDlg& dlg, int message, int caption, int kind) {
    const int oks_before = dlg.oks;
    Seen seen;
    QTimer::singleShot(50, [&] {
      seen.ran = true;
      ProcessEvents(10);
      const HWND h = dlg.m_hWnd;
      if (h == nullptr)
        return;
      GetWindowRect(h, &seen.window);
      const HWND text = GetDlgItem(h, 1100);
      GetWindowRect(text, &seen.text);
      MapWindowRect(nullptr, h, &seen.text);
      seen.text_dlu = RECT{52, 24, 52 + 112, 24 + 40};
      MapDialogRect(h, &seen.text_dlu);
      seen.shown = GetWindowText(text);
      seen.caption = dlg.GetCaptionText();
      const HWND ok = GetDlgItem(h, 1);
      seen.ok_visible = IsWindowVisible(ok);
      GetWindowRect(ok, &seen.ok);
      MapWindowRect(nullptr, h, &seen.ok);
      seen.picture = RenderWindow(h);
      // The icon's place: client (30, 20) and 32 pixels on, the client starting at (3, 29);
      // only the part left of the text control, which may cover the rest.
      const int right = std::min(33 + 32, static_cast<int>(seen.text.left) + 3);
      for (int y = 49; y < 49 + 32 && !seen.icon; ++y) {
        for (int x = 33; x < right && !seen.icon; ++x) {
          seen.icon =
              (seen.picture.pixel(x, y) & 0xFFFFFF) != (QColor(38, 38, 38).rgb() & 0xFFFFFF);
        }
      }
      if (seen.ok_visible) {
        QTest::mouseClick(WidgetOf(ok), Qt::LeftButton, {}, QPoint(10, 10));
      }
      if (dlg.m_hWnd != nullptr)
        dlg.EndDialog(IDCANCEL);
    });
    dlg.ShowMessage(message, caption, kind);
    EXPECT_EQ(nullptr, dlg.m_hWnd) << "the box is closed when ShowMessage returns";
    seen.oks = dlg.oks - oks_before;
    return seen;
  }

  // The text's extent as the box measures it: in a context with no font of its own chosen.
  SIZE Extent(const std::string& text) {
    SIZE s{};
    HDC dc = GetDC(owner_.m_hWnd);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    GetTextExtentPoint32(dc, text, &s);
    SelectObject(dc, old);
    ReleaseDC(owner_.m_hWnd, dc);
    return s;
  }

  Window owner_;
};

TEST_F(MsgDlgTest, ShortTextGivesABoxAsWideAsTheTextWithCentredOk) {
  const Seen s = Show(ids::IDS_SETTING_TIMEOUT, ids::IDS_CAPTION_ERROR, 100);
  ASSERT_TRUE(s.ran);
  EXPECT_EQ("Timeout", s.shown);
  EXPECT_EQ("Error", s.caption);
  const SIZE ext = Extent("Timeout");
  ASSERT_LT(ext.cx, 300);
  EXPECT_EQ(s.text_dlu.left - 10, s.text.left);
  EXPECT_EQ(s.text_dlu.top - 10, s.text.top);
  EXPECT_EQ(ext.cx, s.text.right - s.text.left);
  EXPECT_EQ(2 * ext.cy + 34, s.text.bottom - s.text.top);
  const int w = s.text.right + 34, h = s.text.bottom + 75;
  EXPECT_EQ(w, s.window.right - s.window.left);
  EXPECT_EQ(h, s.window.bottom - s.window.top);
  EXPECT_TRUE(s.ok_visible);
  EXPECT_EQ(1, s.oks) << "a click on OK closes the box";
  EXPECT_EQ((RECT{w / 2 - 40, h - 75, w / 2 + 40, h - 75 + 26}), s.ok);
  EXPECT_TRUE(s.icon);
  // The text starts right of the icon (client x 30, 32 wide) instead of covering it.
  EXPECT_GE(s.text.left, 30 + 32);
  // Centred over the owner (200, 150, 800, 550).
  EXPECT_NEAR(500, (s.window.left + s.window.right) / 2, 1);
  EXPECT_NEAR(350, (s.window.top + s.window.bottom) / 2, 1);
}

TEST_F(MsgDlgTest, LongTextWrapsIntoAThreeHundredPixelBoxWithOneMoreLine) {
  const Seen s = Show(ids::IDS_ADMIN_NAME_CHARACTERS, ids::IDS_CAPTION_ERROR, 100);
  ASSERT_TRUE(s.ran);
  const SIZE ext = Extent(s.shown);
  ASSERT_GT(ext.cx, 300);
  EXPECT_EQ(300, s.text.right - s.text.left);
  EXPECT_EQ(ext.cy * (ext.cx / 300 + 1) + 34, s.text.bottom - s.text.top);
  EXPECT_EQ(s.text.right + 34, s.window.right - s.window.left);
}

TEST_F(MsgDlgTest, InformationKindShowsIconAndOk) {
  const Seen s = Show(ids::IDS_SETTING_OK, ids::IDS_CAPTION_INFORMATION, 101);
  ASSERT_TRUE(s.ran);
  EXPECT_EQ("Information", s.caption);
  EXPECT_TRUE(s.ok_visible);
  EXPECT_TRUE(s.icon);
}

TEST_F(MsgDlgTest, OtherKindShowsNeitherIconNorButtonAndIsNotCentred) {
  const Seen s = Show(ids::IDS_SETTING_OK, ids::IDS_CAPTION_INFORMATION, 7);
  ASSERT_TRUE(s.ran);
  EXPECT_FALSE(s.ok_visible);
  EXPECT_FALSE(s.icon);
  EXPECT_EQ(0, s.window.left);
  EXPECT_EQ(0, s.window.top);
}

// One message box object serves every message of the run, one at a time.
TEST_F(MsgDlgTest, OneObjectShowsMessageAfterMessage) {
  CountingMsgDlg dlg(owner_.m_hWnd);
  const Seen ok = ShowOn(dlg, ids::IDS_SETTING_OK, ids::IDS_CAPTION_INFORMATION, 101);
  ASSERT_TRUE(ok.ran);
  EXPECT_EQ("Setting is OK.", ok.shown);
  EXPECT_FALSE(lorvane::test::SaveSnapshot("msg_box_setting_ok", ok.picture).empty());
  const Seen failed = ShowOn(dlg, ids::IDS_CONFIG_READ_FAILED, ids::IDS_CAPTION_ERROR, 100);
  ASSERT_TRUE(failed.ran);
  EXPECT_EQ("Error", failed.caption);
  EXPECT_TRUE(failed.ok_visible);
  EXPECT_EQ(1, failed.oks);
  EXPECT_EQ("Failed to read from \"redaVud.ini\" file.", failed.shown);
  EXPECT_FALSE(lorvane::test::SaveSnapshot("msg_box_config_read_failed", failed.picture).empty());
}

}  // namespace
