// The skinned frame as a real window: caption-button tracking with real mouse events, the
// caption double-click, the hit test end to end and the pixels the frame paints.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/detail/gdi_objects.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/win_api.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/base_dialog.h"
#include "ui/color_status_bar.h"
#include "ui/skin.h"

namespace {

using namespace win;
using lorvane::test::ProcessEvents;
using lorvane::test::ResourceImage;
using lorvane::test::Rgb;
namespace skin = lorvane::ui::skin;

// Opens real framed windows from one dialog template, drives them with Qt mouse events and window
// messages, and checks what they answer and paint. Window tests share a fixture that creates,
// styles, sizes and shows the frame, then keeps its Qt widget as the target for mouse events.
// Window coordinates serve for the mouse and rendered pixels, while hit-test messages take screen
// coordinates, 100 more on each axis for a window at (100, 100). Two further tests draw a caption
// button straight into an image, with no window at all.
constexpr UINT kTemplate = 205;  // the message box's template: a plain pop-up with a text

// A skinned frame that counts how it was asked to close instead of closing.
class TestFrame : public CBaseDialog {
 public:
  // The flag is set before the window exists, so the first paint already sees it.
  explicit TestFrame(bool close_enabled = true) : CBaseDialog(kTemplate, nullptr) {
    m_bCloseEnabled = close_enabled;
  }
  // The base handler is not called, so the window stays open after a close and the test can go on
  // examining it.
  void OnCancel() override { ++closes; }
  int closes = 0;
};

// Each test owns its frame as a local and passes it to Open, which must run before anything that
// uses widget_.
class FrameTest : public ::testing::Test {
 protected:
  // A 400 x 300 window at (100, 100) with the given style bits added.
  void Open(TestFrame& f, DWORD add_style, bool resizable) {
    ASSERT_TRUE(f.Create(kTemplate, nullptr));
    // The added bits reach a window that already exists, so SWP_FRAMECHANGED is needed to have the
    // frame worked out again.
    f.ModifyStyle(0, add_style, SWP_FRAMECHANGED);
    f.SetResizable(resizable);
    f.MoveWindow(100, 100, 400, 300, true);
    f.ShowWindow(SW_SHOW);
    // Lets the events of creating and showing run before the test sends its own input.
    ProcessEvents(20);
    widget_ = WidgetOf(f.m_hWnd);
    ASSERT_NE(nullptr, widget_);
  }
  // Window coordinates of the widget (the frameless window covers its whole frame).
  QPoint At(int x, int y) const { return QPoint(x, y); }
  // Press at from, move to to and release there.
  void Drag(QPoint from, QPoint to) {
    // The explicit move lets the frame follow the pointer between press and release; a release
    // alone would skip the tracking step.
    QTest::mousePress(widget_, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget_, to);
    QTest::mouseRelease(widget_, Qt::LeftButton, {}, to);
  }
  // A maximised frame covers the work area, one row short where that reaches the screen's
  // bottom edge.
  static void ExpectFillsTheWorkArea(TestFrame& f) {
    // ASSERT_TRUE returns from this helper only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    MONITORINFO mi;
    ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(f.m_hWnd, MONITOR_DEFAULTTONEAREST), &mi));
    RECT expected = mi.rcWork;
    // On a 1080-row screen with nothing docked at the bottom, the work area ends at 1080 and the
    // frame at 1079. With a work area ending at 1040 the frame ends at 1040 too.
    if (expected.bottom == mi.rcMonitor.bottom)
      expected.bottom -= 1;
    RECT r{};
    f.GetWindowRect(&r);
    EXPECT_EQ(expected, r);
  }
  QWidget* widget_ = nullptr;
};

// Close button of a 400-pixel-wide window: x 379-394, y 5-20.
constexpr int kCloseX = 386;
// Row 12 is seven rows below the button's top and column 386 seven columns from its left, so
// moving one pixel further still stays on the button.
constexpr int kCloseY = 12;

