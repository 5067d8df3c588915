// Skinned edit, group box and status bar as real windows, checked by their pixels.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <vector>

#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/base_dialog.h"
#include "ui/color_edit.h"
#include "ui/color_group_box.h"
#include "ui/color_status_bar.h"
#include "ui/fonts.h"
#include "ui/skin.h"

namespace {

using namespace win;
using lorvane::test::Brightest;
using lorvane::test::ProcessEvents;
using lorvane::test::Rgb;
namespace skin = lorvane::ui::skin;

constexpr COLORREF kParentStatic = RGB(0, 0, 128);  // what the host answers for statics

// Top-level owner that gives its children a colour no skinned control paints by itself.
class Host : public Window {
 public:
  Host() : brush_(CreateSolidBrush(kParentStatic)) {}
  // The window goes before the brush: while it lives, its children can still ask for colours and
  // be handed brush_, which would by then be a deleted handle.
  ~Host() override {
    DestroyDetached();
    DeleteObject(brush_);
  }
  bool Open(int w, int h) { return lorvane::test::OpenPopup(*this, w, h); }

 protected:
  // The map is built on the first call and shared by every Host. It is chained to Window's map, so
  // messages not listed here still find the base handlers.
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMapOf<Host>(Window::GetMessageMap())
                                      .On(WM_CTLCOLORSTATIC, &Host::OnCtlColor)
                                      .On(WM_CTLCOLOREDIT, &Host::OnCtlColor)
                                      .On(WM_ERASEBKGND, &Host::OnErase)
                                      .Build();
    return &map;
  }
  // Answers for both colour messages because Win32 edits ask with WM_CTLCOLOREDIT when enabled and
  // with WM_CTLCOLORSTATIC when disabled. A control that paints itself therefore shows
  // kParentStatic in either state. The brush is only lent to the control; Host keeps ownership.
  LRESULT OnCtlColor(WPARAM wp, LPARAM) {
    SetTextColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 0));
    SetBkColor(reinterpret_cast<HDC>(wp), kParentStatic);
    return reinterpret_cast<LRESULT>(brush_);
  }
  // Reads `background` at each erase, so a test can change the colour and call Invalidate. TRUE
  // reports the erase as done.
  LRESULT OnErase(WPARAM wp, LPARAM) {
    RECT r{};
    GetClientRect(&r);
    FillSolidRect(reinterpret_cast<HDC>(wp), &r, background);
    return TRUE;
  }

 public:
  COLORREF background = skin::kPanel;

 private:
  HBRUSH brush_;
};

// Forces the alpha byte to 0xFF, so the comparison with an opaque colour depends on red, green and
// blue alone, whatever the picture's format keeps in alpha.
QRgb At(const QImage& img, int x, int y) {
  return img.pixel(x, y) | 0xFF000000u;
}

// The skinned controls are locals of the test bodies while host_ belongs to the fixture, so the
// control objects are destroyed before the parent window is.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host_.Open(420, 260)); }
  // An edit with the skin's 2-pixel border whose client area is client_w wide.
  HWND AddEdit(CColorEdit& edit, const char* text, DWORD style, int x, int y, int client_w) {
    const HWND h = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", text,
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | style, x, y,
                                  client_w, 20, host_, 0);
    EXPECT_TRUE(edit.SubclassWindow(h));
    // The first width, client_w, still includes the borders. The frame is measured after
    // subclassing and added back: for client_w 60 and a 2-pixel border the client is first 56
    // wide, the difference is 4, and the window ends up 64 wide with a 60-pixel client.
    RECT window{}, client{};
    GetWindowRect(h, &window);
    GetClientRect(h, &client);
    MoveWindow(h, x, y, client_w + window.Width() - client.Width(), 20, true);
    edit.SetFontFromDescription(lorvane::ui::DialogFontDescription());
    return h;
  }
  Host host_;
};

