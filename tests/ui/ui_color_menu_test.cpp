// The owner-drawn menu: rebuilt structure, painted items read back by pixel, mnemonics typed
// into the open menu, column items with their check boxes.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/menu.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/color_menu.h"

namespace {

using namespace win;
using lorvane::test::Opaque;
using lorvane::test::ProcessEvents;
using lorvane::test::Rgb;

// Owner of the tracked menu: passes WM_MENUCHAR to the menu, records where each item was
// drawn (client coordinates of the menu window) and the commands it receives.
class Owner : public Window {
 public:
  // Not owned. OnMenuChar uses it without a null check, so it must be set before a menu is opened;
  // the fixture does so in SetUp.
  CColorMenu* menu = nullptr;
  // Keyed by item id, and a later redraw replaces the earlier rectangle. Items of a popup and its
  // submenu share this map, so a test needs different ids on both levels.
  std::map<UINT, RECT> drawn_at;
  std::vector<UINT> commands;

 protected:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMapOf<Owner>(Window::GetMessageMap())
                                      .On(WM_DRAWITEM, &Owner::OnDrawItem)
                                      .On(WM_MENUCHAR, &Owner::OnMenuChar)
                                      .On(WM_COMMAND, &Owner::OnCommand)
                                      .Build();
    return &map;
  }
  LRESULT OnDrawItem(WPARAM, LPARAM lp) {
    const auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
    // Recorded before the item is drawn, and copied because the structure belongs to the sender of
    // the message.
    drawn_at[dis->itemID] = dis->rcItem;
    // The static call finds the menu that the item belongs to, so the owner need not know which
    // level is being drawn.
    return Menu::DispatchOwnerDraw(WM_DRAWITEM, lp) ? TRUE : FALSE;
  }
  LRESULT OnMenuChar(WPARAM wp, LPARAM lp) {
    // The low word of wp is the typed character and lp the handle of the menu that is active.
    // Passing that handle on lets a key typed in a submenu be matched against the submenu's items.
    // The result tells the menu loop whether to execute or highlight an item.
    return menu->MatchMnemonic(LOWORD(wp), reinterpret_cast<HMENU>(lp));
  }
  LRESULT OnCommand(WPARAM wp, LPARAM) {
    commands.push_back(LOWORD(wp));
    return 0;
  }
};

// A menu bar with one popup of (text, id) items; id 0 is a separator.
HMENU MenuOf(const std::vector<std::pair<const char*, UINT>>& entries) {
  // The popup is wrapped in a bar because the tests reach it as submenu 0 of the loaded menu.
  // Attaching it with MF_POPUP ties it to the bar, so the caller handles just one menu.
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  for (const auto& [text, id] : entries) {
    // The text is not read for a separator, so an entry may carry a null text.
    if (id == 0)
      AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenu(popup, MF_STRING, id, text);
  }
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "POPUP");
  return bar;
}

class ColorMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lorvane::test::OpenPopup(owner_, 300, 200));
    owner_.menu = &menu_;
  }
  // Opens the menu at (60, 60) and runs step while it is open; step closes it.
  void WithOpenMenu(const std::function<void(HWND)>& step) {
    // Tells a step that ran from a menu that never appeared. In the second case step is skipped
    // and the helper reports the failure itself.
    bool ran = false;
    // Scheduled before TrackMenu, because that call returns only when the menu has closed. The
    // timer fires inside the menu's own event loop, the only place where the open window can be
    // examined.
    QTimer::singleShot(40, [&] {
      HWND popup = GetTrackedMenuWindow();
      ran = popup != nullptr;
      if (popup != nullptr)
        step(popup);
    });
    // A step that left a menu open would block the test: close what is still open later.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
      if (HWND open = GetTrackedMenuWindow())
        QTest::keyClick(WidgetOf(open), Qt::Key_Escape);
    });
    // The timer repeats, so if one Escape does not close everything, another follows three seconds
    // later.
    guard.start(3000);
    menu_.TrackMenu(TPM_LEFTBUTTON, 60, 60, owner_.m_hWnd);
    guard.stop();
    // Gives messages that are still queued time to reach the owner before a test reads its
    // commands.
    ProcessEvents(10);
    EXPECT_TRUE(ran) << "the menu did not open";
  }
  // Waits (up to 2 s) until the tracked menu window is another than from.
  static HWND WaitForOtherMenu(HWND from) {
    // 200 rounds of 10 ms make the 2 s. On a timeout the result is still from, and it can be null
    // if the menu closed meanwhile, so callers have to check it.
    for (int i = 0; i < 200 && GetTrackedMenuWindow() == from; ++i)
      ProcessEvents(10);
    return GetTrackedMenuWindow();
  }
  // The menu window's picture with (0, 0) at its client area's top-left.
  static QImage ClientImage(HWND popup) {
    // The rendered picture includes the window's frame, whereas drawn_at holds client coordinates.
    // Cropping by the distance between the window corner and the client origin makes both agree: a
    // window at (60, 60) with its client origin at (63, 63) is cropped from (3, 3).
    const QImage whole = RenderWindow(popup);
    RECT w{};
    GetWindowRect(popup, &w);
    POINT c{0, 0};
    ClientToScreen(popup, &c);
    RECT client{};
    GetClientRect(popup, &client);
    return whole.copy(c.x - w.left, c.y - w.top, client.right, client.bottom);
  }
  static void Type(HWND popup, Qt::Key key) {
    // The short wait after the key lets the highlight, a submenu or the closing take effect before
    // the caller looks.
    QTest::keyClick(WidgetOf(popup), key);
    ProcessEvents(5);
  }
  static QRgb At(const QImage& img, int x, int y) { return Opaque(img.pixel(x, y)); }

  // Declared before menu_, so it is destroyed after it and the owner window outlives the menu.
  Owner owner_;
  CColorMenu menu_;
};