TEST_F(FrameTest, CloseActsOnlyOnReleaseOverIt) {
  TestFrame f;
  Open(f, 0, false);
  // Pressing sets three things at once: the pressed hit, the hot hit with look 2 (pressed), and
  // the mouse capture that keeps moves coming once the pointer is off the button.
  QTest::mousePress(widget_, Qt::LeftButton, {}, At(kCloseX, kCloseY));
  EXPECT_EQ(HTCLOSE, f.GetPressedHit());
  EXPECT_EQ(HTCLOSE, f.GetHotHit());
  EXPECT_EQ(2, f.GetHotLook());
  EXPECT_EQ(f.m_hWnd, GetCapture());

  // Only the hot hit is cleared here. The pressed hit survives, which is what allows the pointer
  // to come back and still complete the click.
  QTest::mouseMove(widget_, At(200, 150));  // off the button: normal look again
  EXPECT_EQ(0, f.GetHotHit());
  EXPECT_EQ(HTCLOSE, f.GetPressedHit());
  QTest::mouseMove(widget_, At(kCloseX + 1, kCloseY + 1));  // back: pressed again
  EXPECT_EQ(HTCLOSE, f.GetHotHit());
  EXPECT_EQ(2, f.GetHotLook());

  // The release counts because the pointer is on the button that was pressed. It must also clear
  // the pressed hit and give up the capture.
  QTest::mouseRelease(widget_, Qt::LeftButton, {}, At(kCloseX + 1, kCloseY + 1));
  EXPECT_EQ(1, f.closes);
  EXPECT_EQ(0, f.GetPressedHit());
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(FrameTest, CloseReleasedElsewhereDoesNothing) {
  TestFrame f;
  Open(f, 0, false);
  // Capture must end even when the release triggers nothing, or later mouse input would still go
  // to this frame.
  Drag(At(kCloseX, kCloseY), At(200, 150));
  EXPECT_EQ(0, f.closes);
  EXPECT_EQ(nullptr, GetCapture());
  // Pressed elsewhere, released over the button: no action either.
  QTest::mousePress(widget_, Qt::LeftButton, {}, At(200, 12));
  QTest::mouseRelease(widget_, Qt::LeftButton, {}, At(kCloseX, kCloseY));
  EXPECT_EQ(0, f.closes);
}

TEST_F(FrameTest, DisabledCloseNeverLooksHotOrPressedAndNeverCloses) {
  TestFrame f(/*close_enabled=*/false);
  Open(f, 0, false);
  const QImage disabled = ResourceImage(skin::kCloseButton.disabled);
  ASSERT_FALSE(disabled.isNull());
  // Renders the window afresh on each call and compares all 256 pixels of the 16 x 16 bitmap with
  // the area starting at (379, 5). The bitmap's alpha is forced to opaque so that only colour can
  // differ.
  const auto shows_disabled = [&] {
    const QImage img = RenderWindow(f.m_hWnd);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (img.pixel(379 + x, 5 + y) != (disabled.pixel(x, y) | 0xFF000000u))
          return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(shows_disabled());
  QTest::mouseMove(widget_, At(kCloseX, kCloseY));
  EXPECT_TRUE(shows_disabled()) << "hover";
  QTest::mousePress(widget_, Qt::LeftButton, {}, At(kCloseX, kCloseY));
  EXPECT_TRUE(shows_disabled()) << "pressed";
  QTest::mouseRelease(widget_, Qt::LeftButton, {}, At(kCloseX, kCloseY));
  EXPECT_TRUE(shows_disabled()) << "released";
  EXPECT_EQ(0, f.closes);
}

TEST_F(FrameTest, CaptionDoubleClickMaximisesToTheWorkArea) {
  TestFrame f;
  Open(f, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, true);
  // Column 200 is bare caption, clear of the system menu and the buttons, so the double-click is
  // taken by the caption itself.
  QTest::mouseDClick(widget_, Qt::LeftButton, {}, At(200, 12));
  ProcessEvents(20);
  EXPECT_TRUE(f.IsZoomed());
  ASSERT_NO_FATAL_FAILURE(ExpectFillsTheWorkArea(f));
  RECT r{};
  f.GetWindowRect(&r);
  // Maximised: the restore button takes the maximise button's place.
  EXPECT_EQ(HTMAXBUTTON,
            f.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.right - 1 - 22 - 8, r.top + 12)));
  // The frame is resizable, yet while maximised its left edge answers HTBORDER rather than HTLEFT,
  // so it offers no sizing there.
  EXPECT_EQ(HTBORDER, f.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.left, r.top + 100)));
}