TEST_F(ControlsTest, DisabledAddressEditIsGreyOnThePanelColour) {
  CColorEdit edit;
  const HWND h = AddEdit(edit, "192.168.0.10", 0, 10, 10, 120);
  EnableWindow(h, false);
  const QImage img = RenderWindow(h);
  RECT window{}, client{};
  GetWindowRect(h, &window);
  GetClientRect(h, &client);
  // Half the width difference is the border on one side. The picture covers the whole window, so
  // client coordinates are shifted by this amount, and the same inset is used vertically.
  const int inset = (window.Width() - client.Width()) / 2;
  EXPECT_EQ(Rgb(skin::kEditBorder), At(img, 0, 10)) << "outer ring";
  EXPECT_EQ(Rgb(skin::kEditBack), At(img, 1, 10)) << "inner ring";
  // Samples the far right end of the client, which the left-aligned address does not reach, so the
  // pixel is background and not text.
  EXPECT_EQ(Rgb(skin::kPanel), At(img, inset + client.right - 1, inset + 1)) << "client";
  // Works because the text is lighter than the panel: the brightest client pixel is then one fully
  // covered by a glyph. Text in a brighter colour would raise the value and fail the check.
  EXPECT_EQ(GetGValue(skin::kTextDisabled),
            Brightest(img, QRect(inset, inset, client.right, client.bottom)));
}

// The state is the same as in the address test and only ES_PASSWORD differs, yet the client must
// show the parent's colour and not kPanel.
TEST_F(ControlsTest, DisabledPasswordEditPaintsItself) {
  CColorEdit edit;
  const HWND h = AddEdit(edit, "secret", ES_PASSWORD, 10, 40, 120);
  EnableWindow(h, false);
  const QImage img = RenderWindow(h);
  // The edit's own painting takes its colours from the parent, not from the skin's panel.
  EXPECT_EQ(Rgb(kParentStatic), At(img, img.width() - 4, img.height() / 2));
}

TEST_F(ControlsTest, EnabledEditPaintsItselfWithItsParentsColours) {
  CColorEdit edit;
  const HWND h = AddEdit(edit, "10.0.0.1", 0, 10, 70, 120);
  const QImage img = RenderWindow(h);
  // With a 120-pixel client the window is 124 wide, so this is x 120: inside the client, which
  // spans 2 to 121, and to the right of the short text.
  EXPECT_EQ(Rgb(kParentStatic), At(img, img.width() - 4, img.height() / 2));
  // The outer ring has the skin's colour even though the client area is painted with the parent's.
  EXPECT_EQ(Rgb(skin::kEditBorder), At(img, 0, 5));
}

// Compares whole pictures instead of reading text. The first ten characters of the long string
// equal the second string, so both edits must look identical. The nine-character edit is the
// counter-check: it proves that one character more or less does change the picture.
TEST_F(ControlsTest, RightAlignedDisabledEditSixtyPixelsWideShowsTenCharacters) {
  CColorEdit a, b, c;
  const HWND fifteen = AddEdit(a, "123456789012345", ES_RIGHT, 10, 100, 60);
  const HWND ten = AddEdit(b, "1234567890", ES_RIGHT, 10, 130, 60);
  const HWND nine = AddEdit(c, "123456789", ES_RIGHT, 10, 160, 60);
  RECT client{};
  GetClientRect(fifteen, &client);
  // The ten-character result is tied to this width, so the test stops here if the client is not
  // exactly 60 pixels wide.
  ASSERT_EQ(60, client.Width());
  for (HWND h : {fifteen, ten, nine})
    EnableWindow(h, false);
  const QImage img15 = RenderWindow(fifteen);
  EXPECT_TRUE(img15 == RenderWindow(ten)) << "only the first ten characters are drawn";
  EXPECT_FALSE(img15 == RenderWindow(nine));
}

