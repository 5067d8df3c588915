// Real mouse and key events (QTest) become the window's messages with the right parameters.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;
using lorvane::test::ProcessEvents;

// One recorded message. The lParam is kept split into its signed low and high words, which are a
// point for the mouse messages; for keys and timers those two numbers are no point, and the tests
// read just wp there.
struct Seen {
  UINT msg;
  WPARAM wp;
  int x;
  int y;
};

// A frame like the skinned dialogs: 3-pixel border, 26-pixel caption, own hit test.
class InputProbe : public Window {
 public:
  // Kept in order of arrival. Tests clear it between phases, so that a count such as "exactly one"
  // covers only what came after the clear.
  std::vector<Seen> seen;
  bool capture_on_press = false;
  // Overwritten at each WM_KEYDOWN, so it tells about the last key pressed and not about the whole
  // sequence.
  bool ctrl_down_in_keydown = false;
  // Flags for the tracking request made in OnNcMouseMove; 0 means no request.
  DWORD track = 0;

  // The window is always 300 x 200. Made at (100, 80) it covers x from 100 to 399, so a second one
  // at x = 500 does not overlap it.
  bool Make(int x, int y) {
    return CreateEx(0, nullptr, "input", WS_POPUP | WS_VISIBLE, RECT{x, y, x + 300, y + 200},
                    nullptr, 0);
  }
  // Returns copies, so a result stays valid after seen is cleared or grows.
  std::vector<Seen> Of(UINT msg) const {
    std::vector<Seen> out;
    for (const Seen& s : seen) {
      if (s.msg == msg)
        out.push_back(s);
    }
    return out;
  }

 protected:
  const MessageMap* GetMessageMap() const override {
    // Built at the first call and then shared by all probes, so it holds member pointers and
    // nothing of a single window. The qualified call fetches the base's map; an unqualified one
    // would come back here.
    static const MessageMap map = MessageMapOf<InputProbe>(Window::GetMessageMap())
                                      .On(WM_NCCALCSIZE, &InputProbe::OnNcCalcSize)
                                      .On(WM_NCHITTEST, &InputProbe::OnNcHitTest)
                                      .On(WM_MOUSEMOVE, &InputProbe::Record)
                                      .On(WM_LBUTTONDOWN, &InputProbe::OnLButtonDown)
                                      .On(WM_LBUTTONUP, &InputProbe::OnLButtonUp)
                                      .On(WM_LBUTTONDBLCLK, &InputProbe::Record)
                                      .On(WM_RBUTTONDOWN, &InputProbe::Record)
                                      .On(WM_NCMOUSEMOVE, &InputProbe::OnNcMouseMove)
                                      .On(WM_NCLBUTTONDOWN, &InputProbe::Record)
                                      .On(WM_MOUSEHOVER, &InputProbe::Record)
                                      .On(WM_MOUSELEAVE, &InputProbe::Record)
                                      .On(WM_NCMOUSELEAVE, &InputProbe::Record)
                                      .On(WM_CAPTURECHANGED, &InputProbe::Record)
                                      .On(WM_KEYDOWN, &InputProbe::OnKeyDown)
                                      .On(WM_KEYUP, &InputProbe::Record)
                                      .On(WM_CHAR, &InputProbe::Record)
                                      .On(WM_TIMER, &InputProbe::Record)
                                      .Build();
    return &map;
  }