TEST_F(FrameTest, HoverShowsTheHotLookUntilThePointerLeavesTheButton) {
  TestFrame f;
  Open(f, 0, false);
  // No button is held, so the look is 1 (hot), where a press would give 2.
  QTest::mouseMove(widget_, At(kCloseX, kCloseY));
  EXPECT_EQ(HTCLOSE, f.GetHotHit());
  EXPECT_EQ(1, f.GetHotLook());
  const QImage hot = ResourceImage(skin::kCloseButton.hot);
  // One sample stands for the whole image: bitmap pixel (8, 8) lands on window pixel (387, 13).
  EXPECT_EQ(hot.pixel(8, 8) | 0xFF000000u, RenderWindow(f.m_hWnd).pixel(379 + 8, 5 + 8));
  QTest::mouseMove(widget_, At(200, 12));  // still the caption, not a button
  EXPECT_EQ(0, f.GetHotHit());
  QTest::mouseMove(widget_, At(kCloseX, kCloseY));
  // Leaving is tried twice because the pointer can go to another part of the frame or into the
  // client area, and both must drop the hot state.
  QTest::mouseMove(widget_, At(200, 150));  // into the client area
  EXPECT_EQ(0, f.GetHotHit());
  const QImage normal = ResourceImage(skin::kCloseButton.normal);
  EXPECT_EQ(normal.pixel(8, 8) | 0xFF000000u, RenderWindow(f.m_hWnd).pixel(379 + 8, 5 + 8));
}

TEST_F(FrameTest, MaximiseAndRestoreButtons) {
  TestFrame f;
  Open(f, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, true);
  QTest::mouseClick(widget_, Qt::LeftButton, {}, At(368, 12));
  ProcessEvents(10);
  ASSERT_TRUE(f.IsZoomed());
  ASSERT_NO_FATAL_FAILURE(ExpectFillsTheWorkArea(f));
  RECT r{};
  f.GetWindowRect(&r);
  // The restore button now sits where the maximise button was.
  QWidget* w = WidgetOf(f.m_hWnd);
  // Mouse positions are relative to the widget, hence the width and not r.right. A maximised width
  // of 1920 gives column 1889.
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(r.Width() - 1 - 22 - 8, 12));
  ProcessEvents(10);
  EXPECT_FALSE(f.IsZoomed());
  // Restoring must bring back the exact rectangle from before maximising, not just the size.
  f.GetWindowRect(&r);
  EXPECT_EQ((RECT{100, 100, 500, 400}), r);
}

TEST_F(FrameTest, DraggingTheCornerResizesAResizableFrame) {
  TestFrame f;
  Open(f, 0, true);
  // Starts on the last pixel of the bottom right corner and moves by (30, 40): right goes from 500
  // to 530, bottom from 400 to 440, and the top left corner stays put.
  Drag(At(399, 299), At(429, 339));
  ProcessEvents(10);
  RECT r{};
  f.GetWindowRect(&r);
  EXPECT_EQ((RECT{100, 100, 530, 440}), r);
}

TEST_F(FrameTest, FixedFrameIgnoresItsBorder) {
  TestFrame f;
  Open(f, 0, false);
  // The same drag that resizes a resizable frame; here the rectangle must come out unchanged.
  Drag(At(399, 299), At(429, 339));
  RECT r{};
  f.GetWindowRect(&r);
  EXPECT_EQ((RECT{100, 100, 500, 400}), r);
}

