// The default window procedure: what a window does with messages nobody else handled.
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <cstring>

#include "platform/ui/dc.h"
#include "platform/ui/detail/accessible.h"
#include "platform/ui/detail/core.h"
#include "platform/ui/detail/dc_state.h"
#include "platform/ui/detail/nc_scroll.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/detail/window_widget.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/geometry.h"
#include "platform/ui/win_api.h"

namespace win::detail {
namespace {

// Gives a window its standard behaviour for messages its own procedure passes on: frame size and
// painting, hit testing, text, font, icons, cursor, and moving, sizing, minimising and maximising.
// Presses on the frame become WM_SYSCOMMAND messages sent back through the window's procedure,
// which can intercept them before the helpers here act. A state change edits the style bits in the
// Core, moves the window where needed and then sends WM_SIZE. The g_state_change flag links the
// move to the WM_WINDOWPOSCHANGED case, which stays silent about the size while the flag is set.
bool g_state_change = false;  // WM_SIZE of a state change is sent once, by the change itself

void SendSizeForState(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return;
  // Minimised is tested first because both bits can be set: a maximised window that was then
  // minimised reports SIZE_MINIMIZED, with a size of zero.
  const WPARAM kind = (c->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (c->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
  const LPARAM size =
      kind == SIZE_MINIMIZED ? 0 : MAKELPARAM(c->client.Width(), c->client.Height());
  SendMessage(hwnd, WM_SIZE, kind, size);
}

// Clears the minimised state of the window and of its widget.
void LeaveMinimised(Core* c) {
  // WS_MAXIMIZE is left alone, so a window minimised while maximised comes back maximised.
  c->style &= ~WS_MINIMIZE;
  if (c->widget != nullptr)
    c->widget->setWindowState(c->widget->windowState() & ~Qt::WindowMinimized);
}

// Moves the window to r for a maximise or restore; the caller sends the one WM_SIZE.
void MoveForStateChange(HWND hwnd, const RECT& r) {
  // The flag has to surround the whole SetWindowPos call, because the WM_WINDOWPOSCHANGED handling
  // that it silences runs inside it.
  g_state_change = true;
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.Width(), r.Height(),
               SWP_NOZORDER | SWP_FRAMECHANGED);
  g_state_change = false;
}

// Leaves c->rect untouched, so coming back from the minimised state needs no saved rectangle. A
// window already minimised gets no second WM_SIZE.
void DoMinimize(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || (c->style & WS_MINIMIZE))
    return;
  c->style |= WS_MINIMIZE;
  // Only a visible top-level window is minimised on the desktop; for a child just the style bit
  // changes and WM_SIZE is sent.
  if (c->parent == nullptr && c->widget != nullptr && c->widget->isVisible()) {
    c->widget->setWindowState(c->widget->windowState() | Qt::WindowMinimized);
  }
  SendSizeForState(hwnd);
}

// Where the desktop sizes maximised windows, a top-level window asks it for the state (on
// Wayland xdg_toplevel.set_maximized or unset_maximized): a size of our own would be taken
// without the place, and the window would reach past the output. The frame shows the new state
// at once; the size the desktop gives arrives as WM_SIZE, the one WM_SIZE of the change.
bool AskDesktopForState(HWND hwnd, bool maximized) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || c->parent != nullptr || c->widget == nullptr || !c->widget->isVisible() ||
      !DesktopMaximizesWindows()) {
    return false;
  }
  // The desktop keeps the place and size to restore.
  c->style = maximized ? (c->style | WS_MAXIMIZE) : (c->style & ~WS_MAXIMIZE);
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if ((c = FindLive(hwnd)) == nullptr)
    return true;
  const Qt::WindowStates states = c->widget->windowState();
  c->widget->setWindowState(maximized ? (states | Qt::WindowMaximized)
                                      : (states & ~Qt::WindowMaximized));
  return true;
}

