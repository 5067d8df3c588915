// Frameless top-level windows: hit codes drive moving and resizing, minimise, maximise and
// restore; screen facts; clipboard text; the hook that sees popup-menu windows being made.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "platform/ui/dc.h"
#include "platform/ui/menu.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/win_api.h"
#include "platform/ui/window.h"
#include "tests/support/window/ui_test_support.h"

namespace {

using namespace win;
using lorvane::test::ProcessEvents;

// Caption band 26 pixels, 4-pixel resize ring; the default procedure does the rest.
class Frame : public Window {
 public:
  // The wParam of each WM_SIZE in order of arrival, including any sent during creation, so a test
  // that compares the whole list clears it first.
  std::vector<WPARAM> sizes;
  int moves = 0;

  // Takes a position and a size and turns them into the edges that CreateEx expects: (100, 100,
  // 300, 200) becomes {100, 100, 400, 300}.
  bool Make(int x, int y, int w, int h) {
    return CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                    RECT{x, y, x + w, y + h}, nullptr, 0);
  }

 protected:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map = MessageMapOf<Frame>(Window::GetMessageMap())
                                      .On(WM_NCCALCSIZE, &Frame::OnNcCalcSize)
                                      .On(WM_NCHITTEST, &Frame::OnNcHitTest)
                                      .On(WM_GETMINMAXINFO, &Frame::OnGetMinMaxInfo)
                                      .On(WM_SIZE, &Frame::OnSize)
                                      .On(WM_MOVE, &Frame::OnMove)
                                      .Build();
    return &map;
  }

 private:
  LRESULT OnNcCalcSize(WPARAM, LPARAM lp) {
    // Leaves 4 pixels at the sides and bottom and 26 at the top, the same bands that OnNcHitTest
    // reports.
    lorvane::test::InsetClient(lp, 4, 26);
    return 0;
  }
  LRESULT OnNcHitTest(WPARAM, LPARAM lp) {
    RECT w{};
    GetWindowRect(&w);
    // The message carries screen coordinates, so the window's corner is taken off first.
    const int x = GET_X_LPARAM(lp) - w.left;
    const int y = GET_Y_LPARAM(lp) - w.top;
    // The first match wins. The corner is tested first, and the left edge comes before the
    // caption, so (1, 10) resizes although it lies in the caption band. In a 300 × 200 window
    // (298, 198) is the corner and (50, 10) the caption.
    if (x >= w.Width() - 4 && y >= w.Height() - 4)
      return HTBOTTOMRIGHT;
    if (x < 4)
      return HTLEFT;
    if (y < 26)
      return HTCAPTION;
    return HTCLIENT;
  }
  LRESULT OnGetMinMaxInfo(WPARAM, LPARAM lp) {
    // Sets the smallest size that a border drag may reach; the other limits stay as they were
    // passed in.
    reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = POINT{240, 160};
    return 0;
  }
  LRESULT OnSize(WPARAM wp, LPARAM) {
    sizes.push_back(wp);
    return 0;
  }
  LRESULT OnMove(WPARAM, LPARAM) {
    ++moves;
    return 0;
  }
};

TEST(Frames, CaptionDragMovesTheWindow) {
  Frame f;
  ASSERT_TRUE(f.Make(100, 100, 300, 200));
  QWidget* w = WidgetOf(f.m_hWnd);
  // Screen point (150, 110), in the caption band. The move goes to (180, 130) on the screen, a
  // shift of (30, 20).
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(50, 10));
  QTest::mouseMove(w, QPoint(80, 30));
  // The window moved by (30, 20); the same screen point is now at (50, 10) again.
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(50, 10));
  RECT r{};
  GetWindowRect(f.m_hWnd, &r);
  EXPECT_EQ((RECT{130, 120, 430, 320}), r);
  EXPECT_GT(f.moves, 0);
  EXPECT_EQ(nullptr, GetCapture()) << "the move ended with the button";
}

TEST(Frames, BorderDragResizesAndKeepsTheMinimumSize) {
  Frame f;
  ASSERT_TRUE(f.Make(100, 100, 300, 200));
  QWidget* w = WidgetOf(f.m_hWnd);
  // Two pixels inside the corner. The pointer then moves by (50, 20), so the size grows from 300 ×
  // 200 to 350 × 220 while the top left stays put.
  QTest::mousePress(w, Qt::LeftButton, {}, QPoint(298, 198));
  QTest::mouseMove(w, QPoint(348, 218));
  RECT r{};
  GetWindowRect(f.m_hWnd, &r);
  EXPECT_EQ((RECT{100, 100, 450, 320}), r);
  // Without a limit this point would give 300 + 10 - 298 = 12 pixels of width, so the 240 × 160
  // from OnGetMinMaxInfo must take over.
  QTest::mouseMove(w, QPoint(10, 10));  // far smaller than allowed
  GetWindowRect(f.m_hWnd, &r);
  EXPECT_EQ(240, r.Width());
  EXPECT_EQ(160, r.Height());
  QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(10, 10));
  RECT client{};
  GetClientRect(f.m_hWnd, &client);
  // 240 less 4 on each side is 232, and 160 less 26 and 4 is 130.
  EXPECT_EQ((RECT{0, 0, 232, 130}), client);
  // The cursor follows the hit code.
  QTest::mouseMove(w, QPoint(1, 100));
  EXPECT_EQ(Qt::SizeHorCursor, w->cursor().shape());
}