 private:
  // Handlers get just wParam and lParam, so the message number is taken from the message being
  // dispatched. That lets Record serve many messages, and it means Add belongs inside a handler.
  LRESULT Add(WPARAM wp, LPARAM lp) {
    const MSG* m = GetCurrentMessage();
    seen.push_back(Seen{m->message, wp, GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    return 0;
  }
  LRESULT Record(WPARAM wp, LPARAM lp) { return Add(wp, lp); }
  // These insets must agree with OnNcHitTest and with the points the tests expect: window point
  // (50, 50) is client point (50 - 3, 50 - 26) = (47, 24).
  LRESULT OnNcCalcSize(WPARAM, LPARAM lp) {
    lorvane::test::InsetClient(lp, 3, 26);
    return 0;
  }
  // The point arrives in screen coordinates and is made relative to the window first. With the
  // window at (100, 80), screen point (140, 90) becomes (40, 10), which is in the caption. The
  // order of the checks decides where areas overlap.
  LRESULT OnNcHitTest(WPARAM, LPARAM lp) {
    RECT w{};
    GetWindowRect(&w);
    const int x = GET_X_LPARAM(lp) - w.left;
    const int y = GET_Y_LPARAM(lp) - w.top;
    if (x < 0 || y < 0 || x >= w.Width() || y >= w.Height())
      return HTNOWHERE;
    // Tested before the plain borders, which also contain this 3 x 3 corner and would otherwise
    // claim it.
    if (x >= w.Width() - 3 && y >= w.Height() - 3)
      return HTBOTTOMRIGHT;
    // Tested before the left border, so the top 26 rows count as caption right up to the window's
    // edge.
    if (y < 26)
      return HTCAPTION;
    if (x < 3)
      return HTLEFT;
    if (x >= w.Width() - 3 || y >= w.Height() - 3)
      return HTBORDER;
    return HTCLIENT;
  }
  LRESULT OnLButtonDown(WPARAM wp, LPARAM lp) {
    if (capture_on_press)
      SetCapture();
    return Add(wp, lp);
  }
  // The message is recorded before the capture is given up, so WM_LBUTTONUP stands in seen ahead
  // of the WM_CAPTURECHANGED that the release brings. The comparison leaves a capture held by
  // another window alone.
  LRESULT OnLButtonUp(WPARAM wp, LPARAM lp) {
    Add(wp, lp);
    if (GetCapture() == m_hWnd)
      ReleaseCapture();
    return 0;
  }
  // The request is made from inside a non-client move, when the mouse is known to be in the area
  // to be tracked. While track is not 0, each such move asks again.
  LRESULT OnNcMouseMove(WPARAM wp, LPARAM lp) {
    if (track != 0) {
      TRACKMOUSEEVENT tme;
      tme.dwFlags = track;
      tme.hwndTrack = m_hWnd;
      tme.dwHoverTime = 10;
      TrackMouseEvent(&tme);
    }
    return Add(wp, lp);
  }
  LRESULT OnKeyDown(WPARAM wp, LPARAM lp) {
    // GetKeyState sets the top bit of its signed 16-bit result while the key is down, hence the
    // test for a negative value.
    ctrl_down_in_keydown = GetKeyState(VK_CONTROL) < 0;
    return Add(wp, lp);
  }
};

TEST(Input, ClientAndNonClientMouseMessagesCarryTheirPoints) {
  InputProbe w;
  ASSERT_TRUE(w.Make(100, 80));
  QWidget* widget = WidgetOf(w.m_hWnd);
  QTest::mouseMove(widget, QPoint(50, 50));
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(60, 70));
  // y = 10 lies in the 26-pixel caption, so this press must come as WM_NCLBUTTONDOWN and leave the
  // WM_LBUTTONDOWN count at 1. Its screen point is (100 + 40, 80 + 10) = (140, 90).
  QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(40, 10));
  QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(40, 10));

  auto moves = w.Of(WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(47, moves[0].x) << "client coordinates: the client starts at (3, 26)";
  EXPECT_EQ(24, moves[0].y);
  auto downs = w.Of(WM_LBUTTONDOWN);
  ASSERT_EQ(1u, downs.size());
  EXPECT_EQ(MK_LBUTTON, downs[0].wp & MK_LBUTTON);
  EXPECT_EQ(47, downs[0].x);
  auto ups = w.Of(WM_LBUTTONUP);
  ASSERT_EQ(1u, ups.size());
  EXPECT_EQ(0u, ups[0].wp & MK_LBUTTON) << "the released button is no longer down";
  auto rights = w.Of(WM_RBUTTONDOWN);
  ASSERT_EQ(1u, rights.size());
  EXPECT_EQ(57, rights[0].x);
  EXPECT_EQ(44, rights[0].y);
  auto nc = w.Of(WM_NCLBUTTONDOWN);
  ASSERT_EQ(1u, nc.size());
  EXPECT_EQ(static_cast<WPARAM>(HTCAPTION), nc[0].wp);
  EXPECT_EQ(140, nc[0].x) << "non-client points are screen points";
  EXPECT_EQ(90, nc[0].y);
}

