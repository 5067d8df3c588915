// Owner-drawn push button, check box and radio button with real mouse and keyboard input.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <memory>
#include <vector>

#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/gdi.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/color_check_button.h"
#include "ui/color_radio_button.h"
#include "ui/skin.h"
#include "ui/text_button.h"

namespace {

using namespace win;
using lorvane::test::Brightest;
using lorvane::test::ProcessEvents;
using lorvane::test::ResourceImage;
using lorvane::test::ResourceSize;
using lorvane::test::Rgb;
namespace skin = lorvane::ui::skin;

constexpr UINT kPushId = 1025;
constexpr UINT kCheckId = 1039;
constexpr UINT kRadioId = 1002;

// Top-level owner of the controls: counts the clicks it hears and, for the push button, the
// ones it acts on (after ConsumeClick, as every owner does).
class Host : public Window {
 public:
  bool Open(int w, int h) { return lorvane::test::OpenPopup(*this, w, h); }
  // The control becomes a child of m_hWnd, so its WM_COMMAND arrives at OnCommand below. Open must
  // have succeeded first, because the parent handle is read here.
  HWND Add(const char* text, DWORD style, int x, int y, int w, int h, UINT id) {
    return CreateWindowEx(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, w, h,
                          m_hWnd, id);
  }
  // Not owned. While it is null a push click is still counted in heard, but ConsumeClick is not
  // called and acted stays as it is.
  CTextButton* push = nullptr;
  int heard = 0;
  int acted = 0;
  // Ids in the order the clicks arrived, from every control of the host, so a test can check both
  // the sender and the number of clicks in one comparison.
  std::vector<UINT> clicked;