void DoMaximize(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return;
  if (c->style & WS_MINIMIZE)
    LeaveMinimised(c);
  if (c->style & WS_MAXIMIZE) {
    SendSizeForState(hwnd);
    return;
  }
  if (AskDesktopForState(hwnd, true))
    return;
  c->restore_rect = c->rect;
  c->style |= WS_MAXIMIZE;
  MONITORINFO mi;
  GetMonitorInfo(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &mi);
  MoveForStateChange(hwnd, mi.rcMonitor);
  SendSizeForState(hwnd);
}

void DoRestore(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return;
  if (c->style & WS_MINIMIZE) {
    LeaveMinimised(c);
    InvalidateAll(c, true);
    SendSizeForState(hwnd);
    return;
  }
  if (!(c->style & WS_MAXIMIZE))
    return;
  if (AskDesktopForState(hwnd, false))
    return;
  c->style &= ~WS_MAXIMIZE;
  MoveForStateChange(hwnd, c->restore_rect);
  SendSizeForState(hwnd);
}

// Here wmsz 0 means a move, and another value names the edge or corner to size. The desktop is
// asked first, and StartMoveSize takes over if it declines. For a child, the top-level window that
// contains it is moved or sized.
void StartSystemMoveSize(HWND hwnd, int wmsz, POINT pt) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return;
  const HWND top = c->parent == nullptr ? hwnd : GetAncestorTop(hwnd);
  Core* tc = FindLive(top);
  if (tc == nullptr || tc->widget == nullptr)
    return;
  QWindow* qw = tc->widget->windowHandle();
  bool ok = false;
  if (qw != nullptr && tc->widget->isVisible()) {
    if (wmsz == 0) {
      ok = qw->startSystemMove();
    } else {
      // A corner sets two edges: WMSZ_TOPLEFT passes both the left and the top test.
      Qt::Edges edges;
      if (wmsz == WMSZ_LEFT || wmsz == WMSZ_TOPLEFT || wmsz == WMSZ_BOTTOMLEFT)
        edges |= Qt::LeftEdge;
      if (wmsz == WMSZ_RIGHT || wmsz == WMSZ_TOPRIGHT || wmsz == WMSZ_BOTTOMRIGHT) {
        edges |= Qt::RightEdge;
      }
      if (wmsz == WMSZ_TOP || wmsz == WMSZ_TOPLEFT || wmsz == WMSZ_TOPRIGHT)
        edges |= Qt::TopEdge;
      if (wmsz == WMSZ_BOTTOM || wmsz == WMSZ_BOTTOMLEFT || wmsz == WMSZ_BOTTOMRIGHT) {
        edges |= Qt::BottomEdge;
      }
      // The desktop resizes on its own: tell it the window's minimum tracking size first.
      MINMAXINFO mmi{};
      mmi.ptMinTrackSize = POINT{StandardMetric(SM_CXMINTRACK), StandardMetric(SM_CYMINTRACK)};
      SendMessage(top, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
      // The WM_GETMINMAXINFO handler may have destroyed the window, so neither the widget nor qw
      // may be used before this check.
      if ((tc = FindLive(top)) == nullptr)
        return;
      tc->widget->setMinimumSize(mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y);
      ok = qw->startSystemResize(edges);
    }
  }
  // Also reached when the window is hidden or has no native window yet, since ok is then still
  // false.
  if (!ok)
    StartMoveSize(top, wmsz, pt);
}

// Where the system menu opens for a click on its spot: under the window's top-left corner
// of the client area's top (below the caption).
POINT SystemMenuPoint(HWND hwnd) {
  const Core* c = FindLive(hwnd);
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  return POINT{wr.left, c != nullptr ? wr.top + c->client.top : wr.top};
}

// Opposite edges share one cursor, and so do opposite corners, because they are dragged along the
// same line. Codes outside the sizing frame give the arrow.
int CursorForHit(int hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
      return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return IDC_SIZENESW;
    default:
      return IDC_ARROW;
  }
}

}  // namespace

bool StateChangeInProgress() {
  return g_state_change;
}

}  // namespace win::detail