TEST(Input, DoubleClickBecomesDoubleClickMessage) {
  InputProbe w;
  ASSERT_TRUE(w.Make(100, 80));
  QTest::mouseDClick(WidgetOf(w.m_hWnd), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(1u, w.Of(WM_LBUTTONDBLCLK).size());
}

// The press makes the first probe take the capture. The mouse then goes to screen point (510, 120)
// over the other window, which is (510 - 100 - 3, 120 - 80 - 26) = (407, 14) for the capturing
// client: past its right edge and not clamped to it.
TEST(Input, CaptureKeepsMessagesComingOutsideTheWindow) {
  InputProbe w;
  ASSERT_TRUE(w.Make(100, 80));
  InputProbe other;
  ASSERT_TRUE(other.Make(500, 80));
  w.capture_on_press = true;
  QWidget* widget = WidgetOf(w.m_hWnd);
  QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(50, 50));
  ASSERT_EQ(w.m_hWnd, GetCapture());
  w.seen.clear();
  // Over another window, far to the right: still our client coordinates.
  QTest::mouseMove(WidgetOf(other.m_hWnd), QPoint(10, 40), 0);
  // The release reaches the capturing probe, whose OnLButtonUp then ends the capture.
  QTest::mouseRelease(WidgetOf(other.m_hWnd), Qt::LeftButton, {}, QPoint(10, 40));
  auto moves = w.Of(WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(500 + 10 - 100 - 3, moves.back().x);
  EXPECT_EQ(40 - 26, moves.back().y);
  EXPECT_EQ(1u, w.Of(WM_LBUTTONUP).size());
  EXPECT_TRUE(other.Of(WM_MOUSEMOVE).empty());
  EXPECT_TRUE(other.Of(WM_LBUTTONUP).empty());
  ASSERT_EQ(1u, w.Of(WM_CAPTURECHANGED).size()) << "releasing the capture is reported";
  EXPECT_EQ(nullptr, GetCapture());
}

TEST(Input, HoverAndLeaveTracking) {
  InputProbe w;
  ASSERT_TRUE(w.Make(100, 80));
  QWidget* widget = WidgetOf(w.m_hWnd);
  QTest::mouseMove(widget, QPoint(60, 60));
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_HOVER | TME_LEAVE;
  tme.hwndTrack = w.m_hWnd;
  tme.dwHoverTime = 10;
  ASSERT_TRUE(TrackMouseEvent(&tme));
  QTest::mouseMove(widget, QPoint(61, 61));
  // Waits in short rounds and stops at the first hover, so the 10 ms hover time is not turned into
  // an exact deadline.
  for (int i = 0; i < 40 && w.Of(WM_MOUSEHOVER).empty(); ++i)
    ProcessEvents(5);
  auto hover = w.Of(WM_MOUSEHOVER);
  ASSERT_EQ(1u, hover.size());
  // The hover carries the latest position, (61 - 3, 61 - 26), and not the one at which tracking
  // was requested.
  EXPECT_EQ(58, hover[0].x);
  EXPECT_EQ(35, hover[0].y);
  // Into the caption: the client area was left.
  QTest::mouseMove(widget, QPoint(61, 10));
  EXPECT_EQ(1u, w.Of(WM_MOUSELEAVE).size());
  EXPECT_TRUE(w.Of(WM_NCMOUSELEAVE).empty());

  // Non-client tracking: leaving the caption for the client area reports WM_NCMOUSELEAVE.
  w.track = TME_LEAVE | TME_NONCLIENT;
  QTest::mouseMove(widget, QPoint(62, 10));
  // Switched off after a single caption move, so exactly one request is pending when the mouse
  // goes on to the client area.
  w.track = 0;
  QTest::mouseMove(widget, QPoint(62, 60));
  EXPECT_EQ(1u, w.Of(WM_NCMOUSELEAVE).size());
  EXPECT_EQ(1u, w.Of(WM_MOUSELEAVE).size()) << "one leave per request";
}

// The child lies inside the parent's client area, so the mouse never crosses the parent's edge;
// the leave must come from the change of window under it. The first move, to client point (17,
// 14), is clear of the child at (100, 50).
TEST(Input, EnteringAChildWindowLeavesTheParentsClientArea) {
  InputProbe w;
  ASSERT_TRUE(w.Make(100, 80));
  HWND child =
      CreateWindowEx(0, "LorvaneWindow", "", WS_CHILD | WS_VISIBLE, 100, 50, 60, 40, w.m_hWnd, 5);
  QTest::mouseMove(WidgetOf(w.m_hWnd), QPoint(20, 40));
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_LEAVE;
  tme.hwndTrack = w.m_hWnd;
  TrackMouseEvent(&tme);
  QTest::mouseMove(WidgetOf(child), QPoint(10, 10));
  EXPECT_EQ(1u, w.Of(WM_MOUSELEAVE).size());
}

TEST(Input, KeysBecomeKeyAndCharMessages) {
  InputProbe w;
  ASSERT_TRUE(w.Make(100, 80));
  SetFocus(w.m_hWnd);
  QWidget* widget = WidgetOf(w.m_hWnd);
  QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
  // Control down, C down, C up, Control up.
  auto downs = w.Of(WM_KEYDOWN);
  ASSERT_EQ(2u, downs.size());
  EXPECT_EQ(static_cast<WPARAM>(VK_CONTROL), downs[0].wp);
  // Letter keys have their upper-case character as key code, whatever the shift state. The
  // lower-case form comes with WM_CHAR, as checked for 'x' below.
  EXPECT_EQ(static_cast<WPARAM>('C'), downs[1].wp);
  EXPECT_TRUE(w.ctrl_down_in_keydown);
  auto ups = w.Of(WM_KEYUP);
  ASSERT_EQ(2u, ups.size());
  EXPECT_EQ(static_cast<WPARAM>('C'), ups[0].wp);
  EXPECT_EQ(static_cast<WPARAM>(VK_CONTROL), ups[1].wp);
  w.seen.clear();
  QTest::keyClick(widget, Qt::Key_X);
  QTest::keyClick(widget, Qt::Key_Return);
  QTest::keyClick(widget, Qt::Key_Down);
  auto chars = w.Of(WM_CHAR);
  ASSERT_FALSE(chars.empty());
  EXPECT_EQ(static_cast<WPARAM>('x'), chars[0].wp);
  downs = w.Of(WM_KEYDOWN);
  ASSERT_EQ(3u, downs.size());
  EXPECT_EQ(static_cast<WPARAM>('X'), downs[0].wp);
  EXPECT_EQ(static_cast<WPARAM>(VK_RETURN), downs[1].wp);
  EXPECT_EQ(static_cast<WPARAM>(VK_DOWN), downs[2].wp);
  // The flag was true after Ctrl+C; the three plain keys have overwritten it since.
  EXPECT_FALSE(w.ctrl_down_in_keydown);
}

// A parent that turns Enter into Space for its child button during pre-translation.
class EnterToSpace : public Window {
 public:
  // Changes the message in place and returns false, so it goes on to the focused control with the
  // new key. Press and release are both changed, so the button sees a matching pair of Space
  // messages.
  bool PreTranslateMessage(MSG* msg) override {
    if ((msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) && msg->wParam == VK_RETURN) {
      msg->wParam = VK_SPACE;
    }
    return false;
  }
  std::vector<UINT> clicks;

 protected:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMapOf<EnterToSpace>(Window::GetMessageMap())
                                      .OnCommand(1, &EnterToSpace::OnOk)
                                      .Build();
    return &map;
  }

 private:
  void OnOk() { clicks.push_back(1); }
};

