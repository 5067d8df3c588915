// The settings window and its IPv4 form, offscreen, driven by real clicks and keys: the
// form's states and label colours, the layout, "Set" with its messages and focus moves, the
// refresh of the selected camera, "Cancel", the keys that do nothing, and the wait for the
// framework call that keeps the windows painting. The framework call is a stand-in here;
// settings_form_camsim_test sends to lorvane-camsim.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "platform/ui/dc.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gdi.h"
#include "settings/windows/ipv4_form_layout.h"
#include "settings/windows/scale_rect_for_dpi.h"
#include "settings/windows/settings_window_messages.h"
#include "tests/support/window/settings_form_support.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/color_edit.h"
#include "ui/color_radio_button.h"
#include "ui/fonts.h"

namespace {

using namespace win;
using lorvane::test::FormCamera;
using lorvane::test::FormHost;
using lorvane::test::ProcessEvents;
using lorvane::test::SaveSnapshot;

FormCamera DhcpCamera() {
  FormCamera c;
  c.dhcp = true;
  c.dns_auto = true;
  c.port = 80;
  return c;
}
// A port other than 80 makes the form start with radio 1038 checked and the port edit open.
FormCamera FixedCamera8080() {
  FormCamera c;
  c.dhcp = false;
  c.dns_auto = false;
  c.port = 8080;
  return c;
}
FormCamera DhcpCameraTypedDns() {
  FormCamera c = DhcpCamera();
  c.dns_auto = false;
  return c;
}
// An odd pair: a fixed address with automatic DNS. The form shows typed DNS for it all the same,
// since radio 1008 is disabled while the address is fixed.
FormCamera FixedCameraAutoDns80() {
  FormCamera c;
  c.dhcp = false;
  c.dns_auto = true;
  c.port = 80;
  return c;
}

// ---- States ----

// Radios 1002 1036 1008 1037 1015 1038 (c checked, e enabled); then the address, DNS and port
// edits and the ping check box (e/d); then the address, DNS and port labels by their pixels.
TEST(SettingsFormStates, EveryStartAndRadioClickGivesTheseStates) {
  FormHost f;
  struct Start {
    const char* name;
    // When false, spec is ignored and the form stays without a camera.
    bool camera;
    FormCamera spec;
    const char* shown;
    // After a click on 1002, 1036, 1008, 1037, 1015, 1038.
    const char* after[6];
  };
  // Reading one row: a click on 1036 for the DHCP camera gives "-e ce -d ce ce -e | eede | LLL".
  // The fixed address is chosen, automatic DNS is disabled and typed DNS takes its place; the
  // address and DNS edits and the ping box open, and the port edit stays disabled. Going back to
  // 1002 enables 1008 again but leaves typed DNS chosen. A click on a disabled radio leaves the
  // state as it was.
  const Start starts[] = {
      {"no camera",
       false,
       {},
       "ce -d ce -d ce -e | dddd | DDL",
       {"ce -d ce -d ce -e | dddd | DDL", "ce -d ce -d ce -e | dddd | DDL",
        "ce -d ce -d ce -e | dddd | DDL", "ce -d ce -d ce -e | dddd | DDL",
        "ce -d ce -d ce -e | dddd | DDL", "ce -d ce -d -e ce | dded | DDL"}},
      {"DHCP camera, automatic DNS, port 80",
       true,
       DhcpCamera(),
       "ce -e ce -e ce -e | dddd | DDL",
       {"ce -e -e ce ce -e | dedd | DLL", "-e ce -d ce ce -e | eede | LLL",
        "ce -e ce -e ce -e | dddd | DDL", "ce -e -e ce ce -e | dedd | DLL",
        "ce -e ce -e ce -e | dddd | DDL", "ce -e ce -e -e ce | dded | DDL"}},
      {"fixed camera, typed DNS, port 8080",
       true,
       FixedCamera8080(),
       "-e ce -d ce -e ce | eeee | LLL",
       {"ce -e -e ce -e ce | deed | DLL", "-e ce -d ce -e ce | eeee | LLL",
        "-e ce -d ce -e ce | eeee | LLL", "-e ce -d ce -e ce | eeee | LLL",
        "-e ce -d ce ce -e | eede | LLL", "-e ce -d ce -e ce | eeee | LLL"}},
      {"DHCP camera, typed DNS, port 80",
       true,
       DhcpCameraTypedDns(),
       "ce -e -e ce ce -e | dedd | DLL",
       {"ce -e -e ce ce -e | dedd | DLL", "-e ce -d ce ce -e | eede | LLL",
        "ce -e ce -e ce -e | dddd | DDL", "ce -e -e ce ce -e | dedd | DLL",
        "ce -e -e ce ce -e | dedd | DLL", "ce -e -e ce -e ce | deed | DLL"}},
      {"fixed camera reporting automatic DNS, port 80",
       true,
       FixedCameraAutoDns80(),
       "-e ce -d ce ce -e | eede | LLL",
       {"ce -e -e ce ce -e | dedd | DLL", "-e ce -d ce ce -e | eede | LLL",
        "-e ce -d ce ce -e | eede | LLL", "-e ce -d ce ce -e | eede | LLL",
        "-e ce -d ce ce -e | eede | LLL", "-e ce -d ce -e ce | eeee | LLL"}},
  };
  // The order must match the columns of after, because click indexes both arrays.
  const int radios[6] = {1002, 1036, 1008, 1037, 1015, 1038};
  for (const Start& start : starts) {
    // Round -1 checks the state before a click. Each later round clears the form and selects the
    // camera again, so the clicks do not build on one another.
    for (int click = -1; click < 6; ++click) {
      SCOPED_TRACE(std::string(start.name) +
                   (click < 0 ? "" : ", click " + std::to_string(radios[click])));
      f.ClearCamera();
      if (start.camera)
        f.Select(start.spec);
      if (click >= 0)
        f.Click(radios[click]);
      EXPECT_EQ(click < 0 ? start.shown : start.after[click], f.Observe());
    }
  }
}

TEST(SettingsFormStates, ACameraFillsTheFieldsAndANewCameraReplacesThem) {
  FormHost f;
  FormCamera fixed = FixedCamera8080();
  fixed.dns2 = "0.0.0.0";
  f.Select(fixed);
  EXPECT_EQ("10.77.1.20", GetWindowText(f.item(1029)));
  EXPECT_EQ("255.255.255.0", GetWindowText(f.item(1005)));
  EXPECT_EQ("10.77.1.1", GetWindowText(f.item(1030)));
  EXPECT_EQ("8.8.8.8", GetWindowText(f.item(1032)));
  EXPECT_EQ("", GetWindowText(f.item(1033))) << "0.0.0.0 shows empty";
  EXPECT_EQ("8080", GetWindowText(f.item(1031)));
  SaveSnapshot("settings_form_fixed_8080", f.Render());

  // A port-80 camera after one on 8080: the port edit no longer offers the old port.
  FormCamera second = DhcpCamera();
  // Another MAC makes this a different camera, whose record replaces the fields of the first one.
  second.mac = "02-10-06-00-00-02";
  second.ip = "10.77.1.21";
  second.gateway = "0.0.0.0";
  f.Select(second);
  EXPECT_EQ("10.77.1.21", GetWindowText(f.item(1029)));
  EXPECT_EQ("", GetWindowText(f.item(1030)));
  EXPECT_EQ("", GetWindowText(f.item(1031)));
  EXPECT_FALSE(IsWindowEnabled(f.item(1031)));
  SaveSnapshot("settings_form_dhcp", f.Render());

  // Finds the brightest pixel inside an edit, as a measure of whether text is drawn there. The
  // rectangle goes from screen to host coordinates to fit the picture and is cut by 2 pixels on
  // each side to leave out the border.
  const auto text_level = [&](const QImage& picture, int id) {
    RECT r{};
    GetWindowRect(f.item(id), &r);
    MapWindowRect(nullptr, f.host(), &r);
    return lorvane::test::Brightest(picture,
                                    QRect(r.left + 2, r.top + 2, r.Width() - 4, r.Height() - 4));
  };
  EXPECT_EQ(104, text_level(f.Render(), 1029)) << "the disabled edit shows its text in grey";

  f.ClearCamera();
  for (int id : {1029, 1005, 1030, 1032, 1033, 1031, 1042, 1043})
    EXPECT_EQ("", GetWindowText(f.item(id))) << id;
  // Regression: a disabled edit kept showing its old text after it was emptied.
  const QImage cleared = f.Render();
  // These edits held text until the clearing. 1030 and 1031 are left out because the second camera
  // had already emptied them. The limit of 90 lies below the 104 measured for grey text.
  for (int id : {1029, 1005, 1032, 1033})
    EXPECT_LT(text_level(cleared, id), 90) << "no text left in " << id;
  EXPECT_TRUE(IsWindowEnabled(f.item(1042)));
  EXPECT_TRUE(IsWindowEnabled(f.item(1043)));
  // Five digits are enough for the largest port, 65535.
  EXPECT_EQ(5, SendMessage(f.item(1031), EM_GETLIMITTEXT, 0, 0));
  EXPECT_EQ(BST_CHECKED, SendMessage(f.item(1039), BM_GETCHECK, 0, 0))
      << "the ping check is ticked";
  SaveSnapshot("settings_form_cleared", f.Render());
}

// ---- Layout ----

TEST(SettingsFormLayout, At96DpiTheControlsStandWhereTheLayoutStepsPutThem) {
  // The pixel steps below hold at 96 DPI; at another scale the expected places would be wrong.
  if (lorvane::ui::ScreenDpiX() != 96)
    GTEST_SKIP() << "screen is not at 96 DPI";
  FormHost f;
  const HWND form = f.form().m_hWnd;
  // Template 106 in dialog units, mapped to pixels as the controls were created.
  const auto created = [&](int x, int y, int cx, int cy) {
    RECT r{x, y, x + cx, y + cy};
    MapDialogRect(form, &r);
    return r;
  };
  // Moves a rectangle without changing its size, as most layout steps do; the exceptions adjust
  // right or bottom afterwards.
  const auto at = [](const RECT& size, int left, int top) {
    return RECT{left, top, left + size.Width(), top + size.Height()};
  };
  const auto placed = [&](int id) {
    RECT r{};
    GetWindowRect(f.item(id), &r);
    MapWindowRect(nullptr, form, &r);
    return r;
  };
  RECT client{};
  GetClientRect(form, &client);
  // The settings window has a client height of 700, and the form fills it from 5 down to the
  // bottom: 700 - 5 = 695.
  EXPECT_EQ(695, client.Height()) << "the form starts 5 below the settings window's top";
  RECT form_in_window{};
  GetWindowRect(form, &form_in_window);
  MapWindowRect(nullptr, f.settings().m_hWnd, &form_in_window);
  EXPECT_EQ((RECT{0, 5, 320, 700}), form_in_window);
  // The strip above the form is the settings window's own background.
  const QImage picture = f.Render();
  // The alpha bits are forced on because qRgb gives a fully opaque value, while the picture's
  // pixel may carry another alpha.
  EXPECT_EQ(qRgb(38, 38, 38), picture.pixel(100, 2) | 0xFF000000u);

  const RECT r1002 = created(10, 8, 170, 10);
  // P is the step from one radio row to the next: the height of the first radio and a gap of 4.
  const int L = r1002.left, h1 = r1002.Height(), P = h1 + 4;
  const int GL = L + 5, GR = r1002.right + 10;
  // Each rectangle is worked out from ones stored before it, so the order of the assignments
  // matters: operator[] on an id not yet set would quietly give an empty rectangle.
  std::map<int, RECT> want;
  want[1002] = at(r1002, L + 13, r1002.top + 2);
  RECT r = at(created(10, 21, 170, 10), L + 13, want[1002].top + P);
  r.right -= 80;
  want[1036] = r;
  want[1007] = at(created(24, 35, 150, 8), L + 40, want[1036].top + P + 4);
  want[1029] = at(created(24, 45, 150, 12), L + 40, want[1007].top + want[1007].Height() + 4);
  want[1001] = at(created(24, 61, 150, 8), L + 40, want[1029].top + want[1029].Height() + 4);
  want[1005] = at(created(24, 71, 150, 12), L + 40, want[1001].top + want[1001].Height() + 4);
  want[1003] = at(created(24, 87, 150, 8), L + 40, want[1005].top + want[1005].Height() + 4);
  want[1030] = at(created(24, 97, 150, 12), L + 40, want[1003].top + want[1003].Height() + 4);
  r = at(created(24, 113, 150, 18), L + 40, want[1030].top + want[1030].Height() + 8);
  // The check box takes the width of the edit above it, whatever its template width.
  r.right = r.left + want[1030].Width();
  want[1039] = r;
  // The frame starts one and a half radio heights below the top of 1002 and ends half a check box
  // height below 1039. The division drops the remainder: a height of 17 gives 51 / 2 = 25.
  want[1016] =
      RECT{GL, want[1002].top + h1 * 3 / 2, GR, want[1039].bottom + want[1039].Height() / 2};
  want[1008] = at(created(10, 142, 170, 10), L + 13, want[1016].bottom + 7);
  r = at(created(10, 155, 170, 10), L + 13, want[1008].top + P);
  r.right -= 40;
  want[1037] = r;
  want[1012] = at(created(24, 169, 150, 8), L + 40, want[1037].top + P + 4);
  want[1032] = at(created(24, 179, 150, 12), L + 40, want[1012].top + want[1012].Height() + 4);
  want[1013] = at(created(24, 195, 150, 8), L + 40, want[1032].top + want[1032].Height() + 4);
  want[1033] = at(created(24, 205, 150, 12), L + 40, want[1013].top + want[1013].Height() + 4);
  want[1017] = RECT{GL, want[1008].top + want[1008].Height() * 3 / 2, GR,
                    want[1033].bottom + want[1033].Height() / 2};
  want[1034] = at(created(10, 229, 100, 8), L + 13, want[1017].bottom + 10);
  // The port radios, edit and hint share this top, each placed 5 pixels to the right of the one
  // before it.
  const int row = want[1034].top + want[1034].Height() + 8;
  r = at(created(10, 241, 28, 10), L + 13, row);
  // The two port radios are made 2 pixels taller than the template says.
  r.bottom += 2;
  want[1015] = r;
  r = at(created(42, 241, 12, 10), want[1015].right + 5, row);
  r.bottom += 2;
  want[1038] = r;
  want[1031] = at(created(58, 240, 40, 12), want[1038].right + 5, row);
  want[1018] = at(created(104, 242, 80, 8), want[1031].right + 5, row);
  want[1040] = at(created(10, 263, 92, 8), L + 13, want[1015].top + P + 18);
  want[1042] = at(created(104, 261, 74, 12), want[1040].right + 2, want[1040].top);
  // The step down uses the height of the edit and not of the label, since the edit is the taller
  // of the two on that row.
  want[1041] = at(created(10, 279, 92, 8), L + 13, want[1040].top + want[1042].Height() + 16);
  want[1043] = at(created(104, 277, 74, 12), want[1041].right + 2, want[1041].top);
  // The buttons are as large as their face bitmap.
  const RECT set = placed(1025), cancel = placed(1024);
  // The sizes come from the placed buttons themselves, so for these two the comparison below tests
  // the position: 12 pixels above the form's bottom, with a gap of 10 between them.
  want[1025] = at(set, L + 13 + 40, client.bottom - 12 - set.Height());
  want[1024] = at(cancel, want[1025].left + set.Width() + 10, client.bottom - 12 - cancel.Height());
  // The separator stands 10 pixels above the "Set" button: the 12 under the button, the button's
  // height, the gap of 10 and the line's own height are taken off the bottom.
  want[200] = at(created(7, 332, 178, 2), created(7, 332, 178, 2).left,
                 client.bottom - 12 - (set.Height() + 10) - created(7, 332, 178, 2).Height());
  for (const auto& [id, rect] : want)
    EXPECT_EQ(rect, placed(id)) << "control " << id;
  // The name and password edits end inside the frames' right edge, as the blocks above do.
  EXPECT_LE(want[1042].right, GR);
  EXPECT_LE(want[1043].right, GR);

  // A taller window moves only the bottom part.
  f.settings().MoveWindow(0, 0, 320, 740);
  ProcessEvents(5);
  EXPECT_EQ(want[1043], placed(1043));
  EXPECT_EQ(want[1025].top + 40, placed(1025).top);
  EXPECT_EQ(want[1024].top + 40, placed(1024).top);
  EXPECT_EQ(want[200].top + 40, placed(200).top);
}

TEST(SettingsFormLayout, MinimumSizes) {
  FormHost f;
  // Zeroed first, so the limits read back were written by the windows' own handlers.
  MINMAXINFO form{}, window{};
  SendMessage(f.form().m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&form));
  SendMessage(f.settings().m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&window));
  EXPECT_EQ(270, form.ptMinTrackSize.x);
  EXPECT_EQ(620, form.ptMinTrackSize.y);
  EXPECT_EQ(300, window.ptMinTrackSize.x);
  EXPECT_EQ(650, window.ptMinTrackSize.y);
}