 protected:
  const MessageMap* GetMessageMap() const override {
    // Built on the first call and shared by all hosts. It chains to the Window map, so messages
    // other than WM_COMMAND keep their base handling.
    static const MessageMap map =
        MessageMapOf<Host>(Window::GetMessageMap()).On(WM_COMMAND, &Host::OnCommand).Build();
    return &map;
  }
  LRESULT OnCommand(WPARAM wp, LPARAM) {
    // The high word of wp is the notification code and the low word the control id. Other
    // notifications must not reach the counters.
    if (HIWORD(wp) != BN_CLICKED)
      return 0;
    clicked.push_back(LOWORD(wp));
    if (LOWORD(wp) == kPushId) {
      ++heard;
      // ConsumeClick is asked once per click heard. A click it refuses raises heard but not acted,
      // and the difference between the two counters is what the guard test reads.
      if (push != nullptr && push->ConsumeClick())
        ++acted;
    }
    return 0;
  }
};

// Whether the window shows the bitmap at (x, y) of its picture.
bool ShowsBitmap(const QImage& img, int x, int y, int bitmap_id) {
  // A bitmap that cannot be loaded has to fail here: with a height of 0 the loops below would
  // compare nothing and report a match.
  const QImage bmp = ResourceImage(bitmap_id);
  if (bmp.isNull())
    return false;
  for (int yy = 0; yy < bmp.height(); ++yy) {
    for (int xx = 0; xx < bmp.width(); ++xx) {
      // Forces the alpha byte to opaque on both sides, so only red, green and blue are compared.
      // One differing pixel is enough to reject the picture.
      if ((img.pixel(x + xx, y + yy) | 0xFF000000u) != (bmp.pixel(xx, yy) | 0xFF000000u)) {
        return false;
      }
    }
  }
  return true;
}

class ButtonsTest : public ::testing::Test {
 protected:
  // The fatal assertion keeps a test body from running against a host that has no window.
  void SetUp() override { ASSERT_TRUE(host_.Open(360, 200)); }
  // A "Set" push button at (x, y) drawn from the skin's faces, into *h.
  ::testing::AssertionResult AddPush(CTextButton& button, int x, int y, HWND* h) {
    *h = host_.Add("Set", BS_OWNERDRAW, x, y, 60, 20, kPushId);
    // Failures come back as an AssertionResult, so the ASSERT_TRUE around the call ends the test
    // itself. A fatal assertion inside this helper would only leave the helper.
    if (!button.SubclassWindow(*h))
      return ::testing::AssertionFailure() << "push button not subclassed";
    if (!button.LoadBitmaps(skin::kPushNormal, skin::kPushPressed, skin::kPushHot,
                            skin::kPushDisabled))
      return ::testing::AssertionFailure() << "push button faces not loaded";
    button.m_nDrawMode = 2;
    return ::testing::AssertionSuccess();
  }
  // The "Ping" check box, into *h.
  ::testing::AssertionResult AddPingCheck(CColorCheckButton& check, HWND* h) {
    *h = host_.Add("Ping", BS_AUTOCHECKBOX, 20, 60, 200, 20, kCheckId);
    if (!check.SubclassWindow(*h))
      return ::testing::AssertionFailure() << "check box not subclassed";
    return ::testing::AssertionSuccess();
  }
  // Belongs to the fixture and so outlives the button objects, which are locals of the test
  // bodies.
  Host host_;
};

// Follows the two host counters through four inputs. Heard goes 0, 1, 2, 3 and acted goes 0, 0, 1,
// 2: the drag-out sends nothing, Space is heard but refused, Enter and the last click both act.
TEST_F(ButtonsTest, PushReleasedOutsideDoesNotClickAndTheNextKeyPressIsIgnored) {
  CTextButton button;
  host_.push = &button;
  HWND h = nullptr;
  ASSERT_TRUE(AddPush(button, 20, 20, &h));
  // The button now has the size of its face. The positions below depend on that: (10, 8) must lie
  // on it and (150, 80) beyond it.
  button.SizeToBitmap();
  ProcessEvents(10);
  QWidget* w = WidgetOf(h);
  ASSERT_NE(nullptr, w);

  // The press starts on the button and m_bReleasedInside reads false while it is held. As the
  // release outside sends no BN_CLICKED, the host does not call ConsumeClick for this press, and
  // the next click meets the state it left.
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(10, 8));
  EXPECT_FALSE(button.m_bReleasedInside);
  QTest::mouseMove(w, QPoint(150, 80));
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(150, 80));
  EXPECT_EQ(0, host_.heard) << "a release outside sends no click";

  // The first keyboard press after that is heard but consumed by the guard.
  button.SetFocus();
  // Key presses go to the focused window, hence the SetFocus before it.
  QTest::keyClick(w, Qt::Key_Space);
  EXPECT_EQ(1, host_.heard);
  EXPECT_EQ(0, host_.acted);
  // The refused click leaves this flag false, yet the following Enter is accepted: the guard costs
  // one click, not all later ones.
  EXPECT_FALSE(button.m_bLastClickInside);
  // Enter presses the focused button like Space; this press acts.
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_EQ(2, host_.heard);
  EXPECT_EQ(1, host_.acted);
  // A click inside acts.
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 8));
  EXPECT_EQ(3, host_.heard);
  EXPECT_EQ(2, host_.acted);
  // The button is a local and dies before host_, so the host must not keep its address.
  host_.push = nullptr;
}

TEST_F(ButtonsTest, PushHoverTurnsOnAfterTheMouseRestsAndOffWhenItLeaves) {
  CTextButton button;
  HWND h = nullptr;
  ASSERT_TRUE(AddPush(button, 20, 20, &h));
  ProcessEvents(10);
  // The move alone sets m_bMouseInside. m_bHover follows only when the pointer has rested, so the
  // two flags are checked at different times.
  QTest::mouseMove(WidgetOf(h), QPoint(10, 8));
  EXPECT_TRUE(button.m_bMouseInside);
  ProcessEvents(60);  // rests longer than the 10 ms hover time
  EXPECT_TRUE(button.m_bHover);
  // Taken while hover is on, to be compared with the picture after the pointer has left.
  const QImage hot = RenderWindow(h);
  // The position is in the host's coordinates, well away from the button at (20, 20). The events
  // processed next let the leave arrive before the flags are read.
  QTest::mouseMove(WidgetOf(host_), QPoint(200, 150));
  ProcessEvents(10);
  EXPECT_FALSE(button.m_bHover);
  EXPECT_FALSE(button.m_bMouseInside);
  EXPECT_FALSE(hot == RenderWindow(h)) << "the hot face is gone";
}