TEST(Frames, MaximiseRestoreAndMinimise) {
  Frame f;
  ASSERT_TRUE(f.Make(50, 60, 300, 200));
  // Drops the sizes recorded during creation, so that the list after maximising must hold exactly
  // one entry.
  f.sizes.clear();
  SendMessage(f.m_hWnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(f.m_hWnd));
  MONITORINFO mi;
  ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(f.m_hWnd, MONITOR_DEFAULTTONEAREST), &mi));
  RECT r{};
  GetWindowRect(f.m_hWnd, &r);
  // A maximised frame is expected to cover the whole monitor, not just its work area.
  EXPECT_EQ(mi.rcMonitor, r);
  EXPECT_EQ((std::vector<WPARAM>{SIZE_MAXIMIZED}), f.sizes);
  SendMessage(f.m_hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(f.m_hWnd));
  GetWindowRect(f.m_hWnd, &r);
  // Restoring must bring back the exact rectangle from before: 50 + 300 and 60 + 200.
  EXPECT_EQ((RECT{50, 60, 350, 260}), r);
  EXPECT_EQ(SIZE_RESTORED, f.sizes.back());
  SendMessage(f.m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(f.m_hWnd));
  EXPECT_EQ(SIZE_MINIMIZED, f.sizes.back());
  ShowWindow(f.m_hWnd, SW_RESTORE);
  EXPECT_FALSE(IsIconic(f.m_hWnd));
}

TEST(Frames, CaptionDoubleClickMaximisesThroughTheDefaultProcedure) {
  Frame f;
  ASSERT_TRUE(f.Make(50, 60, 300, 200));
  // Frame has no double-click handler, so the caption hit code alone must lead the base class to
  // maximise the window.
  QTest::mouseDClick(WidgetOf(f.m_hWnd), Qt::LeftButton, {}, QPoint(100, 10));
  ProcessEvents();
  EXPECT_TRUE(IsZoomed(f.m_hWnd));
}

TEST(Screen, WorkAreaMetricsAndDpi) {
  RECT work{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  MONITORINFO mi;
  // SPI_GETWORKAREA reports on the primary monitor, and the fallback flag picks that same monitor
  // if the point is on none, so the two work areas can be compared.
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{1, 1}, MONITOR_DEFAULTTOPRIMARY), &mi));
  EXPECT_EQ(mi.rcWork, work);
  EXPECT_GT(work.Width(), 0);
  struct Case {
    int index;
    int value;
  };
  for (const Case& c : {Case{SM_CXSMICON, 16}, Case{SM_CXVSCROLL, 17}, Case{SM_CYHSCROLL, 17},
                        Case{SM_CXBORDER, 1}, Case{SM_CYBORDER, 1}, Case{SM_CXICON, 32}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(c.value, GetSystemMetrics(c.index));
  }
  EXPECT_EQ(mi.rcMonitor.Width(), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_GT(GetDeviceCaps(nullptr, LOGPIXELSX), 0);
}

TEST(Clipboard, TextReachesTheDesktopClipboard) {
  const std::string text = "192.168.0.9    00-11-22-33-44-55\r\n";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr)) << "only one opener at a time";
  EmptyClipboard();
  // CF_TEXT ends with a zero byte, hence one more than the length, both here and in the copy.
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
  GlobalUnlock(mem);
  // After a successful call the clipboard owns the memory, so the test doesn't free it.
  EXPECT_EQ(mem, SetClipboardData(CF_TEXT, mem));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(QString::fromStdString(text), QGuiApplication::clipboard()->text());
  ASSERT_TRUE(OpenClipboard(nullptr));
  HGLOBAL back = GetClipboardData(CF_TEXT);
  ASSERT_NE(nullptr, back);
  // The handle still belongs to the clipboard. The text is copied into a string while the
  // clipboard is open and the memory is not freed here.
  EXPECT_EQ(text, std::string(static_cast<const char*>(GlobalLock(back))));
  CloseClipboard();
}