TEST(ScaleRectForDpi, RadioButtonsGetBoxAndCaptionWidthOtherWindowsStayAsTheyAre) {
  FormHost f;
  auto* radio = Window::FromHandle(f.item(1002));
  // This radio has no caption, so it shows the width of the box alone.
  auto* unnamed = Window::FromHandle(f.item(1038));
  auto* edit = Window::FromHandle(f.item(1029));
  ASSERT_NE(nullptr, dynamic_cast<CColorRadioButton*>(radio));
  ASSERT_NE(nullptr, dynamic_cast<CColorEdit*>(edit));

  SIZE caption{};
  HDC dc = radio->GetDC();
  HFONT font = CreateFontIndirect(&lorvane::ui::DialogFontDescription());
  // The caption is measured with the dialog's font, as the expected width depends on it. The old
  // font goes back into the device context before the new one is deleted, because a font still
  // selected must not be deleted.
  HGDIOBJ old = SelectObject(dc, font);
  GetTextExtentPoint32(dc, "Obtain IP address automatically", &caption);
  SelectObject(dc, old);
  DeleteObject(font);
  radio->ReleaseDC(dc);
  // A width of zero would make the captioned and the bare radio hard to tell apart below.
  ASSERT_GT(caption.cx, 0);

  RECT out{1, 2, 3, 4};
  // At 120 DPI positions shrink by 96 / 120: 100 becomes 80 and 50 becomes 40. For a radio the
  // right edge follows from the caption width plus 28, and the bottom is 20 below the top, so
  // neither the 400 nor the 90 is simply scaled.
  ScaleRectForDpi(&out, 100, 50, 400, 90, radio, 120, 120);
  EXPECT_EQ((RECT{80, 40, 80 + caption.cx + 28, 60}), out);
  ScaleRectForDpi(&out, 100, 50, 400, 90, unnamed, 120, 120);
  EXPECT_EQ((RECT{80, 40, 101, 60}), out) << "no caption: the box's 21 pixels";
  // Recognisable values are put back first, so an untouched rectangle can be told from one written
  // by the call before.
  out = RECT{1, 2, 3, 4};
  ScaleRectForDpi(&out, 100, 50, 400, 90, edit, 120, 120);
  EXPECT_EQ((RECT{1, 2, 3, 4}), out) << "another kind of window: left alone";
  // Without a window the four numbers are plainly scaled, negative ones included: -100 becomes
  // -80.
  ScaleRectForDpi(&out, 100, 100, -100, -100, nullptr, 120, 120);
  EXPECT_EQ((RECT{80, 80, -80, -80}), out);
  ScaleRectForDpi(&out, 100, 50, 400, 90, radio, 96, 96);
  EXPECT_EQ((RECT{100, 50, 400, 90}), out) << "96 DPI changes nothing, not even a radio";
}