TEST_F(FrameTest, ChildColoursComeFromTheSkin) {
  TestFrame f;
  Open(f, 0, false);
  // Nothing is drawn into this image. It only backs a device context in which the frame can set
  // its colours.
  QImage img(4, 4, QImage::Format_RGB32);
  HDC dc = CreateImageDC(&img);
  const HWND text = f.GetDlgItem(1100);
  // The brush the frame answers for its text control with the given colour request.
  const auto brush_for = [&](UINT msg) {
    // As with the Windows colour messages, the context goes in wParam, the control in lParam, and
    // the brush comes back as the result. The handler also sets colours in the context, so these
    // must be read before the next request overwrites them.
    return reinterpret_cast<HBRUSH>(
        f.SendMessage(msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(text)));
  };
  HBRUSH brush = brush_for(WM_CTLCOLOREDIT);
  ASSERT_NE(nullptr, brush);
  EXPECT_EQ(skin::kEditBack, brush->color);
  EXPECT_EQ(skin::kText, GetTextColor(dc));
  EXPECT_EQ(skin::kEditBack, GetBkColor(dc));
  brush = brush_for(WM_CTLCOLORSTATIC);
  ASSERT_NE(nullptr, brush);
  EXPECT_EQ(skin::kPanel, brush->color);
  EXPECT_EQ(skin::kPanel, GetBkColor(dc));
  brush = brush_for(WM_CTLCOLORBTN);
  ASSERT_NE(nullptr, brush);
  EXPECT_EQ(skin::kPanel, brush->color);
  DeleteDC(dc);
}

TEST_F(FrameTest, SeparatorMarkerIsHiddenAndDrawnAsTwoRows) {
  TestFrame f;
  // Open is not used, because the marker has to be added between creating the frame and showing
  // it.
  ASSERT_TRUE(f.Create(kTemplate, nullptr));
  f.MoveWindow(100, 100, 400, 300, true);
  const HWND marker = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 7, 200,
                                     300, 2, f.m_hWnd, skin::kSeparatorId);
  f.ShowWindow(SW_SHOW);
  // The picture is dropped; this call is here for the paint, which hides the marker.
  RenderWindow(f.m_hWnd);
  EXPECT_FALSE(IsWindowVisible(marker));
  // The marker was created after the dialog's initialisation: the first paint hides it, the
  // next one shows the rows alone.
  f.Invalidate(true);
  const QImage img = RenderWindow(f.m_hWnd);
  // Client row 200 is window row 229; the rows run from client x 16 to width - 16.
  EXPECT_EQ(Rgb(skin::kBlack), img.pixel(3 + 16, 229) | 0xFF000000u);
  // The second row lies directly below the first. The two checks after it sample one pixel left of
  // the line's start and one row below it, where the panel must be untouched.
  EXPECT_EQ(Rgb(skin::kCaptionLine), img.pixel(3 + 100, 230) | 0xFF000000u);
  EXPECT_EQ(Rgb(skin::kPanel), img.pixel(3 + 15, 229) | 0xFF000000u);
  EXPECT_EQ(Rgb(skin::kPanel), img.pixel(3 + 100, 231) | 0xFF000000u);
}

TEST_F(FrameTest, HitTestThroughTheWindow) {
  TestFrame f;
  // Only the maximise box is added, yet the minimise button's place must still answer HTMINBUTTON.
  Open(f, WS_MAXIMIZEBOX, true);
  struct Case {
    int x, y, hit;
  };
  // Window coordinates; the window sits at (100, 100).
  const Case cases[] = {
      {kCloseX, kCloseY, HTCLOSE}, {368, 12, HTMAXBUTTON},    {350, 12, HTMINBUTTON},
      {8, 12, HTSYSMENU},          {200, 12, HTCAPTION},      {200, 150, HTCLIENT},
      {0, 0, HTTOPLEFT},           {399, 299, HTBOTTOMRIGHT}, {200, 299, HTBOTTOM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // The close button at (386, 12) is asked for as screen point (486, 112).
    EXPECT_EQ(c.hit, f.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 100 + c.y)));
  }
}