TEST(Input, PreTranslationCanChangeAKeyBeforeTheControlSeesIt) {
  EnterToSpace parent;
  ASSERT_TRUE(
      parent.CreateEx(0, nullptr, "p", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
  // The last argument, 1, is the control id that OnCommand(1, ...) in the parent's map answers to.
  HWND ok = CreateWindowEx(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 80, 26,
                           parent.m_hWnd, 1);
  SetFocus(ok);
  QTest::keyClick(WidgetOf(ok), Qt::Key_Return);
  EXPECT_EQ(1u, parent.clicks.size()) << "Enter pressed the focused button as Space does";
}

TEST(Input, TimersArriveAsTimerMessagesUntilKilled) {
  InputProbe w;
  ASSERT_TRUE(w.Make(0, 0));
  ASSERT_EQ(7u, SetTimer(w.m_hWnd, 7, 10));
  for (int i = 0; i < 100 && w.Of(WM_TIMER).empty(); ++i)
    ProcessEvents(5);
  auto ticks = w.Of(WM_TIMER);
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(7u, ticks[0].wp);
  EXPECT_TRUE(KillTimer(w.m_hWnd, 7));
  w.seen.clear();
  // Four times the 10 ms period, so a timer still running would have left a message in the emptied
  // record.
  ProcessEvents(40);
  EXPECT_TRUE(w.Of(WM_TIMER).empty());
  EXPECT_FALSE(KillTimer(w.m_hWnd, 7));
}

}  // namespace