// ---- "Set" and its messages ----

TEST(SettingsFormSet, WithoutACameraAsksForOneAndMovesNoFocus) {
  FormHost f;
  f.Type(1043, "");
  const auto seen = f.ClickSet();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Please select one camera record at least.", seen[0].text);
  EXPECT_EQ("Error", seen[0].caption);
  EXPECT_EQ(100, seen[0].icon);
  // The flag was taken while the message showed; the next line checks that the window is enabled
  // again afterwards.
  EXPECT_FALSE(seen[0].settings_enabled);
  EXPECT_TRUE(f.settings().IsWindowEnabled());
  // The name is empty too, and an empty name would take the focus to its edit.
  EXPECT_NE(f.item(1042), GetFocus());
  EXPECT_TRUE(f.requests().empty());
}

void TypeValidFixedSetting(FormHost& f) {
  f.Select(FixedCamera8080());
  f.Type(1029, "10.77.1.50");
  f.Type(1005, "255.255.255.0");
  f.Type(1030, "10.77.1.1");
  f.Type(1032, "8.8.8.8");
  f.Type(1033, "8.8.4.4");
  f.Type(1031, "8080");
  f.Type(1042, "installer");
  f.Type(1043, "secret99");
}

TEST(SettingsFormSet, EachFailedCheckShowsItsMessageOverTheDisabledWindowThenFocusesItsField) {
  FormHost f;
  struct Case {
    int field;
    const char* typed;
    const char* message;
    int focus;
  };
  const Case cases[] = {
      {1042, "", "Please input valid Administrator name.", 1042},
      {1043, "", "Please input valid Administrator password.", 1043},
      {1042, "inst", "Administrator name must be set 5 to 28 characters.", 1042},
      {1043, "abcdefghijklmnopqrstuvwxyz123",
       "Administrator password must be set 5 to 28 characters.", 1043},
      {1042, "inst_aller",
       "Administrator name is invalid. Please input following characters:0~9 or a~z or A~Z.", 1042},
      {1043, "secret-99",
       "Administrator password is invalid. Please input following characters:0~9 or a~z or A~Z.",
       1043},
      {1029, "10.77.1.255", "Please input valid IP address.", 1029},
      {1005, "255.0.255.0", "Subnet mask is invalid.", 1005},
      {1030, "10.77.2.1", "Default gateway is invalid.", 1030},
      {1032, "8.8.8.0", "Primary DNS server address is invalid.", 1032},
      {1033, "127.0.0.1", "Secondary DNS server address is invalid.", 1033},
      {1031, "1023", "Port No. is invalid.", 1031},
  };
  bool snapshot = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Repairs the field the previous case broke; otherwise an earlier check would fail first and
    // show the wrong message.
    TypeValidFixedSetting(f);
    f.Type(c.field, c.typed);
    const auto seen = f.ClickSet();
    // Stops the test here when no message came, since seen[0] is read next.
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(c.message, seen[0].text);
    EXPECT_EQ("Error", seen[0].caption);
    EXPECT_EQ(100, seen[0].icon);
    EXPECT_FALSE(seen[0].settings_enabled) << "the settings window is disabled while it shows";
    EXPECT_TRUE(f.settings().IsWindowEnabled());
    EXPECT_EQ(f.item(c.focus), GetFocus());
    EXPECT_EQ(c.typed, GetWindowText(f.item(c.field))) << "the form keeps what was typed";
    // One picture is enough, so the first case alone saves it.
    if (!snapshot) {
      SaveSnapshot("settings_form_validation_message", seen[0].picture);
      snapshot = true;
    }
  }
  EXPECT_TRUE(f.requests().empty()) << "nothing is sent after a failed check";
}