TEST_F(FrameTest, FramePixels) {
  TestFrame f;
  Open(f, 0, false);
  const QImage img = RenderWindow(f.m_hWnd);
  // The picture covers the whole window, so pixel positions below are window coordinates.
  ASSERT_EQ(QSize(400, 300), img.size());
  const int W = 400, H = 300, y = 150, x = 200;
  struct Px {
    const char* what;
    int x, y;
    COLORREF c;
  };
  // From the left edge inwards: column 0 is the outer ring, 1 to 4 the border, 5 to 10 black, 11
  // the panel edge and 12 the client colour. The right side mirrors this, column n becoming W - 1
  // - n, so black ring 6 at column 10 is W - 11 = 389. The top differs because the caption sits
  // there: its line is row 26 and the panel edge row 33.
  const Px cases[] = {
      {"outer ring left", 0, y, skin::kBlack},
      {"outer ring bottom", x, H - 1, skin::kBlack},
      {"line under the caption", x, 26, skin::kCaptionLine},
      {"line under the caption, left end", 1, 26, skin::kCaptionLine},
      {"border ring 1", 1, y, skin::kBorder},
      {"border ring 4", 4, y, skin::kBorder},
      {"border ring 1 right", W - 2, y, skin::kBorder},
      {"border ring 4 bottom", x, H - 5 + 0, skin::kBorderLight},
      {"light line", 5 + 1, H - 5, skin::kBorderLight},
      {"black ring 1", 5, y, skin::kBlack},
      {"black ring 6", 10, y, skin::kBlack},
      {"black ring 6 top", x, 32, skin::kBlack},
      {"black ring 6 right", W - 11, y, skin::kBlack},
      {"panel edge top", x, 33, skin::kPanelEdgeLight},
      {"panel edge left", 11, y, skin::kPanelEdgeLight},
      {"panel edge bottom", x, H - 12, skin::kPanelEdgeDark},
      {"panel edge right", W - 12, y, skin::kPanelEdgeDark},
      {"client", 12, 34, skin::kPanel},
      {"client far corner", W - 13, H - 13, skin::kPanel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Rgb(c.c), img.pixel(c.x, c.y) | 0xFF000000u);
  }
}

TEST_F(FrameTest, SnapshotWithCaptionAndStatusBar) {
  TestFrame f;
  // Built by hand instead of through Open, so that the caption, size and status bar are in place
  // before the window is first shown.
  ASSERT_TRUE(f.Create(kTemplate, nullptr));
  f.ModifyStyle(0, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, SWP_FRAMECHANGED);
  f.SetResizable(true);
  f.SetCaptionText("Lorvane ver1.0.1");
  f.MoveWindow(50, 50, 520, 320, true);
  // The text control of the template stays hidden: only the frame and the bar show.
  ShowWindow(f.GetDlgItem(1100), SW_HIDE);
  ShowWindow(f.GetDlgItem(1), SW_HIDE);
  CColorStatusBar bar;
  bar.SetNoSizeGrip(true);
  ASSERT_TRUE(bar.Create(f.m_hWnd, WS_CHILD | WS_VISIBLE, 59393));
  const UINT ids[] = {59137};
  // The pane has to exist before its style, width and text can be set by index 0.
  bar.SetIndicators(ids, 1);
  bar.SetPaneInfo(0, 59137, CColorStatusBar::kPaneOwnerDraw | CColorStatusBar::kPaneNoBorders, 280);
  bar.SetBackgroundColor(skin::kStatusBack);
  RECT client{};
  f.GetClientRect(&client);
  // Starts 2 pixels in and is 20 narrower than the client, leaving 18 free on the right; 9 rows
  // stay free below. A client 500 wide gives a bar from 2 to 482.
  bar.MoveWindow(2, client.bottom - 9 - 20, client.right - 4 - 16, 20, true);
  bar.SetPaneText(0, "3 entries");
  f.ShowWindow(SW_SHOW);
  ProcessEvents(20);
  const QImage img = RenderWindow(f.m_hWnd);
  // No pixels are compared; the test asks only that a snapshot was saved.
  EXPECT_FALSE(lorvane::test::SaveSnapshot("frame_with_status_bar", img).empty());
}

}  // namespace