TEST_F(ControlsTest, GroupBoxFrameAndTitle) {
  // The parent's own background, distinct from the group box's panel colour.
  constexpr COLORREF kParentBack = RGB(10, 60, 10);
  // Set before Invalidate, because Host::OnErase fills with whatever value the member holds when
  // the repaint comes.
  host_.background = kParentBack;
  host_.Invalidate(true);
  CColorGroupBox titled, plain;
  const HWND h1 = CreateWindowEx(0, "BUTTON", "DNS", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10,
                                 200, 80, host_, 1016);
  const HWND h2 = CreateWindowEx(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 100, 200,
                                 80, host_, 1017);
  ASSERT_TRUE(titled.SubclassWindow(h1));
  ASSERT_TRUE(plain.SubclassWindow(h2));
  // The parent paints before its children, so the group box copies its fresh background.
  const QImage img = RenderWindow(host_).copy(10, 10, 200, 80);
  // The titled box draws its top edge at half the title's height, so the row depends on the font
  // and is read from the control. Zero would put the edge on row 0, as in a box without a title,
  // and the checks below could not tell the two layouts apart.
  const int half = titled.halfTitleHeight;
  ASSERT_GT(half, 0);
  EXPECT_EQ(Rgb(skin::kGroupFrame), At(img, 0, 40)) << "left edge";
  EXPECT_EQ(Rgb(skin::kGroupFrame), At(img, 199, 40)) << "right edge";
  EXPECT_EQ(Rgb(skin::kGroupFrame), At(img, 100, 79)) << "bottom edge";
  // Along the top edge the frame is still present at x 2, is interrupted by the gap at x 9, and
  // the title's text area starts at x 11.
  EXPECT_EQ(Rgb(skin::kGroupFrame), At(img, 2, half)) << "top edge before the title";
  EXPECT_EQ(Rgb(skin::kPanel), At(img, 9, half)) << "title gap";
  EXPECT_EQ(Rgb(kParentBack), At(img, 50, 40)) << "the parent's background inside";
  EXPECT_EQ(Rgb(skin::kPanel), At(img, 150, 1)) << "the title band beside the title";
  EXPECT_EQ(GetGValue(skin::kText),
            Brightest(img, QRect(11, 0, titled.titleSize.cx, titled.titleSize.cy)));
  // Without a title the frame runs unbroken along the top edge.
  const QImage empty = RenderWindow(h2);
  // Row 0 and not the half-title row, since there is no title to centre the line on. ASSERT stops
  // at the first broken column instead of reporting up to 200 failures.
  for (int x = 0; x < 200; ++x)
    ASSERT_EQ(Rgb(skin::kGroupFrame), At(empty, x, 0)) << x;
}

TEST_F(ControlsTest, StatusBarBackgroundAndText) {
  struct Case {
    const char* text;
    bool no_grip;
  };
  // A full block gives pixels of full coverage, so the brightest one is the text colour.
  const char* text = "\u2588 3 entries";
  for (const Case& c : {Case{text, true}, Case{"", true}, Case{text, false}}) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" no grip " << c.no_grip);
    CColorStatusBar bar;
    // Chosen before Create, so the setting is already in place when the window is made.
    bar.SetNoSizeGrip(c.no_grip);
    ASSERT_TRUE(bar.Create(host_, WS_CHILD | WS_VISIBLE, 59393));
    const UINT ids[] = {59137};
    // The pane is set up first and then addressed by index 0; the id given to SetPaneInfo is the
    // one listed in `ids`.
    bar.SetIndicators(ids, 1);
    bar.SetPaneInfo(0, 59137, CColorStatusBar::kPaneOwnerDraw | CColorStatusBar::kPaneNoBorders,
                    280);
    bar.SetBackgroundColor(skin::kStatusBack);
    bar.MoveWindow(2, 200, 400, 20, true);
    bar.SetPaneText(0, c.text);
    const QImage img = RenderWindow(bar);
    ASSERT_EQ(QSize(400, 20), img.size());
    // x 300 lies right of the 280-pixel pane and left of the grip's square, so only plain bar
    // background can be there.
    EXPECT_EQ(Rgb(skin::kStatusBack), At(img, 300, 10));
    EXPECT_EQ(Rgb(skin::kStatusBack), At(img, 1, 1));
    const int brightest = Brightest(img, QRect(0, 0, 280, 20));
    // With empty text the brightest pixel must be the background itself, which shows that nothing
    // lighter is drawn in the pane.
    EXPECT_EQ(*c.text ? GetGValue(skin::kText) : GetGValue(skin::kStatusBack), brightest);
    // The bottom right 16 x 16 pixels of the 400 x 20 bar: x 384 to 399, y 4 to 19.
    const int grip = Brightest(img, QRect(384, 4, 16, 16));
    if (c.no_grip) {
      EXPECT_EQ(GetGValue(skin::kStatusBack), grip) << "no grip at the right end";
    } else {
      EXPECT_GT(grip, GetGValue(skin::kStatusBack));
    }
  }
}

