// Cascading popup menus with real keys and mouse moves, the highlight seen through the menu
// state, the hooks a tracked menu runs, the system menu of a frame and the wheel's key flags.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

#include "platform/ui/menu.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/window.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;
using lorvane::test::ProcessEvents;

// All command ids lie within 100 to 300, the range the owner routes to OnCmd; an id outside it
// would never be recorded.
constexpr UINT kOpen = 100;
constexpr UINT kClose = 102;
constexpr UINT kAlpha = 201;
constexpr UINT kBeta = 202;

// Records what the menus send to their owner, in order of arrival, so a test can compare whole
// sequences afterwards.
class Owner : public Window {
 public:
  std::vector<UINT> commands;
  std::vector<HMENU> init_popups;
  std::vector<WPARAM> syscommands;
  std::vector<WPARAM> wheels;
  bool inject_down_down_right = false;

 protected:
  const MessageMap* GetMessageMap() const override {
    // Built once and shared by all Owner objects; messages not listed here fall through to the
    // base class map.
    static const MessageMap map = MessageMapOf<Owner>(Window::GetMessageMap())
                                      .On(WM_INITMENUPOPUP, &Owner::OnInitMenuPopup)
                                      .On(WM_SYSCOMMAND, &Owner::OnSysCommand)
                                      .On(WM_NCHITTEST, &Owner::OnNcHitTest)
                                      .On(WM_MOUSEWHEEL, &Owner::OnWheel)
                                      .OnCommandRange(100, 300, &Owner::OnCmd)
                                      .Build();
    return &map;
  }

 private:
  LRESULT OnInitMenuPopup(WPARAM wp, LPARAM) {
    // Recorded before the check below, so the size is 1 exactly for the first popup. The submenu
    // that the injected Right opens sends this message too, and must not inject the keys again.
    init_popups.push_back(reinterpret_cast<HMENU>(wp));
    // As the device list does: injected keys, which must reach the open menu.
    if (inject_down_down_right && init_popups.size() == 1) {
      for (const BYTE vk : {BYTE{VK_DOWN}, BYTE{VK_DOWN}, BYTE{VK_RIGHT}}) {
        keybd_event(vk, 0, 0, 0);
        keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
      }
    }
    return 0;
  }
  LRESULT OnSysCommand(WPARAM wp, LPARAM) {
    // Only recorded, not passed on to the base class, so SC_CLOSE and SC_MINIMIZE leave the frame
    // as it is and one test can try several commands on it.
    syscommands.push_back(wp);
    return 0;
  }
  // A frameless window with a 26-pixel caption whose first 16 pixels are the system-menu spot.
  LRESULT OnNcHitTest(WPARAM, LPARAM lp) {
    RECT w{};
    GetWindowRect(&w);
    // The message carries screen coordinates, so the window's origin is taken off first. A click
    // at (5, 5) in the window then falls on the system-menu spot.
    const int x = GET_X_LPARAM(lp) - w.left;
    const int y = GET_Y_LPARAM(lp) - w.top;
    if (x < 0 || y < 0 || x >= w.Width() || y >= w.Height())
      return HTNOWHERE;
    if (y < 26)
      return x < 16 ? HTSYSMENU : HTCAPTION;
    return HTCLIENT;
  }
  LRESULT OnWheel(WPARAM wp, LPARAM) {
    wheels.push_back(wp);
    return 0;
  }
  void OnCmd(UINT id) { commands.push_back(id); }
};

