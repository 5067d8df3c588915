// The dialog templates and menus as the windows and menus they make, offscreen: every control of
// a template is there with its class, text, style and place, every menu item with its command
// and text.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/device_messages.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window.h"
#include "res/dialogs/dialog_templates.h"
#include "res/strings/string_table.h"
#include "settings/windows/ipv4_form_ids.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;
using lorvane::res::find_dialog;

// The place of a child in its parent's client coordinates.
RECT PlaceIn(HWND parent, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  POINT tl{r.left, r.top};
  POINT br{r.right, r.bottom};
  ScreenToClient(parent, &tl);
  ScreenToClient(parent, &br);
  return RECT{tl.x, tl.y, br.x, br.y};
}

class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(lorvane::test::OpenPopup(host_, 900, 700)); }
  // The window of template id: a child of the host when the template says so.
  HWND Make(int id) {
    const auto* t = find_dialog(id);
    return CreateDialogFromTemplate(id, (t->style & WS_CHILD) != 0 ? host_.m_hWnd : nullptr,
                                    nullptr);
  }
  Window host_;
};

TEST_F(TemplatesTest, EachTemplateMakesItsWindowWithEveryControl) {
  const std::vector<int> ids = lorvane::res::dialog_ids();
  ASSERT_FALSE(ids.empty());
  for (int id : ids) {
    SCOPED_TRACE(id);
    const auto* t = find_dialog(id);
    const HWND dlg = Make(id);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ((t->style & WS_CHILD) != 0, (GetWindowLong(dlg, GWL_STYLE) & WS_CHILD) != 0);
    EXPECT_EQ(std::string(t->caption), GetWindowText(dlg));
    RECT size{0, 0, t->cx, t->cy};
    ASSERT_TRUE(MapDialogRect(dlg, &size));
    RECT client{};
    GetClientRect(dlg, &client);
    EXPECT_EQ(size.Width(), client.Width()) << "the template's width in its own dialog units";
    EXPECT_EQ(size.Height(), client.Height());
    for (const auto& item : t->items) {
      SCOPED_TRACE(item.id);
      const HWND ctl = GetDlgItem(dlg, item.id);
      ASSERT_NE(nullptr, ctl);
      EXPECT_EQ(std::string(item.class_name), GetClassName(ctl));
      EXPECT_EQ(std::string(item.text), GetWindowText(ctl));
      EXPECT_EQ(item.style | WS_CHILD, GetWindowLong(ctl, GWL_STYLE) & (item.style | WS_CHILD));
      RECT place{item.x, item.y, item.x + item.cx, item.y + item.cy};
      MapDialogRect(dlg, &place);
      EXPECT_EQ(place, PlaceIn(dlg, ctl));
    }
    DestroyWindow(dlg);
  }
}

// The settings code finds each field of the form by its number: the form made from its
// template has a control for every one of them, and no other.
TEST_F(TemplatesTest, TheSettingsFormHasEveryControlTheSettingsCodeNames) {
  namespace form = lorvane::settings::form;
  const std::set<int> named = {
      form::kDhcpRadio,          form::kFixedIpRadio,      form::kIpAddressLabel,
      form::kIpAddressEdit,      form::kSubnetMaskLabel,   form::kSubnetMaskEdit,
      form::kGatewayLabel,       form::kGatewayEdit,       form::kPingCheck,
      form::kAddressGroup,       form::kDnsAutoRadio,      form::kDnsManualRadio,
      form::kPrimaryDnsLabel,    form::kPrimaryDnsEdit,    form::kSecondaryDnsLabel,
      form::kSecondaryDnsEdit,   form::kDnsGroup,          form::kPortLabel,
      form::kPort80Radio,        form::kPortCustomRadio,   form::kPortEdit,
      form::kPortRangeLabel,     form::kAdminNameLabel,    form::kAdminNameEdit,
      form::kAdminPasswordLabel, form::kAdminPasswordEdit, form::kSeparator,
      form::kSetButton,          form::kCancelButton};
  const HWND dlg = Make(106);
  ASSERT_NE(nullptr, dlg);
  HWND children[64] = {};
  const int count = GetChildren(dlg, children, 64);
  std::set<int> made;
  for (int i = 0; i < count; ++i)
    made.insert(GetDlgCtrlID(children[i]));
  EXPECT_EQ(named, made);
  // The password is hidden as it is typed; the Set and Cancel buttons are drawn by the skin.
  EXPECT_NE(0, GetWindowLong(GetDlgItem(dlg, form::kAdminPasswordEdit), GWL_STYLE) & ES_PASSWORD);
  for (int id : {form::kSetButton, form::kCancelButton}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(BS_OWNERDRAW, GetWindowLong(GetDlgItem(dlg, id), GWL_STYLE) & BS_TYPEMASK);
  }
  DestroyWindow(dlg);
}