TEST(SettingsFormSet, BlanksAroundAndInsideAddressesAreNotSent) {
  FormHost f;
  TypeValidFixedSetting(f);
  // Covers blanks before, after and within an address, and one before the port.
  f.Type(1029, " 10.77. 1.50 ");
  f.Type(1005, "255.255.255.0 ");
  f.Type(1030, " 10.77.1.1");
  f.Type(1032, "8.8. 8.8");
  f.Type(1031, " 8080");
  const auto seen = f.ClickSet();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Setting is OK.", seen[0].text);
  EXPECT_EQ("Information", seen[0].caption);
  EXPECT_EQ(101, seen[0].icon);
  ASSERT_EQ(1u, f.requests().size());
  const unsi_network_setting& s = f.requests()[0];
  // The bytes are 10, 77, 1 and 50. memcmp with a length is used because an address can hold a
  // zero byte, as the mask below does, where a string comparison would stop.
  EXPECT_EQ(0, std::memcmp(s.ipv4_address.bytes, "\x0a\x4d\x01\x32", 4));
  EXPECT_EQ(0, std::memcmp(s.subnet_mask.bytes, "\xff\xff\xff\x00", 4));
  EXPECT_EQ(0, std::memcmp(s.gateway.bytes, "\x0a\x4d\x01\x01", 4));
  EXPECT_STREQ("8.8.8.8", s.dns[0]);
  EXPECT_EQ(8080, s.http_port);
  EXPECT_EQ(1, f.ping_probes()) << "the ticked ping check probes a new address";
  EXPECT_EQ(" 10.77. 1.50 ", GetWindowText(f.item(1029))) << "the edit keeps what was typed";
}