// Builds three nested popups, loads them and walks the result level by level, checking the
// handles, the records behind the items and what happens to the old menus.
TEST_F(ColorMenuTest, RebuildsEveryLevelAsOwnerDrawnWithItsOwnRecords) {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  HMENU more = CreatePopupMenu();
  HMENU deep = CreatePopupMenu();
  AppendMenu(deep, MF_STRING, 7, "&Zed");
  AppendMenu(more, MF_STRING, 6, "&Alpha");
  AppendMenu(more, MF_POPUP, reinterpret_cast<UINT_PTR>(deep), "&Deep");
  AppendMenu(popup, MF_STRING, 32772, "Open Home Page (&O)");
  AppendMenu(popup, MF_SEPARATOR, 0, nullptr);
  AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "&More");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "POPUP");
  // Set before loading, since the rebuilt levels take over the colours during the load; the
  // innermost one is checked for it below.
  menu_.crSeparator = RGB(1, 2, 3);
  ASSERT_TRUE(menu_.LoadFromHandle(bar));

  // LoadFromHandle leaves a newly built bar in m_hMenu, so the popup has to be looked up again.
  // The handles made above no longer serve.
  HMENU top = GetSubMenu(menu_.m_hMenu, 0);
  ASSERT_NE(nullptr, top);
  ASSERT_EQ(3, GetMenuItemCount(top));
  // The separator was appended with id 0 and comes back as 2048. The drawing test below finds its
  // rectangle under that id.
  EXPECT_EQ(2048u, GetMenuItemID(top, 1));
  EXPECT_TRUE(GetMenuState(top, 1, MF_BYPOSITION) & MF_SEPARATOR);
  for (UINT pos : {0u, 1u}) {
    EXPECT_TRUE(GetMenuState(top, pos, MF_BYPOSITION) & MF_OWNERDRAW);
    EXPECT_NE(0u, GetMenuItemData(top, pos, MF_BYPOSITION));
  }
  // The item data is a pointer to the menu's own record. Its text keeps the "&", which is needed
  // later for the underline and for matching keys.
  const auto* open =
      reinterpret_cast<const CColorMenu::ItemRecord*>(GetMenuItemData(top, 0, MF_BYPOSITION));
  EXPECT_EQ("Open Home Page (&O)", open->text);
  EXPECT_EQ(1, open->kind);
  EXPECT_EQ(32772u, open->id);

  HMENU sub = GetSubMenu(top, 2);
  ASSERT_NE(nullptr, sub);
  const auto* more_rec =
      reinterpret_cast<const CColorMenu::ItemRecord*>(GetMenuItemData(top, 2, MF_BYPOSITION));
  EXPECT_EQ("&More", more_rec->text);
  // Kind 1 is a command and kind 2 a submenu; the record's id changes its meaning with the kind.
  EXPECT_EQ(2, more_rec->kind);
  EXPECT_EQ(reinterpret_cast<UINT_PTR>(sub), more_rec->id) << "a submenu's id is its handle";
  HMENU sub2 = GetSubMenu(sub, 1);
  ASSERT_NE(nullptr, sub2);
  EXPECT_EQ(7u, GetMenuItemID(sub2, 0));
  EXPECT_TRUE(GetMenuState(sub2, 0, MF_BYPOSITION) & MF_OWNERDRAW);

  // Every level is a CColorMenu with the copied colours, found through ContainsMenu.
  auto* sub2_obj = dynamic_cast<CColorMenu*>(Menu::FromHandle(sub2));
  // A fatal check, as the object is dereferenced right after it.
  ASSERT_NE(nullptr, sub2_obj);
  EXPECT_EQ(RGB(1, 2, 3), sub2_obj->crSeparator);
  EXPECT_TRUE(menu_.ContainsMenu(top));
  EXPECT_TRUE(menu_.ContainsMenu(sub));
  EXPECT_TRUE(menu_.ContainsMenu(sub2));
  // The menu's own handle does not count: ContainsMenu answers for the levels below it.
  EXPECT_FALSE(menu_.ContainsMenu(menu_.m_hMenu));
  HMENU stranger = CreatePopupMenu();
  EXPECT_FALSE(menu_.ContainsMenu(stranger));
  DestroyMenu(stranger);
  EXPECT_FALSE(IsMenu(popup)) << "the loaded plain menu is gone";

  // Loading again replaces everything.
  ASSERT_TRUE(menu_.LoadMenu("#300"));
  // The old levels are gone; a freed handle may be handed out again, but only to the new menu
  // (this failed now and then when the allocator reused the address).
  const HMENU now_top = menu_.m_hMenu;
  const HMENU now_popup = GetSubMenu(now_top, 0);
  EXPECT_TRUE(!IsMenu(sub2) || sub2 == now_top || sub2 == now_popup);
  EXPECT_EQ(1, GetMenuItemCount(GetSubMenu(menu_.m_hMenu, 0)));
  // An unknown name is reported by the return value.
  EXPECT_FALSE(menu_.LoadMenu("MENU_NOWHERE"));
}