struct Menus {
  HMENU top = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  Menus() {
    AppendMenu(sub, MF_STRING, kAlpha, "A&lpha");
    AppendMenu(sub, MF_STRING, kBeta, "&Beta");
    AppendMenu(top, MF_STRING, kOpen, "&Open");
    // With MF_POPUP the id argument holds the submenu's handle. This item has no command id of its
    // own, so tests address it by position.
    AppendMenu(top, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More");
    AppendMenu(top, MF_STRING, kClose, "&Close");
  }
  // Destroying a menu also destroys the submenus attached to it, so sub must not be destroyed
  // separately.
  ~Menus() { DestroyMenu(top); }
};

// Widget point of a client point of a window (the widget covers the whole window).
QPoint At(HWND hwnd, int x, int y) {
  // Goes through screen coordinates so that borders and caption are counted: the client origin
  // need not be the widget's origin.
  RECT w{};
  GetWindowRect(hwnd, &w);
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return QPoint(p.x - w.left, p.y - w.top);
}

// Client point of item i of a plain text menu (2-pixel padding, 22-pixel rows).
QPoint ItemPoint(HWND menu_window, int i) {
  // The 11 is half a row, which aims at the row's middle: item 1 is at y = 2 + 22 + 11 = 35.
  return At(menu_window, 30, 2 + 22 * i + 11);
}

void Key(Qt::Key k) {
  // The window is looked up for each key, because the tracked window changes as submenus open and
  // close; the key goes to the deepest one.
  QTest::keyClick(WidgetOf(GetTrackedMenuWindow()), k);
}

bool Hilite(HMENU menu, UINT item, UINT by) {
  return (GetMenuState(menu, item, by) & MF_HILITE) != 0;
}

// Runs steps while the menu tracks, then TrackPopupMenuEx for the owner.
void Track(Owner& owner, HMENU menu, std::function<void()> steps) {
  // The steps must be queued first, since TrackPopupMenuEx does not return until the menu closes.
  // For the same reason they have to end by closing it, through a choice or Escape.
  QTimer::singleShot(50, steps);
  TrackPopupMenuEx(menu, TPM_LEFTBUTTON, 60, 60, owner.m_hWnd, nullptr);
  // Lets a command that is still queued reach the owner before the test checks it.
  ProcessEvents(10);
}

// Hook procedures are plain functions without a context argument, so their results go into
// globals, which a test resets before it installs the hooks.
int g_filtered = 0;
LRESULT CountFilter(int code, WPARAM, LPARAM) {
  if (code == MSGF_MENU)
    ++g_filtered;
  // Zero lets the message go on to the menu; a nonzero result would swallow it and the keys would
  // do nothing.
  return 0;
}
std::vector<UINT> g_menu_window_messages;
LRESULT WatchMenuWindows(int, WPARAM, LPARAM lp) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lp);
  // "#32768" is the system's class name for popup menu windows, so the owner's own messages are
  // left out.
  if ((cwp->message == WM_CREATE || cwp->message == MN_SIZEWINDOW) &&
      GetClassName(cwp->hwnd) == "#32768") {
    g_menu_window_messages.push_back(cwp->message);
  }
  return 0;
}

TEST(NestedMenus, RightOpensLeftClosesAndTheChoiceIsACommand) {
  Owner owner;
  ASSERT_TRUE(lorvane::test::OpenPopup(owner, 300, 200));
  Menus m;
  g_filtered = 0;
  g_menu_window_messages.clear();
  HHOOK filter = SetWindowsHookEx(WH_MSGFILTER, &CountFilter);
  HHOOK watch = SetWindowsHookEx(WH_CALLWNDPROC, &WatchMenuWindows);
  HWND top = nullptr;
  HWND sub = nullptr;
  HWND after_left = nullptr;
  bool more_hilite = false;
  bool alpha_hilite = false;
  // Results are stored here and checked after Track returns, so a wrong value does not stop the
  // keys that close the menu.
  Track(owner, m.top, [&] {
    top = GetTrackedMenuWindow();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    // The first Down highlights "Open" at 0 and the second "More" at 1.
    more_hilite = Hilite(m.top, 1, MF_BYPOSITION);
    Key(Qt::Key_Right);
    sub = GetTrackedMenuWindow();
    // Opening with the Right key also highlights the submenu's first item. That is why, after the
    // second Right below, a single Down reaches "Beta".
    alpha_hilite = Hilite(m.sub, kAlpha, MF_BYCOMMAND);
    Key(Qt::Key_Left);
    after_left = GetTrackedMenuWindow();
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
  });
  UnhookWindowsHookEx(filter);
  UnhookWindowsHookEx(watch);
  EXPECT_TRUE(more_hilite);
  ASSERT_NE(nullptr, sub);
  EXPECT_NE(top, sub);
  EXPECT_TRUE(alpha_hilite);
  EXPECT_EQ(top, after_left);
  // The submenu appears twice because Left closed it and the second Right opened it anew, with a
  // new request to the owner.
  EXPECT_EQ((std::vector<HMENU>{m.top, m.sub, m.sub}), owner.init_popups);
  EXPECT_EQ(std::vector<UINT>{kBeta}, owner.commands);
  EXPECT_GT(g_filtered, 0);
  // Each menu window (the menu, the submenu twice) is seen created and sized.
  const std::vector<UINT> seen{WM_CREATE,     MN_SIZEWINDOW, WM_CREATE,
                               MN_SIZEWINDOW, WM_CREATE,     MN_SIZEWINDOW};
  EXPECT_EQ(seen, g_menu_window_messages);
  // This is the window from the first opening, which Left must destroy and not merely hide.
  EXPECT_FALSE(IsWindow(sub));
  // Closing the menu has to clear the highlight, as the state lives in the menu itself and would
  // show at the next opening.
  EXPECT_FALSE(Hilite(m.top, 1, MF_BYPOSITION));
}