// The hook sees WM_CREATE of the popup-menu window and subclasses it, as the program's menu
// flattening does.
WNDPROC g_menu_old = nullptr;
// Counts the size changes that FlatMenuProc has narrowed; the test resets it before opening the
// menu.
int g_shrunk = 0;
// Narrows the window by 6 pixels whenever its size is about to change, then passes the message on.
// It edits the WINDOWPOS in place, so the old procedure sees the smaller width. Moves that carry
// SWP_NOSIZE are left alone.
LRESULT FlatMenuProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_WINDOWPOSCHANGING) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(l);
    if (!(pos->flags & SWP_NOSIZE)) {
      pos->cx -= 6;
      ++g_shrunk;
    }
  }
  return CallWindowProc(g_menu_old, h, m, w, l);
}
LRESULT CallWndHook(int code, WPARAM w, LPARAM l) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(l);
  // "#32768" is the system's class name for menu windows. The last condition stops a second
  // subclassing, which would store FlatMenuProc as its own old procedure and make it call itself
  // without end.
  if (cwp->message == WM_CREATE && GetClassName(cwp->hwnd) == "#32768" &&
      GetWindowProc(cwp->hwnd) != &FlatMenuProc) {
    g_menu_old = SetWindowProc(cwp->hwnd, &FlatMenuProc);
  }
  return CallNextHookEx(nullptr, code, w, l);
}

TEST(Hooks, CallWndProcHookSubclassesThePopupMenuWindow) {
  Frame owner;
  ASSERT_TRUE(owner.Make(0, 0, 300, 200));
  HHOOK hook = SetWindowsHookEx(WH_CALLWNDPROC, &CallWndHook);
  g_shrunk = 0;
  HMENU menu = LoadMenu(199);
  bool subclassed = false;
  // TrackPopupMenuEx doesn't return until the menu closes, so the checks are queued beforehand and
  // run while it is open. The Escape key then closes the menu and lets the test go on.
  QTimer::singleShot(30, [&] {
    HWND popup = GetTrackedMenuWindow();
    subclassed = popup != nullptr && GetWindowProc(popup) == &FlatMenuProc;
    if (popup != nullptr)
      QTest::keyClick(WidgetOf(popup), Qt::Key_Escape);
  });
  TrackPopupMenuEx(GetSubMenu(menu, 0), 0, 20, 20, owner.m_hWnd, nullptr);
  // Removed right after use so that menus opened by later tests are not subclassed.
  UnhookWindowsHookEx(hook);
  DestroyMenu(menu);
  EXPECT_TRUE(subclassed);
  // Opening the menu must cause exactly one size change that passes through the new procedure.
  EXPECT_EQ(1, g_shrunk);
}

}  // namespace

namespace {

// Reserves a 17-pixel strip on the right while WS_VSCROLL is set, as the skinned scroll bars do.
class StyleProbe : public win::Window {
 public:
  int style_changes = 0;
  int paints = 0;

 protected:
  const win::MessageMap* GetMessageMap() const override {
    static const win::MessageMap map = win::MessageMapOf<StyleProbe>(Window::GetMessageMap())
                                           .On(win::WM_NCCALCSIZE, &StyleProbe::OnNcCalcSize)
                                           .On(win::WM_STYLECHANGED, &StyleProbe::OnStyleChanged)
                                           .On(win::WM_PAINT, &StyleProbe::OnPaint)
                                           .Build();
    return &map;
  }

 private:
  win::LRESULT OnNcCalcSize(win::WPARAM, win::LPARAM lp) {
    // Reads the style at the time of the call, so a new style moves the client edge only when the
    // frame is calculated again.
    if (GetStyle() & win::WS_VSCROLL)
      reinterpret_cast<win::RECT*>(lp)->right -= 17;
    return 0;
  }
  win::LRESULT OnStyleChanged(win::WPARAM, win::LPARAM) {
    ++style_changes;
    return 0;
  }
  win::LRESULT OnPaint(win::WPARAM, win::LPARAM) {
    ++paints;
    // Counts the paint, then leaves the message to the default handling.
    return Default();
  }
};

TEST(Frames, StyleChangeAndFrameRecalculationMoveTheClientEdge) {
  using namespace win;
  StyleProbe w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "s", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
  RECT client{};
  GetClientRect(w.m_hWnd, &client);
  EXPECT_EQ(200, client.right);
  // The style change is reported at once through WM_STYLECHANGED. The client edge is only read
  // again after the SWP_FRAMECHANGED call below, which changes neither place, size nor order but
  // has the frame recalculated: 200 - 17 = 183.
  SetWindowLong(w.m_hWnd, GWL_STYLE, GetWindowLong(w.m_hWnd, GWL_STYLE) | WS_VSCROLL);
  EXPECT_EQ(1, w.style_changes);
  SetWindowPos(w.m_hWnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  GetClientRect(w.m_hWnd, &client);
  EXPECT_EQ(183, client.right);

  // With redrawing switched off, invalidation paints nothing until it is switched on again.
  RenderWindow(w.m_hWnd);
  w.paints = 0;
  SendMessage(w.m_hWnd, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(w.m_hWnd, nullptr, true);
  RenderWindow(w.m_hWnd);
  EXPECT_EQ(0, w.paints);
  SendMessage(w.m_hWnd, WM_SETREDRAW, TRUE, 0);
  // Invalidated again after redrawing is back on, and the render that follows must paint exactly
  // once.
  InvalidateRect(w.m_hWnd, nullptr, true);
  RenderWindow(w.m_hWnd);
  EXPECT_EQ(1, w.paints);
}

}  // namespace