// A skinned dialog holding enabled and disabled edits and a group box, for people to look at.
class ControlsDialog : public CBaseDialog {
 public:
  ControlsDialog() : CBaseDialog(205, nullptr) {}
};

TEST(ControlsSnapshot, EditsAndGroupBox) {
  // Declared before the edits and the group box, so those objects are destroyed first, while the
  // dialog still exists.
  ControlsDialog dlg;
  ASSERT_TRUE(dlg.Create(205, nullptr));
  dlg.SetCaptionText("Edits and group box");
  dlg.MoveWindow(30, 30, 340, 240, true);
  // Hides two of the template's own controls, leaving the dialog's area to the ones created below.
  ShowWindow(dlg.GetDlgItem(1100), SW_HIDE);
  ShowWindow(dlg.GetDlgItem(1), SW_HIDE);
  struct Row {
    const char* label;
    const char* text;
    DWORD style;
    bool enabled;
  };
  const Row rows[] = {
      {"Enabled", "192.168.0.10", 0, true},
      {"Disabled", "192.168.0.10", 0, false},
      {"Disabled, right", "123456789012345", ES_RIGHT, false},
      {"Password", "secret", ES_PASSWORD, true},
      {"Password, disabled", "secret", ES_PASSWORD, false},
  };
  // Each edit is held by pointer because a subclassed window stays tied to its object. Objects
  // stored directly in the vector would be moved whenever it grows.
  std::vector<std::unique_ptr<CColorEdit>> edits;
  int y = 34;
  for (const auto& r : rows) {
    // Three pixels down centres the 16-pixel label on the 22-pixel edit beside it.
    CreateWindowEx(0, "STATIC", r.label, WS_CHILD | WS_VISIBLE, 28, y + 3, 120, 16, dlg, 0);
    // The right-aligned row is 64 wide: 60 pixels of client plus the 2-pixel border on both sides,
    // the width at which ten characters are shown.
    const HWND h = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", r.text,
                                  WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | r.style, 160, y,
                                  r.style & ES_RIGHT ? 64 : 140, 22, dlg, 0);
    edits.push_back(std::make_unique<CColorEdit>());
    edits.back()->SubclassWindow(h);
    edits.back()->SetFontFromDescription(lorvane::ui::DialogFontDescription());
    EnableWindow(h, r.enabled);
    // The rows start at y 34, 62, 90, 118 and 146; the last edit ends at 168, inside the group
    // box, whose bottom is at 182.
    y += 28;
  }
  // Created last, as in the templates: later children lie below the earlier ones.
  CColorGroupBox group;
  ASSERT_TRUE(group.SubclassWindow(CreateWindowEx(
      0, "BUTTON", "IP address", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 16, 12, 300, 170, dlg, 0)));
  dlg.ShowWindow(SW_SHOW);
  ProcessEvents(20);
  // Checks only that a snapshot was saved; how the controls look is left to the person viewing it.
  EXPECT_FALSE(
      lorvane::test::SaveSnapshot("edits_and_group_box", RenderWindow(dlg.m_hWnd)).empty());
}

}  // namespace