TEST(SettingsFormSet, ARefreshKeepsTheTypedValuesButLaterChecksUseTheNewRecord) {
  FormHost f;
  TypeValidFixedSetting(f);
  f.Type(1029, "10.77.1.60");
  // The camera reports its new address (the same camera: the same MAC), as a refresh.
  FormCamera moved = FixedCamera8080();
  // The record takes over the address just typed but reports another port, so the checks below can
  // tell the record's values from the typed ones.
  moved.ip = "10.77.1.60";
  moved.port = 9090;
  f.Select(moved, 0);
  EXPECT_EQ("10.77.1.60", GetWindowText(f.item(1029)));
  EXPECT_EQ("8080", GetWindowText(f.item(1031))) << "not overwritten by the refresh";
  EXPECT_EQ("secret99", GetWindowText(f.item(1043)));
  const auto seen = f.ClickSet();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Setting is OK.", seen[0].text);
  EXPECT_EQ(0, f.ping_probes()) << "the typed address is the refreshed record's own";
  ASSERT_EQ(1u, f.requests().size());
  // The typed 8080 is sent, not the 9090 of the refreshed record.
  EXPECT_EQ(8080, f.requests()[0].http_port);

  // A refresh of "no camera": the next "Set" finds no camera.
  f.ClearCamera();
  // Name and password are typed again, so the missing camera is the one thing left to complain
  // about.
  f.Type(1042, "installer");
  f.Type(1043, "secret99");
  const auto none = f.ClickSet();
  ASSERT_EQ(1u, none.size());
  EXPECT_EQ("Please select one camera record at least.", none[0].text);
}