// The message box: its text and an OK button the skin draws (the box fills the text in and
// sizes itself at run time).
TEST_F(TemplatesTest, TheMessageBoxHasItsTextAndASkinnedOkButton) {
  const HWND box = Make(205);
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(0, GetWindowLong(box, GWL_STYLE) & WS_CHILD) << "a window of its own";
  ASSERT_NE(nullptr, GetDlgItem(box, 1100));
  EXPECT_EQ("STATIC", GetClassName(GetDlgItem(box, 1100)));
  const HWND ok = GetDlgItem(box, IDOK);
  ASSERT_NE(nullptr, ok);
  EXPECT_EQ("OK", GetWindowText(ok));
  EXPECT_EQ(BS_OWNERDRAW, GetWindowLong(ok, GWL_STYLE) & BS_TYPEMASK);
  DestroyWindow(box);
}

TEST_F(TemplatesTest, EachMenuLoadsWithItsPopupItemsCommandsAndTexts) {
  const std::vector<int> ids = lorvane::res::menu_ids();
  ASSERT_FALSE(ids.empty());
  for (int id : ids) {
    SCOPED_TRACE(id);
    const auto* t = lorvane::res::find_menu(id);
    HMENU menu = LoadMenu(id);
    ASSERT_NE(nullptr, menu);
    ASSERT_EQ(static_cast<int>(t->items.size()), GetMenuItemCount(menu));
    for (std::size_t p = 0; p < t->items.size(); ++p) {
      const auto& popup = t->items[p];
      EXPECT_EQ(std::string(popup.text), GetMenuString(menu, static_cast<UINT>(p), MF_BYPOSITION));
      HMENU sub = GetSubMenu(menu, static_cast<int>(p));
      ASSERT_NE(nullptr, sub);
      ASSERT_EQ(static_cast<int>(popup.children.size()), GetMenuItemCount(sub));
      for (std::size_t i = 0; i < popup.children.size(); ++i) {
        const auto& item = popup.children[i];
        SCOPED_TRACE(item.text);
        EXPECT_EQ(static_cast<UINT>(item.id), GetMenuItemID(sub, static_cast<int>(i)));
        EXPECT_EQ(std::string(item.text), GetMenuString(sub, static_cast<UINT>(item.id), 0));
      }
    }
    DestroyMenu(menu);
  }
}

// The row menus as the user reads them: the commands the list carries out, with their keys.
TEST_F(TemplatesTest, TheRowMenusOfferTheListsCommands) {
  struct Shown {
    UINT id;
    const char* text;
    char key;
  };
  const struct {
    int menu;
    std::vector<Shown> items;
  } menus[] = {
      {199,
       {{ID_OPEN_HOME_PAGE, "Open Home Page (O)", 'O'},
        {ID_COPY_ROWS, "Copy (C) \tCtrl+C", 'C'}}},       // one row selected
      {300, {{ID_COPY_ROWS, "Copy (C) \tCtrl+C", 'C'}}},  // several rows
  };
  for (const auto& m : menus) {
    SCOPED_TRACE(m.menu);
    HMENU menu = LoadMenu(m.menu);
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_NE(nullptr, popup);
    ASSERT_EQ(static_cast<int>(m.items.size()), GetMenuItemCount(popup));
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
      const Shown& want = m.items[static_cast<std::size_t>(i)];
      EXPECT_EQ(want.id, GetMenuItemID(popup, i));
      int underline = -1;
      const std::string seen =
          StripPrefix(GetMenuString(popup, static_cast<UINT>(i), MF_BYPOSITION), &underline);
      EXPECT_EQ(want.text, seen);
      ASSERT_GE(underline, 0);
      EXPECT_EQ(want.key, seen[static_cast<std::size_t>(underline)]) << "the underlined key";
    }
    DestroyMenu(menu);
  }
}

}  // namespace