TEST(NestedMenus, HoverOpensEscClosesOneLevelAtATime) {
  Owner owner;
  ASSERT_TRUE(lorvane::test::OpenPopup(owner, 300, 200));
  Menus m;
  HWND top = nullptr;
  HWND sub = nullptr;
  HWND after_esc = nullptr;
  QImage both;
  Track(owner, m.top, [&] {
    top = GetTrackedMenuWindow();
    QTest::mouseMove(WidgetOf(top), ItemPoint(top, 1));
    sub = GetTrackedMenuWindow();
    // Rendered while the submenu is open; after the Escape below its window is gone.
    both = RenderWindow(sub);
    Key(Qt::Key_Escape);
    after_esc = GetTrackedMenuWindow();
    Key(Qt::Key_Escape);
  });
  ASSERT_NE(nullptr, sub);
  EXPECT_NE(top, sub);
  EXPECT_EQ(top, after_esc);
  EXPECT_TRUE(owner.commands.empty());
  ASSERT_FALSE(both.isNull());
  lorvane::test::SaveSnapshot("menu_nested_submenu", both);
}

TEST(NestedMenus, MouseChoosesInTheSubmenuAndHoverElsewhereClosesIt) {
  Owner owner;
  ASSERT_TRUE(lorvane::test::OpenPopup(owner, 300, 200));
  Menus m;
  HWND top = nullptr;
  HWND sub_after_hover_open = nullptr;
  Track(owner, m.top, [&] {
    top = GetTrackedMenuWindow();
    QTest::mouseMove(WidgetOf(top), ItemPoint(top, 1));
    HWND sub = GetTrackedMenuWindow();
    // Back on "Open": the submenu closes.
    QTest::mouseMove(WidgetOf(top), ItemPoint(top, 0));
    sub_after_hover_open = GetTrackedMenuWindow();
    QTest::mouseMove(WidgetOf(top), ItemPoint(top, 1));
    // Fetched again because reopening creates a new window, and the earlier handle belongs to the
    // one that was closed.
    sub = GetTrackedMenuWindow();
    QTest::mouseMove(WidgetOf(sub), ItemPoint(sub, 0));
    QTest::mouseClick(WidgetOf(sub), Qt::LeftButton, {}, ItemPoint(sub, 0));
  });
  EXPECT_EQ(top, sub_after_hover_open);
  EXPECT_EQ(std::vector<UINT>{kAlpha}, owner.commands);
}