TEST(SettingsFormSet, RefusalAndTimeoutAreErrorsAndTheFormKeepsTheTypedValues) {
  FormHost f;
  struct Case {
    int status;
    const char* text;
    const char* caption;
    int icon;
  };
  // The status given back by the call decides the message: 0 is success, 409 shows as a timeout
  // and 447 as a refusal.
  const Case cases[] = {{447, "Setting is failed.", "Error", 100},
                        {409, "Timeout", "Error", 100},
                        {0, "Setting is OK.", "Information", 101}};
  for (const Case& c : cases) {
    f.SetAnswer(c.status);
    TypeValidFixedSetting(f);
    const auto seen = f.ClickSet();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(c.text, seen[0].text);
    EXPECT_EQ(c.caption, seen[0].caption);
    EXPECT_EQ(c.icon, seen[0].icon);
    EXPECT_EQ("10.77.1.50", GetWindowText(f.item(1029)));
    EXPECT_EQ("secret99", GetWindowText(f.item(1043)));
  }
  // A local failure shows nothing.
  f.SetAnswer(446);
  TypeValidFixedSetting(f);
  // An empty list means that the click ended without a message box.
  EXPECT_TRUE(f.ClickSet().empty());
}

// ---- Keys, Cancel ----

TEST(SettingsFormKeys, EnterAndEscapeDoNothing) {
  FormHost f;
  TypeValidFixedSetting(f);
  // Taken after the valid setting is typed, to be compared once the keys have been sent.
  const std::string before = f.Observe();
  // In a dialog Enter usually presses the default button and Escape cancels. The fields are valid
  // here, so an Enter that got through would send a request, and an Escape would clear the form.
  for (int id : {1042, 1029, 1043}) {
    f.Key(id, Qt::Key_Return);
    f.Key(id, Qt::Key_Enter);
    f.Key(id, Qt::Key_Escape);
  }
  // Gives a message that a key might have posted time to arrive before the checks.
  ProcessEvents(20);
  EXPECT_EQ(nullptr, f.box().m_hWnd) << "no message box";
  EXPECT_TRUE(f.requests().empty()) << "nothing sent";
  EXPECT_TRUE(f.form().IsWindowVisible());
  EXPECT_TRUE(f.settings().IsWindowVisible());
  EXPECT_EQ(0, f.clear_selections());
  EXPECT_EQ(before, f.Observe());
  EXPECT_EQ("installer", GetWindowText(f.item(1042)));
  EXPECT_EQ("10.77.1.50", GetWindowText(f.item(1029)));
  EXPECT_EQ("02-10-06-00-00-01", f.form().GetCurrentDevice().macAddress);
}