namespace win {

using namespace detail;

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return 0;
  switch (msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lp);
      if (cs != nullptr && cs->lpszName != nullptr)
        c->text = cs->lpszName;
      if (c->parent == nullptr && c->widget != nullptr) {
        c->widget->setWindowTitle(QString::fromStdString(c->text));
      }
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      auto* r = reinterpret_cast<RECT*>(lp);
      const FrameInsets f = StandardFrameInsets(c->style, c->ex_style);
      r->left += f.left;
      r->top += f.top;
      r->right -= f.right;
      r->bottom -= f.bottom;
      // Window scroll bars take their room inside the frame.
      if (c->style & WS_VSCROLL)
        r->right = std::max(r->left, r->right - GetSystemMetrics(SM_CXVSCROLL));
      if (c->style & WS_HSCROLL)
        r->bottom = std::max(r->top, r->bottom - GetSystemMetrics(SM_CYHSCROLL));
      return 0;
    }
    case WM_NCHITTEST: {
      RECT wr{};
      GetWindowRect(hwnd, &wr);
      const POINT pt{GET_X_LPARAM(lp) - wr.left, GET_Y_LPARAM(lp) - wr.top};
      if (const int bar = NcScrollHitTest(c, pt); bar != HTERROR)
        return bar;
      return StandardHitTest(RECT{0, 0, wr.Width(), wr.Height()}, c->client, c->style, pt);
    }
    case WM_NCPAINT: {
      const FrameInsets f = StandardFrameInsets(c->style, c->ex_style);
      HDC dc = GetWindowDC(hwnd);
      NcScrollPaint(hwnd, dc);
      RECT r{0, 0, c->rect.Width(), c->rect.Height()};
      const COLORREF outer = GetSysColor(COLOR_3DDKSHADOW);
      const COLORREF inner = GetSysColor(COLOR_BTNSHADOW);
      HBRUSH b1 = CreateSolidBrush(outer);
      HBRUSH b2 = CreateSolidBrush(inner);
      for (int i = 0; i < std::min(f.left, f.right); ++i) {
        FrameRect(dc, &r, i == 0 ? b1 : b2);
        InflateRect(&r, -1, -1);
      }
      DeleteObject(b1);
      DeleteObject(b2);
      ReleaseDC(hwnd, dc);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = c->cls->background;
      if (brush == nullptr)
        return 0;
      RECT r{};
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT: {
      std::string old = std::move(c->text);
      c->text = lp != 0 ? reinterpret_cast<const char*>(lp) : "";
      // The desktop shows a top-level window's text in its task list.
      if (c->parent == nullptr && c->widget != nullptr) {
        c->widget->setWindowTitle(QString::fromStdString(c->text));
      }
      AccessibleTextChanged(hwnd, old);
      return TRUE;
    }
    case WM_GETTEXT: {
      if (wp == 0 || lp == 0)
        return 0;
      const std::size_t n = std::min<std::size_t>(c->text.size(), wp - 1);
      std::memcpy(reinterpret_cast<char*>(lp), c->text.data(), n);
      reinterpret_cast<char*>(lp)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(c->text.size());
    case WM_SETFONT:
      c->font = reinterpret_cast<HFONT>(wp);
      if (lp != 0)
        InvalidateRect(hwnd, nullptr, true);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(c->font);
    case WM_SETREDRAW:
      c->redraw_off = wp != 0 ? 0 : 1;
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETCURSOR: {
      if (c->parent != nullptr && SendMessage(c->parent, WM_SETCURSOR, wp, lp) != 0)
        return TRUE;
      const int hit = static_cast<short>(LOWORD(lp));
      SetCursor(hit == HTCLIENT ? FindLive(hwnd)->cls->cursor : LoadCursor(CursorForHit(hit)));
      return TRUE;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (static_cast<int>(wp) == HTVSCROLL || static_cast<int>(wp) == HTHSCROLL) {
        NcScrollPress(hwnd, static_cast<int>(wp), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
      }
      if (static_cast<int>(wp) == HTSYSMENU) {
        // A double click on the system-menu spot closes; a single click opens the menu.
        if (msg == WM_NCLBUTTONDBLCLK)
          SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lp);
        else
          ShowSystemMenu(hwnd, SystemMenuPoint(hwnd));
        return 0;
      }
      if (msg == WM_NCLBUTTONDBLCLK) {
        if (static_cast<int>(wp) == HTCAPTION && (c->style & WS_MAXIMIZEBOX)) {
          SendMessage(hwnd, WM_SYSCOMMAND, (c->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lp);
        }
        return 0;
      }
      {
        const int hit = static_cast<int>(wp);
        if (hit == HTCAPTION) {
          SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lp);
        } else if (const int wmsz = WmszFromHitCode(hit); wmsz != 0) {
          SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(wmsz), lp);
        }
        return 0;
      }
    case WM_NCRBUTTONUP:
      if (static_cast<int>(wp) == HTCAPTION || static_cast<int>(wp) == HTSYSMENU)
        ShowSystemMenu(hwnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_MOUSEWHEEL:
      // Unhandled turns go to the parent, so a scrollable container behind a control scrolls.
      return c->parent != nullptr ? SendMessage(c->parent, msg, wp, lp) : 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Shift+F10 asks the focused window for its menu, at the keyboard's place (-1, -1).
      if (wp == VK_F10 && GetKeyState(VK_SHIFT) < 0)
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // The menu key asks when it comes up, so its release does not reach the open menu.
      if (wp == VK_APPS)
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
      return 0;
    case WM_CONTEXTMENU:
      // A child that shows no menu of its own lets its parent show one.
      return c->parent != nullptr ? SendMessage(c->parent, msg, wp, lp) : 0;
    case WM_SYSCOMMAND: {
      const UINT cmd = static_cast<UINT>(wp & 0xFFF0);
      const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      switch (cmd) {
        case SC_MOVE:
          StartSystemMoveSize(hwnd, 0, pt);
          break;
        case SC_SIZE:
          StartSystemMoveSize(hwnd, static_cast<int>(wp & 0x0F), pt);
          break;
        case SC_MINIMIZE:
          DoMinimize(hwnd);
          break;
        case SC_MAXIMIZE:
          DoMaximize(hwnd);
          break;
        case SC_RESTORE:
          DoRestore(hwnd);
          break;
        case SC_CLOSE:
          SendMessage(hwnd, WM_CLOSE, 0, 0);
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
      // Only a top-level window or a child with a sizing frame has a tracking size: a plain
      // child (the settings window inside the main window) takes what its parent's layout gives.
      const bool tracks = (c->style & WS_THICKFRAME) || !(c->style & WS_CHILD);
      if (tracks && !(pos->flags & SWP_NOSIZE) &&
          (pos->cx != c->rect.Width() || pos->cy != c->rect.Height())) {
        MINMAXINFO mmi{};
        if (c->parent == nullptr) {
          mmi.ptMinTrackSize = POINT{StandardMetric(SM_CXMINTRACK), StandardMetric(SM_CYMINTRACK)};
        }
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        if (!(FindLive(hwnd) && (FindLive(hwnd)->style & WS_MAXIMIZE))) {
          pos->cx = std::max<int>(pos->cx, mmi.ptMinTrackSize.x);
          pos->cy = std::max<int>(pos->cy, mmi.ptMinTrackSize.y);
        }
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
      if (!(pos->flags & SWP_NOMOVE)) {
        const POINT o{c->rect.left + c->client.left, c->rect.top + c->client.top};
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
      }
      if ((pos->flags & 0x10000000) && !StateChangeInProgress())
        SendSizeForState(hwnd);
      return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wp);
      const bool edit = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
      SetTextColor(dc, GetSysColor(edit ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
      SetBkColor(dc, GetSysColor(edit ? COLOR_WINDOW : COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(edit ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_MOUSEACTIVATE:
      return 1;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(wp == 0 ? c->icon_small : c->icon_big);
    case WM_SETICON: {
      HICON old = wp == 0 ? c->icon_small : c->icon_big;
      (wp == 0 ? c->icon_small : c->icon_big) = reinterpret_cast<HICON>(lp);
      if (c->parent == nullptr && c->widget != nullptr && lp != 0) {
        const QImage img = IconImage(reinterpret_cast<HICON>(lp));
        if (!img.isNull())
          c->widget->setWindowIcon(QIcon(QPixmap::fromImage(img)));
      }
      return reinterpret_cast<LRESULT>(old);
    }
    default:
      return 0;
  }
}

}  // namespace win