TEST_F(ColorMenuTest, SeparatorLineAndShortcutTextInTheLastFiftyPixels) {
  // The last two entries differ only in the "&" before the C. Comparing their rows pixel by pixel
  // isolates the underline.
  ASSERT_TRUE(menu_.LoadFromHandle(MenuOf({{"Open Home Page (&O)", 32772},
                                           {nullptr, 0},
                                           {"Copy (&C) \tCtrl+C", 32773},
                                           {"Copy (C) \tCtrl+C", 32774}})));
  QImage img;
  WithOpenMenu([&](HWND popup) {
    // Copied while the menu is open; the window can no longer be rendered after Escape.
    img = ClientImage(popup);
    Type(popup, Qt::Key_Escape);
  });
  // WithOpenMenu reports a menu that did not open without ending the test, so the picture may be
  // null here.
  ASSERT_FALSE(img.isNull());
  lorvane::test::SaveSnapshot("color_menu_separator", img);
  // Checked first because operator[] would insert an empty rectangle for a missing id.
  ASSERT_TRUE(owner_.drawn_at.count(2048));
  const RECT sep = owner_.drawn_at[2048];
  EXPECT_EQ(1, sep.Height());
  for (int x = sep.left; x < sep.right; ++x)
    ASSERT_EQ(Rgb(RGB(21, 21, 21)), At(img, x, sep.top)) << x;

  // Same text with and without "&": the only difference is the underline, under the C.
  const RECT with = owner_.drawn_at[32773];
  const RECT without = owner_.drawn_at[32774];
  ASSERT_EQ(with.Width(), without.Width());
  // Two pixels left of the shortcut area the item shows its plain background, so neither text part
  // runs into the gap.
  EXPECT_EQ(Rgb(RGB(85, 85, 85)), At(img, with.right - 52, with.top + 3));
  // Start values that any differing pixel replaces. If the rows were identical, rows would stay 0
  // and the first check below would fail.
  int min_x = 10000, max_x = -1, rows = 0;
  for (int y = 0; y < with.Height(); ++y) {
    bool row_differs = false;
    for (int x = with.left; x < with.right; ++x) {
      // Both rows are read at the same x and the same distance from their own top, which works
      // only because their widths are equal.
      if (At(img, x, with.top + y) != At(img, x, without.top + y)) {
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        row_differs = true;
      }
    }
    rows += row_differs ? 1 : 0;
  }
  EXPECT_GE(rows, 1);
  EXPECT_LE(rows, 2) << "an underline, not a different text";
  // The underline must begin more than 43 pixels from the item's left edge and end before 93,
  // which places it under the C and not under the whole word.
  EXPECT_GT(min_x, with.left + 23 + 20) << "under the C, after \"Copy (\"";
  EXPECT_LT(max_x, with.left + 23 + 70);
  // A difference of 3 between the outer columns means a line at least 4 pixels wide.
  EXPECT_GE(max_x - min_x, 3);

  // Left part stops short of the last 50 pixels; the shortcut lies inside them.
  int left_max = -1, right_min = 10000, right_max = -1;
  for (int y = with.top; y < with.bottom; ++y) {
    for (int x = with.left; x < with.right; ++x) {
      // Only bright pixels count as text; the background, with a green value of 85, and the dim
      // edges of smoothed letters are skipped.
      if (qGreen(img.pixel(x, y)) < 200)
        continue;
      // Everything left of the last 50 pixels belongs to the caption, the rest to the shortcut.
      // For an item ending at x = 250 the split is at 200: the caption must end before 180 and the
      // shortcut begin before 208.
      if (x < with.right - 50)
        left_max = std::max(left_max, x);
      else
        right_min = std::min(right_min, x), right_max = std::max(right_max, x);
    }
  }
  EXPECT_GT(left_max, with.left + 23);
  EXPECT_LT(left_max, with.right - 50 - 20) << "\"Copy (C) \" ends well before the shortcut";
  EXPECT_LT(right_min, with.right - 42) << "the shortcut starts at the last 50 pixels";
  EXPECT_GT(right_max - right_min, 25) << "\"Ctrl+C\", not an ellipsis";
}

TEST_F(ColorMenuTest, UniqueMnemonicExecutesTheItem) {
  ASSERT_TRUE(menu_.LoadMenu(199));
  // No Escape is needed: a key that matches a single item executes it, and that closes the menu.
  WithOpenMenu([&](HWND popup) { Type(popup, Qt::Key_C); });
  EXPECT_EQ((std::vector<UINT>{32773}), owner_.commands);
}

// Three items begin with A, but the "&" decides: "&Alpha" and "&apple" share the key regardless of
// case, while "A&xe" answers to X.
TEST_F(ColorMenuTest, SharedMnemonicMovesTheHighlightWithWrapAround) {
  ASSERT_TRUE(menu_.LoadFromHandle(
      MenuOf({{"&Alpha", 101}, {"&Bravo", 102}, {"&apple", 103}, {"A&xe", 104}})));
  std::vector<int> highlighted;
  WithOpenMenu([&](HWND popup) {
    HMENU sub = GetSubMenu(menu_.m_hMenu, 0);
    for (int i = 0; i < 3; ++i) {
      Type(popup, Qt::Key_A);
      // Records positions, not ids. Three presses of A give 0, 2 and again 0, passing over Bravo
      // and wrapping at the end.
      highlighted.push_back(GetMenuHighlighted(sub));
    }
    // B belongs to one item only, so it executes 102 and ends the loop that the shared key left
    // open.
    Type(popup, Qt::Key_B);
  });
  EXPECT_EQ((std::vector<int>{0, 2, 0}), highlighted);
  EXPECT_EQ((std::vector<UINT>{102}), owner_.commands);
}