TEST(SettingsFormCancel, ClearsTheFormAndAsksTheTopLevelWindowToClearTheSelection) {
  FormHost f;
  TypeValidFixedSetting(f);
  f.Click(1024);
  EXPECT_EQ(1, f.clear_selections());
  EXPECT_EQ("", f.form().GetCurrentDevice().macAddress);
  // The same state as the "no camera" row of the state table.
  EXPECT_EQ("ce -d ce -d ce -e | dddd | DDL", f.Observe());
  for (int id : {1029, 1005, 1030, 1032, 1033, 1031, 1042, 1043})
    EXPECT_EQ("", GetWindowText(f.item(id))) << id;
  const auto seen = f.ClickSet();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Please select one camera record at least.", seen[0].text);
}

// Regression: a report of the camera let go (a refresh, wparam 0) made it the form's camera
// again, and "Set" sent DHCP with the typed name and password to it.
TEST(SettingsFormCancel, ARefreshAfterCancelDoesNotBringTheCameraBack) {
  FormHost f;
  TypeValidFixedSetting(f);
  f.Click(1024);
  FormCamera moved = FixedCamera8080();
  // A changed address would show in the edit if the refresh were taken.
  moved.ip = "10.77.1.61";
  f.Select(moved, 0);
  EXPECT_EQ("", f.form().GetCurrentDevice().macAddress);
  EXPECT_EQ("", GetWindowText(f.item(1029)));
  // With name and password filled in, nothing but the missing camera keeps "Set" from sending.
  f.Type(1042, "installer");
  f.Type(1043, "secret99");
  const auto seen = f.ClickSet();
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Please select one camera record at least.", seen[0].text);
  EXPECT_TRUE(f.requests().empty());

  // A refresh of another camera than the one shown is not taken either.
  f.Select(FixedCamera8080());
  const std::string shown = f.form().GetCurrentDevice().macAddress;
  // Were both texts empty, the comparison after the refresh would pass without proving anything.
  ASSERT_FALSE(shown.empty());
  FormCamera other = FixedCamera8080();
  other.mac = "02-10-06-00-00-02";
  other.ip = "10.77.1.62";
  f.Select(other, 0);
  EXPECT_EQ(shown, f.form().GetCurrentDevice().macAddress);
  // The address is checked besides the MAC, so a record mixed from both cameras would show.
  EXPECT_EQ("10.77.1.20", f.form().GetCurrentDevice().ipAddress);
}

// ---- The wait for the framework call ----

