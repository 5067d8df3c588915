// The popup-menu flattening hook on a real popup menu, offscreen: the menu window loses its
// raised frame (style and size) and has no icon; other windows are left alone.
#include <gtest/gtest.h>

#include <QTimer>

#include "platform/ui/menu.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window.h"
#include "program/popup_menu_hook.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;

// What the open menu window looked like.
struct SeenMenu {
  HWND hwnd = nullptr;
  RECT rect{};
  LPARAM style = 0;
  LPARAM ex_style = 0;
  LRESULT icon = -1;
  WNDPROC proc = nullptr;
};

HWND g_created_menu = nullptr;

// Notes the menu window when it is created.
LRESULT WatchHook(int, WPARAM, LPARAM lp) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lp);
  if (cwp->message == WM_CREATE && GetClassName(cwp->hwnd) == "#32768")
    g_created_menu = cwp->hwnd;
  return 0;
}

// Opens a three-item menu, looks at its window while it is open, closes it with Esc.
SeenMenu OpenMenu(HWND owner) {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1, "Open home page");
  AppendMenu(menu, MF_STRING, 2, "Copy");
  AppendMenu(menu, MF_STRING, 3, "Select all");
  SeenMenu seen;
  g_created_menu = nullptr;
  QTimer::singleShot(100, [&] {
    seen.hwnd = g_created_menu;
    GetWindowRect(seen.hwnd, &seen.rect);
    seen.style = GetWindowLong(seen.hwnd, GWL_STYLE);
    seen.ex_style = GetWindowLong(seen.hwnd, GWL_EXSTYLE);
    seen.icon = SendMessage(seen.hwnd, WM_GETICON, 1, 0);
    seen.proc = GetWindowProc(seen.hwnd);
    keybd_event(VK_ESCAPE, 0, 0, 0);
    keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
  });
  TrackPopupMenuEx(menu, TPM_RETURNCMD, 200, 200, owner, nullptr);
  DestroyMenu(menu);
  return seen;
}

TEST(PopupMenuHook, FlattensEveryPopupMenuWindow) {
  Window owner;
  ASSERT_TRUE(lorvane::test::OpenPopup(owner, 300, 200));
  HHOOK watch = SetWindowsHookEx(WH_CALLWNDPROC, &WatchHook);

  const SeenMenu raised = OpenMenu(owner.m_hWnd);
  ASSERT_NE(nullptr, raised.hwnd);
  EXPECT_NE(0, raised.ex_style & WS_EX_DLGMODALFRAME);

  const HHOOK hook = lorvane::program::InstallPopupMenuHook();
  ASSERT_NE(nullptr, hook);
  EXPECT_EQ(hook, lorvane::program::InstallPopupMenuHook()) << "installed once";
  const SeenMenu flat = OpenMenu(owner.m_hWnd);
  ASSERT_NE(nullptr, flat.hwnd);
  EXPECT_EQ(&lorvane::program::FlatMenuWindowProc, flat.proc);
  EXPECT_EQ(0, flat.style & ~static_cast<LPARAM>(WS_BORDER | WS_VISIBLE)) << "only the border";
  EXPECT_EQ(0, flat.ex_style & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE));
  EXPECT_EQ(0, flat.icon);
  EXPECT_EQ(raised.rect.Width() - 2 * GetSystemMetrics(SM_CXBORDER) - 4, flat.rect.Width());
  EXPECT_EQ(raised.rect.Height() - 2 * GetSystemMetrics(SM_CYBORDER) - 4, flat.rect.Height());

  // Other windows keep their procedures.
  Window plain;
  ASSERT_TRUE(lorvane::test::OpenPopup(plain, 100, 100));
  EXPECT_NE(&lorvane::program::FlatMenuWindowProc, GetWindowProc(plain.m_hWnd));
  UnhookWindowsHookEx(watch);
}

}  // namespace