TEST_F(ColorMenuTest, ColumnItemsDisabledCheckedAndHot) {
  // The header's column menu: check items with the device list's column texts.
  ASSERT_TRUE(menu_.LoadFromHandle(MenuOf({{"Device address(IPv4)", 32777},
                                           {"MAC address", 32778},
                                           {"DHCP/Fixed IP(IPv4)", 32780},
                                           {"HTTP Port No.", 32782},
                                           {"Model", 32783},
                                           {"Serial No.", 32787},
                                           {"Version No.", 32786},
                                           {"IP Address of NIC", 32788}})));
  // Loading makes these plain command records. The kind is changed before the menu opens, so that
  // the items are drawn with check boxes from the start.
  for (const auto& record : menu_.subMenus.front()->items)
    record->kind = lorvane::ui::kMenuCheckItem;
  HMENU sub = GetSubMenu(menu_.m_hMenu, 0);
  // Items are addressed by command id here. This one is both greyed and checked, to show that a
  // disabled item still draws its tick, in a colour of its own.
  EnableMenuItem(sub, 32777, MF_GRAYED);
  CheckMenuItem(sub, 32777, MF_CHECKED);
  CheckMenuItem(sub, 32778, MF_CHECKED);
  QImage rest, hot_checked, hot_unchecked;
  WithOpenMenu([&](HWND popup) {
    // Taken before the mouse moves over an item, so every row is at rest.
    rest = ClientImage(popup);
    const RECT checked = owner_.drawn_at[32778];
    QTest::mouseMove(WidgetOf(popup), QPoint(0, 0));
    const QImage whole = RenderWindow(popup);
    POINT c{0, 0};
    ClientToScreen(popup, &c);
    RECT w{};
    GetWindowRect(popup, &w);
    // Mouse positions count from the window's corner, recorded rectangles from the client area.
    // This offset converts between them.
    const QPoint off(c.x - w.left, c.y - w.top);
    QTest::mouseMove(WidgetOf(popup), off + QPoint(checked.left + 100, checked.top + 10));
    ProcessEvents(5);
    hot_checked = ClientImage(popup);
    const RECT unchecked = owner_.drawn_at[32780];
    QTest::mouseMove(WidgetOf(popup), off + QPoint(unchecked.left + 100, unchecked.top + 10));
    ProcessEvents(5);
    hot_unchecked = ClientImage(popup);
    Type(popup, Qt::Key_Escape);
  });
  ASSERT_FALSE(rest.isNull());
  lorvane::test::SaveSnapshot("color_menu_columns", hot_checked);

  struct Case {
    const char* what;
    // Points to one of the three pictures above, so the same checks serve items at rest and under
    // the mouse.
    const QImage* img;
    UINT id;
    // The expected colours of the row's background, the frame of the check box and its interior.
    COLORREF back, ring, fill;
    bool tick;
    COLORREF tick_color;
  };
  const COLORREF blue_tick = RGB(117, 162, 210);
  const Case cases[] = {
      {"disabled and checked", &rest, 32777, RGB(40, 40, 40), RGB(48, 48, 48), RGB(85, 85, 85),
       true, RGB(130, 165, 190)},
      {"checked", &rest, 32778, RGB(38, 38, 38), RGB(45, 45, 45), RGB(75, 75, 75), true, blue_tick},
      {"unchecked", &rest, 32780, RGB(38, 38, 38), RGB(45, 45, 45), RGB(75, 75, 75), false, 0},
      {"checked, hot", &hot_checked, 32778, RGB(0, 120, 216), RGB(45, 45, 45), RGB(75, 75, 75),
       true, blue_tick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RECT r = owner_.drawn_at[c.id];
    // The sample points come from the layout function itself, so the checks follow the box if its
    // geometry changes.
    const lorvane::ui::MenuCheckBox box = lorvane::ui::LayoutMenuCheckBox(r, 25);
    // Sampled close to the right edge, away from the box and the text.
    EXPECT_EQ(Rgb(c.back), At(*c.img, r.right - 4, r.top + 3));
    EXPECT_EQ(Rgb(c.ring), At(*c.img, box.outer.left, box.outer.top + 3));
    EXPECT_EQ(Rgb(c.ring), At(*c.img, box.inner.left, box.inner.top + 3));
    EXPECT_EQ(Rgb(c.ring), At(*c.img, box.outer.right - 1, box.outer.bottom - 1));
    EXPECT_EQ(Rgb(c.fill), At(*c.img, box.fill.left, box.fill.top));
    // The middle of the tick's first stroke: ends at (4, 8) and (6, 10) would give (5, 9). Without
    // a tick the same point must show the fill colour.
    const int mx = (box.tick[0].x + box.tick[1].x) / 2;
    const int my = (box.tick[0].y + box.tick[1].y) / 2;
    EXPECT_EQ(Rgb(c.tick ? c.tick_color : c.fill), At(*c.img, mx, my));
  }
  // Hovering an unchecked column item changes nothing.
  const RECT u = owner_.drawn_at[32780];
  EXPECT_EQ(rest.copy(u.left, u.top, u.right - u.left, u.bottom - u.top),
            hot_unchecked.copy(u.left, u.top, u.right - u.left, u.bottom - u.top));
}

TEST_F(ColorMenuTest, SubmenuOpensDrawnByItsOwnMenuAndTakesMnemonics) {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  HMENU more = CreatePopupMenu();
  AppendMenu(more, MF_STRING, 201, "A&lpha");
  AppendMenu(more, MF_STRING, 202, "&Beta");
  AppendMenu(popup, MF_STRING, 101, "&Open");
  AppendMenu(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "&More");
  AppendMenu(popup, MF_STRING, 102, "&Close");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "POPUP");
  ASSERT_TRUE(menu_.LoadFromHandle(bar));
  HWND top = nullptr;
  HWND sub = nullptr;
  QImage sub_img;
  // The step stores both window handles and the submenu's picture outside, because everything is
  // closed by the time they are checked.
  WithOpenMenu([&](HWND popup_window) {
    top = popup_window;
    // The first Down highlights "&Open", the second "&More", and Right opens its submenu.
    Type(popup_window, Qt::Key_Down);
    Type(popup_window, Qt::Key_Down);
    Type(popup_window, Qt::Key_Right);
    // The submenu opens in a window of its own and may take a moment. Both the picture and the
    // next key need the new handle, not the first one.
    sub = WaitForOtherMenu(top);
    sub_img = ClientImage(sub);
    Type(sub, Qt::Key_B);
  });
  ASSERT_NE(nullptr, sub);
  EXPECT_NE(top, sub);
  lorvane::test::SaveSnapshot("color_menu_submenu", sub_img);
  // Both submenu items were drawn by the submenu's own CColorMenu, in its colours.
  ASSERT_TRUE(owner_.drawn_at.count(201));
  ASSERT_TRUE(owner_.drawn_at.count(202));
  // These rectangles are relative to the submenu's window, so they fit sub_img and not a picture
  // of the first popup.
  const RECT alpha = owner_.drawn_at[201];
  const RECT beta = owner_.drawn_at[202];
  EXPECT_EQ(25, alpha.Height());
  // Opening with the keyboard highlights the first item, while the second keeps the resting
  // background.
  EXPECT_EQ(Rgb(RGB(0, 120, 216)), At(sub_img, alpha.right - 4, alpha.top + 3)) << "highlighted";
  EXPECT_EQ(Rgb(RGB(85, 85, 85)), At(sub_img, beta.right - 4, beta.top + 3));
  EXPECT_EQ((std::vector<UINT>{202}), owner_.commands) << "\"&Beta\" typed in the submenu";
}

TEST_F(ColorMenuTest, RowContextMenuSnapshot) {
  ASSERT_TRUE(menu_.LoadMenu(199));
  QImage img;
  WithOpenMenu([&](HWND popup) {
    Type(popup, Qt::Key_Down);
    // Rendered with the window frame, unlike the ClientImage pictures, since no pixel positions
    // are read from it.
    img = RenderWindow(popup);
    Type(popup, Qt::Key_Escape);
  });
  ASSERT_FALSE(img.isNull());
  lorvane::test::SaveSnapshot("color_menu_row", img);
  // Highlighting an item and leaving with Escape must not send a command.
  EXPECT_TRUE(owner_.commands.empty());
}

}  // namespace