// The second press of a double-click arrives as WM_LBUTTONDBLCLK instead of WM_LBUTTONDOWN. It has
// to count as a press too: the state goes 0, 1, 0 with two clicks heard. If it were dropped, the
// box would stay at 1 after a single click.
TEST_F(ButtonsTest, CheckBoxDoubleClickCountsAsTwoClicks) {
  CColorCheckButton check;
  HWND h = nullptr;
  ASSERT_TRUE(AddPingCheck(check, &h));
  // The messages of a double-click as the system delivers them.
  const LPARAM at = MAKELPARAM(5, 5);
  SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(h, WM_LBUTTONUP, 0, at);
  SendMessage(h, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessage(h, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(0, check.GetCheckState());
  EXPECT_EQ(2u, host_.clicked.size());
}

// A standard Windows check box answers to Space; this one must also take Enter, going from 0 to 1.
TEST_F(ButtonsTest, EnterTogglesTheFocusedCheckBox) {
  CColorCheckButton check;
  HWND h = nullptr;
  ASSERT_TRUE(AddPingCheck(check, &h));
  check.SetFocus();
  QTest::keyClick(WidgetOf(h), Qt::Key_Return);
  EXPECT_EQ(1, check.GetCheckState());
}

TEST_F(ButtonsTest, PushCaptionIsReadOnce) {
  CTextButton button;
  HWND h = nullptr;
  ASSERT_TRUE(AddPush(button, 20, 20, &h));
  // Rendered before the window text changes, so that the two pictures would differ if the new
  // caption were drawn.
  const QImage before = RenderWindow(h);
  button.SetWindowText("Cancel");
  const QImage after = RenderWindow(h);
  EXPECT_EQ("Set", button.m_strText);
  EXPECT_TRUE(before == after) << "the picture still shows the first caption";
  // The face comes from the skin: the button took the face's size.
  RECT r{};
  button.GetWindowRect(&r);
  // AddPush creates the window 60 by 20 and this test does not call SizeToBitmap, so a size equal
  // to the face shows that the button adjusted itself. Only width and height are compared, as
  // GetWindowRect gives screen coordinates.
  const SIZE face = ResourceSize(skin::kPushNormal);
  EXPECT_EQ(face.cx, r.Width());
  EXPECT_EQ(face.cy, r.Height());
}

TEST_F(ButtonsTest, CheckBoxSetCheckIndeterminateGivesChecked) {
  CColorCheckButton check;
  HWND h = nullptr;
  ASSERT_TRUE(AddPingCheck(check, &h));
  // AddPingCheck created it as BS_AUTOCHECKBOX. After subclassing the type bits read BS_OWNERDRAW,
  // so the check state has to be kept by the class and not by the button type.
  EXPECT_EQ(BS_OWNERDRAW, GetWindowLong(h, GWL_STYLE) & BS_TYPEMASK);

  // The message path knows two states only: BST_INDETERMINATE is stored as 1. The third state is
  // reached through SetCheckState(2), as the next step shows.
  SendMessage(h, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(1, check.GetCheckState());
  EXPECT_EQ(1, SendMessage(h, BM_GETCHECK, 0, 0));
  EXPECT_TRUE(ShowsBitmap(RenderWindow(h), 0, 0, skin::kCheckBitmaps[0]));

  check.SetCheckState(2);
  EXPECT_EQ(2, SendMessage(h, BM_GETCHECK, 0, 0));
  // Index 4 is the enabled indeterminate picture, the same number CheckBoxImage gives for it.
  EXPECT_TRUE(ShowsBitmap(RenderWindow(h), 0, 0, skin::kCheckBitmaps[4]));

  // A click from the third state gives checked; the owner hears the click too.
  QTest::mouseClick(WidgetOf(h), Qt::LeftButton, {}, QPoint(5, 5));
  // Clicking leads from 2 to 1 and then to 0; it does not go back to the third state.
  EXPECT_EQ(1, check.GetCheckState());
  // Comparing the whole vector also proves that exactly one click was sent.
  EXPECT_EQ(std::vector<UINT>{kCheckId}, host_.clicked);
  QTest::mouseClick(WidgetOf(h), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(0, check.GetCheckState());
  EXPECT_TRUE(ShowsBitmap(RenderWindow(h), 0, 0, skin::kCheckBitmaps[1]));
}

TEST_F(ButtonsTest, DisabledCheckBoxDrawsDisabledImageAndGreyText) {
  CColorCheckButton check;
  const HWND h =
      host_.Add("After getting response of ping", BS_AUTOCHECKBOX, 20, 60, 260, 20, kCheckId);
  ASSERT_TRUE(check.SubclassWindow(h));
  check.SetCheckState(1);
  // Starts at x = 25 to leave out the box picture, whose bright pixels would otherwise be measured
  // as text, and ends at the control's right edge, 25 + 235 = 260.
  const QRect text(25, 0, 235, 20);
  QImage img = RenderWindow(h);
  EXPECT_TRUE(ShowsBitmap(img, 0, 0, skin::kCheckBitmaps[0]));
  // Exact equality needs at least one pixel in the full text colour, which this long label
  // provides.
  EXPECT_EQ(GetGValue(skin::kText), Brightest(img, text));

  EnableWindow(h, false);
  img = RenderWindow(h);
  EXPECT_TRUE(ShowsBitmap(img, 0, 0, skin::kCheckBitmaps[2])) << "checked, disabled";
  EXPECT_EQ(GetGValue(skin::kTextDisabled), Brightest(img, text));
  // A point near the right end shows that the background stays the panel colour when the control
  // is disabled.
  EXPECT_EQ(Rgb(skin::kPanel), img.pixel(250, 2) | 0xFF000000u);
  // The state can still be set by code while the control is disabled, and the picture follows:
  // index 3 is unchecked and disabled.
  check.SetCheckState(0);
  EXPECT_TRUE(ShowsBitmap(RenderWindow(h), 0, 0, skin::kCheckBitmaps[3]));
}

// Clicking only notifies the owner. The state stays 0 until someone sets it, so an owner that
// wants the radio button switched on has to do it in its click handler.
TEST_F(ButtonsTest, RadioClickDoesNotChangeIt) {
  CColorRadioButton radio;
  const HWND h =
      host_.Add("Obtain IP address automatically", BS_AUTORADIOBUTTON, 20, 100, 260, 21, kRadioId);
  ASSERT_TRUE(radio.SubclassWindow(h));
  QTest::mouseClick(WidgetOf(h), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(0, radio.GetCheckState());
  EXPECT_EQ(std::vector<UINT>{kRadioId}, host_.clicked);
  // There is no third state here either: the message stores 1 and the checked picture appears.
  SendMessage(h, BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(1, SendMessage(h, BM_GETCHECK, 0, 0));
  EXPECT_TRUE(ShowsBitmap(RenderWindow(h), 0, 0, skin::kRadioBitmaps[0]));
}

TEST_F(ButtonsTest, SnapshotCheckAndRadioStates) {
  struct Box {
    const char* text;
    int state;  // 0, 1, 2 (check only)
    bool enabled;
    bool radio;
    int bitmap;  // the box it shows
  };
  const Box boxes[] = {
      {"Unchecked", 0, true, false, skin::kCheckBitmaps[1]},
      {"Checked", 1, true, false, skin::kCheckBitmaps[0]},
      {"Indeterminate", 2, true, false, skin::kCheckBitmaps[4]},
      {"Unchecked, disabled", 0, false, false, skin::kCheckBitmaps[3]},
      {"Checked, disabled", 1, false, false, skin::kCheckBitmaps[2]},
      {"Indeterminate, disabled", 2, false, false, skin::kCheckBitmaps[5]},
      {"Radio off", 0, true, true, skin::kRadioBitmaps[1]},
      {"Radio on", 1, true, true, skin::kRadioBitmaps[0]},
      {"Radio off, disabled", 0, false, true, skin::kRadioBitmaps[3]},
      {"Radio on, disabled", 1, false, true, skin::kRadioBitmaps[2]},
  };
  // Held by pointer so that the subclassed objects keep their addresses when the vectors grow.
  // They must also live until the sheet has been rendered.
  std::vector<std::unique_ptr<CColorCheckButton>> checks;
  std::vector<std::unique_ptr<CColorRadioButton>> radios;
  int y = 4;
  for (const auto& b : boxes) {
    // Id 0 serves for all of them, since no click is checked in this test.
    const HWND h =
        host_.Add(b.text, b.radio ? BS_AUTORADIOBUTTON : BS_AUTOCHECKBOX, 8, y, 200, 21, 0);
    if (b.radio) {
      radios.push_back(std::make_unique<CColorRadioButton>());
      radios.back()->SubclassWindow(h);
      radios.back()->SetCheckState(b.state == 1);
    } else {
      checks.push_back(std::make_unique<CColorCheckButton>());
      checks.back()->SubclassWindow(h);
      checks.back()->SetCheckState(b.state);
    }
    EnableWindow(h, b.enabled);
    // Rows are 21 high and 24 apart. The checking loop further down restarts at 4 and uses the
    // same step, so the two must change together.
    y += 24;
  }
  // Ten rows end at y = 4 + 10 * 24 = 244, more than the 200 the host was opened with. It grows to
  // 248 so that every row is in the picture.
  host_.MoveWindow(40, 40, 220, y + 4, true);
  ProcessEvents(10);
  const QImage sheet = RenderWindow(host_);
  EXPECT_FALSE(lorvane::test::SaveSnapshot("check_and_radio_states", sheet).empty());
  // Each box shows its state's picture at its left and its label in the state's text colour.
  y = 4;
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.text);
    EXPECT_TRUE(ShowsBitmap(sheet, 8, y, b.bitmap));
    // The text is smoothed: its brightest pixel is near its colour, far from the other state's.
    EXPECT_NEAR(GetGValue(b.enabled ? skin::kText : skin::kTextDisabled),
                Brightest(sheet, QRect(8 + 22, y, 170, 21)), 16);
    y += 24;
  }
}

TEST_F(ButtonsTest, SnapshotPushButtonFaces) {
  CTextButton button;
  HWND h = nullptr;
  ASSERT_TRUE(AddPush(button, 10, 10, &h));
  RECT r{};
  button.GetWindowRect(&r);
  // Room for four faces with 10 pixels around each: a face 60 wide would need 4 * 70 + 10 = 290.
  QImage sheet(4 * (r.Width() + 10) + 10, r.Height() + 20, QImage::Format_RGB32);
  sheet.fill(QColor(38, 38, 38));
  QPainter p(&sheet);
  int x = 10;
  // Must list the faces in the order of the shoot() calls below, because shot walks through this
  // array one entry per call.
  const int faces[] = {skin::kPushNormal, skin::kPushPressed, skin::kPushHot, skin::kPushDisabled};
  int shot = 0;
  // Each look draws its own face: left of the caption, inside the outer ring (where the
  // focused looks draw their focus dots), the button is the face pixel for pixel; an unfocused
  // look's key-coloured corners show the panel behind.
  const auto shoot = [&] {
    button.Invalidate(false);
    const QImage look = RenderWindow(h);
    // Drawn before the checks, so the saved sheet also shows a look that fails them.
    p.drawImage(x, 10, look);
    x += r.Width() + 10;
    SCOPED_TRACE(faces[shot]);
    const QImage face = ResourceImage(faces[shot++]);
    int wrong = 0;
    for (int fy = 1; fy + 1 < face.height(); ++fy) {
      // Columns 1 to 15 lie left of the caption; a caption that started further left would be
      // counted as wrong pixels.
      for (int fx = 1; fx < 16; ++fx) {
        if ((look.pixel(fx, fy) | 0xFF000000u) != (face.pixel(fx, fy) | 0xFF000000u))
          ++wrong;
      }
    }
    EXPECT_EQ(0, wrong) << "pixels that differ from the face";
    // With the focus the outer ring may hold focus dots, so the corner is checked only without it.
    if (GetFocus() != h) {
      EXPECT_EQ(Rgb(skin::kPanel), look.pixel(0, 0) | 0xFF000000u) << "a corner is the key";
    }
  };
  shoot();  // normal
  button.SetFocus();
  // Set directly instead of moving the mouse, so the look does not depend on the hover time.
  button.m_bHover = true;
  button.m_bMouseInside = true;
  // Puts the button in its pressed state without a click. Together with focus, hover and inside
  // this selects face 2.
  SendMessage(h, BM_SETSTATE, 1, 0);
  shoot();  // pressed
  // Lifts only the pressed state; hover and inside are still set, which leaves face 3.
  SendMessage(h, BM_SETSTATE, 0, 0);
  shoot();  // hot
  button.m_bHover = false;
  button.m_bMouseInside = false;
  EnableWindow(h, false);
  shoot();  // disabled
  // Ends painting on the sheet before it is saved.
  p.end();
  EXPECT_FALSE(lorvane::test::SaveSnapshot("push_button_faces", sheet).empty());
}

}  // namespace