TEST(NestedMenus, InjectedRightArrowOpensTheHighlightedSubmenu) {
  Owner owner;
  ASSERT_TRUE(lorvane::test::OpenPopup(owner, 300, 200));
  SetFocus(owner.m_hWnd);
  // Has to be set before tracking starts, since the keys are injected during the first
  // WM_INITMENUPOPUP.
  owner.inject_down_down_right = true;
  Menus m;
  bool alpha_hilite = false;
  // No key is pressed here before the highlight is read, so only the injected ones can have opened
  // the submenu. The delay gives them time to arrive; the two Escapes then close the submenu and
  // the menu.
  QTimer::singleShot(80, [&] {
    alpha_hilite = Hilite(m.sub, kAlpha, MF_BYCOMMAND);
    Key(Qt::Key_Escape);
    Key(Qt::Key_Escape);
  });
  TrackPopupMenuEx(m.top, TPM_LEFTBUTTON, 60, 60, owner.m_hWnd, nullptr);
  ProcessEvents(10);
  EXPECT_TRUE(alpha_hilite);
  EXPECT_EQ((std::vector<HMENU>{m.top, m.sub}), owner.init_popups);
  EXPECT_TRUE(owner.commands.empty());
}

TEST(SystemMenu, CaptionSpotOpensItAndTheChoiceIsASystemCommand) {
  Owner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "frame",
                             WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                             RECT{40, 40, 340, 240}, nullptr, 0));
  owner.ShowWindow(SW_SHOW);
  // Queued before the click, because the click itself opens the menu and tracking runs until these
  // keys end it.
  QTimer::singleShot(50, [&] {
    HWND menu = GetTrackedMenuWindow();
    ASSERT_NE(nullptr, menu);
    // Up from nothing highlights the last item, "Close".
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
  });
  QTest::mouseClick(WidgetOf(owner.m_hWnd), Qt::LeftButton, {}, QPoint(5, 5));
  ProcessEvents(10);
  EXPECT_EQ(std::vector<WPARAM>{SC_CLOSE}, owner.syscommands);

  // A double click on the spot closes at once.
  owner.syscommands.clear();
  RECT w{};
  owner.GetWindowRect(&w);
  // The hit code is passed directly and the point is in screen coordinates. SendMessage returns
  // after the window has handled it, so the result can be checked at once.
  SendMessage(owner.m_hWnd, WM_NCLBUTTONDBLCLK, HTSYSMENU, MAKELPARAM(w.left + 5, w.top + 5));
  EXPECT_EQ(std::vector<WPARAM>{SC_CLOSE}, owner.syscommands);

  // Minimise from the menu by its mnemonic.
  owner.syscommands.clear();
  QTimer::singleShot(50, [&] { Key(Qt::Key_N); });
  QTest::mouseClick(WidgetOf(owner.m_hWnd), Qt::LeftButton, {}, QPoint(5, 5));
  ProcessEvents(10);
  EXPECT_EQ(std::vector<WPARAM>{SC_MINIMIZE}, owner.syscommands);
}

TEST(MouseWheel, CarriesKeyFlagsAndReachesTheParent) {
  Owner owner;
  ASSERT_TRUE(lorvane::test::OpenPopup(owner, 300, 200));
  // The child is a plain window without a wheel handler, so the owner can record the event only if
  // it is passed up to the parent.
  HWND child = CreateWindowEx(0, "LorvaneWindow", "", WS_CHILD | WS_VISIBLE, 10, 40, 100, 100,
                              owner.m_hWnd, 5);
  ASSERT_NE(nullptr, child);
  QWidget* w = WidgetOf(child);
  const QPoint p(20, 20);
  QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::LeftButton,
                Qt::ControlModifier | Qt::ShiftModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
  // Exactly one: the event must reach the parent, and must not be delivered twice on the way.
  ASSERT_EQ(1u, owner.wheels.size());
  EXPECT_EQ(MK_LBUTTON | MK_CONTROL | MK_SHIFT, LOWORD(owner.wheels[0]));
  // The high word is unsigned, so -120 arrives as 65416; the cast to short restores the sign.
  EXPECT_EQ(-120, static_cast<short>(HIWORD(owner.wheels[0])));
}

}  // namespace