namespace {

TEST(CaptionButtonLooks, SnapshotEveryButtonInEveryLook) {
  using lorvane::ui::kButtonDisabled;
  using lorvane::ui::kButtonNormal;
  // The order fixes the rows of the sheet and has to match the comment below.
  const skin::CaptionButtonBitmaps kinds[] = {skin::kCloseButton, skin::kMaxButton,
                                              skin::kRestoreButton, skin::kMinButton};
  // Rows: close, maximise, restore, minimise; columns: normal, hot, pressed, disabled.
  QImage sheet(4 * 24 + 8, 4 * 24 + 8, QImage::Format_RGB32);
  sheet.fill(QColor(38, 38, 38));
  HDC dc = CreateImageDC(&sheet);
  for (int row = 0; row < 4; ++row) {
    CCaptionButton b;
    const auto& k = kinds[row];
    ASSERT_TRUE(b.Load(k.normal, k.hot, k.pressed, k.disabled, 0));
    EXPECT_EQ(16, b.Geometry().width);
    EXPECT_EQ(16, b.Geometry().height);
    // Looks 0 to 2 are passed to Draw as they are, while 3 stands for disabled, which is a state
    // of the button and not a look. The same number indexes the bitmap list used for the check.
    for (int look = 0; look < 4; ++look) {
      // The band places the button at (band.left, band.top + 4).
      const RECT band{8 + 24 * look, 4 + 24 * row - 4 + 1, 8 + 24 * look + 40, 4 + 24 * row + 22};
      // Row 1, look 2 gives the band (56, 25, 96, 50) and puts the button at (56, 29). Bands
      // overlap their right neighbour, but the 16-pixel button stays within its 24-pixel cell.
      b.SetState(look == 3 ? kButtonDisabled : kButtonNormal);
      b.Draw(dc, band, look == 3 ? -1 : look);
      // The image drawn is the look's own bitmap.
      const int ids[] = {k.normal, k.hot, k.pressed, k.disabled};
      const QImage expected = ResourceImage(ids[look]);
      const POINT p = b.GetPosition(band);
      EXPECT_EQ(expected.pixel(8, 8) | 0xFF000000u, sheet.pixel(p.x + 8, p.y + 8) | 0xFF000000u)
          << "row " << row << " look " << look;
    }
  }
  DeleteDC(dc);
  EXPECT_FALSE(lorvane::test::SaveSnapshot("caption_button_looks", sheet).empty());
}

TEST(CaptionButtonLooks, DisabledOrHiddenIgnoresTheLook) {
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::black);
  HDC dc = CreateImageDC(&img);
  CCaptionButton b;
  // Bitmaps are given in the order normal, hot, pressed, disabled, so 136 is the one expected
  // below.
  ASSERT_TRUE(b.Load(132, 133, 135, 136, -4));
  const RECT band{1, 1, 39, 27};
  b.SetState(lorvane::ui::kButtonDisabled);
  // Asks for the pressed look on purpose: the disabled state must win over it.
  b.Draw(dc, band, 2);
  const QImage disabled = ResourceImage(136);
  const POINT p = b.GetPosition(band);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Stops at the first wrong pixel instead of reporting up to 256 of them.
      ASSERT_EQ(disabled.pixel(x, y) | 0xFF000000u, img.pixel(p.x + x, p.y + y) | 0xFF000000u);
    }
  }
  // Wipes the disabled button drawn above; otherwise its pixels would remain and hide whether the
  // hidden state draws anything.
  img.fill(Qt::black);
  b.SetState(lorvane::ui::kButtonHidden);
  b.Draw(dc, band, 1);
  EXPECT_EQ(qRgb(0, 0, 0), img.pixel(p.x + 8, p.y + 8) | 0xFF000000u);
  DeleteDC(dc);
}

}  // namespace