int g_form_paints = 0;
WNDPROC g_form_next = nullptr;
// Passes each message on after counting, so the form still paints itself.
LRESULT CountPaints(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT || m == WM_ERASEBKGND)
    ++g_form_paints;
  return CallWindowProc(g_form_next, h, m, w, l);
}

TEST(SettingsFormWait, WhileTheCallWaitsWindowsPaintAndNothingElseHappens) {
  FormHost f;
  f.SetAnswer(0, 1500);
  TypeValidFixedSetting(f);
  g_form_next = SetWindowProc(f.form().m_hWnd, &CountPaints);
  constexpr UINT kPosted = WM_USER + 55;
  constexpr UINT_PTR kTimer = 77;
  SetTimer(f.host(), kTimer, 40);
  // About three ticks of the 40 ms timer fit in here. They prove that the timer reaches the host,
  // so a count that stands still later means the ticks were held back.
  ProcessEvents(150);
  const auto count = [&](UINT msg) {
    return std::count(f.host_messages().begin(), f.host_messages().end(), msg);
  };
  ASSERT_GT(count(WM_TIMER), 0);

  // Another top-level window that the desktop asks to close during the wait.
  Window other;
  ASSERT_TRUE(lorvane::test::OpenPopup(other, 120, 80));
  auto& recorder = lorvane::test::Recorder::Instance();
  recorder.Clear();
  // Limits the log to the two messages a close request causes, so the size of the log can be
  // compared exactly.
  recorder.keep = {WM_SYSCOMMAND, WM_CLOSE};
  recorder.next = SetWindowProc(other.m_hWnd, &lorvane::test::Recorder::Proc);

  struct During {
    bool waiting = false;
    bool busy_cursor = false;
    long timers_at_start = 0, timers_at_end = 0;
    long posted_at_end = 0;
    int paints_at_start = 0, paints_at_end = 0;
    std::size_t close_requests_at_end = 0;
  } d;
  // These two looks are set up before the click because ClickSet returns after the wait. Between
  // them lie 700 ms, room for some 17 ticks if timer messages still got through.
  QTimer::singleShot(300, [&] {
    d.waiting = IsWaitingPaintingOnly();
    d.busy_cursor = QGuiApplication::overrideCursor() != nullptr &&
                    QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    d.timers_at_start = count(WM_TIMER);
    PostMessage(f.host(), kPosted, 0, 0);
    d.paints_at_start = g_form_paints;
    // Without this the form might have nothing to paint, and the count would prove nothing.
    InvalidateRect(f.form().m_hWnd, nullptr, true);
    // Closing the widget stands for the desktop's close button; the popup must not hear of it
    // until the wait is over.
    WidgetOf(other.m_hWnd)->close();
  });
  QTimer::singleShot(1000, [&] {
    d.timers_at_end = count(WM_TIMER);
    d.posted_at_end = count(kPosted);
    d.paints_at_end = g_form_paints;
    d.close_requests_at_end = recorder.log.size();
  });
  const auto seen = f.ClickSet();
  KillTimer(f.host(), kTimer);
  ASSERT_EQ(1u, seen.size());
  EXPECT_EQ("Setting is OK.", seen[0].text);
  EXPECT_TRUE(d.waiting);
  EXPECT_TRUE(d.busy_cursor);
  EXPECT_GT(d.paints_at_end, d.paints_at_start) << "the invalidated form was painted";
  EXPECT_EQ(d.timers_at_start, d.timers_at_end) << "no timer message during the wait";
  EXPECT_EQ(0, d.posted_at_end) << "no posted message during the wait";
  // Lets the held messages through, so the next checks show that they were delayed and not lost.
  ProcessEvents(50);
  EXPECT_EQ(1, count(kPosted)) << "the posted message arrives afterwards";
  EXPECT_EQ(0u, d.close_requests_at_end) << "the desktop's close request waits too";
  // The held close arrives in the usual Windows order: first the system command SC_CLOSE, then the
  // WM_CLOSE it leads to.
  ASSERT_EQ(2u, recorder.log.size());
  EXPECT_EQ(static_cast<UINT>(WM_SYSCOMMAND), recorder.log[0].msg);
  EXPECT_EQ(static_cast<WPARAM>(SC_CLOSE), recorder.log[0].wp);
  EXPECT_EQ(static_cast<UINT>(WM_CLOSE), recorder.log[1].msg);
  // The popup gets its own procedure back before it is destroyed, so the shared recorder no longer
  // stands in its path.
  SetWindowProc(other.m_hWnd, recorder.next);
  other.DestroyWindow();
  // The wait cursor must be taken off again, or the application would keep showing it.
  EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
  SetWindowProc(f.form().m_hWnd, g_form_next);
}

}  // namespace
