#include "platform/ui/window_state.h"

#include <algorithm>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/top_level.h"
#include "platform/ui/detail/widget_ops.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/win_api.h"

namespace win {

using namespace detail;

namespace {

bool g_state_change = false;  // WM_SIZE of a state change is sent once, by the change itself

// A move or size by the layer itself, following the mouse until the button comes up.
struct MoveSize {
  HWND hwnd = nullptr;
  int wmsz = 0;  // 0 moves
  POINT start_pt{};
  RECT start_rect{};
};
MoveSize g_movesize;

bool MoveSizeActive() {
  return g_movesize.hwnd != nullptr;
}

void MoveSizeMouse(POINT screen, bool released) {
  const MoveSize ms = g_movesize;
  Core* c = FindLive(ms.hwnd);
  if (c == nullptr) {
    g_movesize = MoveSize{};
    return;
  }
  MINMAXINFO mmi{};
  mmi.ptMinTrackSize = POINT{StandardMetric(SM_CXMINTRACK), StandardMetric(SM_CYMINTRACK)};
  SendMessage(ms.hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  const RECT r = TrackMoveSize(ms.start_rect, ms.start_pt, screen, ms.wmsz,
                               SIZE{mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y},
                               SIZE{mmi.ptMaxTrackSize.x, mmi.ptMaxTrackSize.y});
  SetWindowPos(ms.hwnd, nullptr, r.left, r.top, r.Width(), r.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (released) {
    g_movesize = MoveSize{};
    ReleaseCapture();
  }
}

void ForgetMoveSize(HWND hwnd) {
  if (g_movesize.hwnd == hwnd)
    g_movesize = MoveSize{};
}

void StartMoveSize(HWND hwnd, int wmsz, POINT screen) {
  InstallMouseGrab(GrabSlot::kMoveSize,
                   MouseGrab{&MoveSizeActive, &MoveSizeMouse, &ForgetMoveSize});
  RECT r{};
  if (!GetWindowRect(hwnd, &r))
    return;
  g_movesize = MoveSize{hwnd, wmsz, screen, r};
  SetCapture(hwnd);
}

void SendSizeForState(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return;
  const WPARAM kind = (c->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (c->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
  const LPARAM size =
      kind == SIZE_MINIMIZED ? 0 : MAKELPARAM(c->client.Width(), c->client.Height());
  SendMessage(hwnd, WM_SIZE, kind, size);
}

// Clears the minimised state of the window and of its widget.
void LeaveMinimised(Core* c) {
  c->style &= ~WS_MINIMIZE;
  if (c->widget != nullptr)
    SetWidgetMinimised(c, false);
}

// Moves the window to r for a maximise or restore; the caller sends the one WM_SIZE.
void MoveForStateChange(HWND hwnd, const RECT& r) {
  g_state_change = true;
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.Width(), r.Height(),
               SWP_NOZORDER | SWP_FRAMECHANGED);
  g_state_change = false;
}

// Where the desktop sizes maximised windows, a top-level window asks it for the state (on
// Wayland xdg_toplevel.set_maximized or unset_maximized): a size of our own would be taken
// without the place, and the window would reach past the output. The frame shows the new state
// at once; the size the desktop gives arrives as WM_SIZE, the one WM_SIZE of the change.
bool AskDesktopForState(HWND hwnd, bool maximized) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || c->parent != nullptr || !WidgetShown(c) || !DesktopMaximizesWindows())
    return false;
  // The desktop keeps the place and size to restore.
  c->style = maximized ? (c->style | WS_MAXIMIZE) : (c->style & ~WS_MAXIMIZE);
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if ((c = FindLive(hwnd)) == nullptr)
    return true;
  SetWidgetMaximised(c, maximized);
  return true;
}

}  // namespace

void MinimizeWindow(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || (c->style & WS_MINIMIZE))
    return;
  c->style |= WS_MINIMIZE;
  if (c->parent == nullptr && WidgetShown(c))
    SetWidgetMinimised(c, true);
  SendSizeForState(hwnd);
}

void MaximizeWindow(HWND hwnd) {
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

void RestoreWindow(HWND hwnd) {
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

void StartMoveSizeByMouse(HWND hwnd, int wmsz, POINT pt) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return;
  const HWND top = c->parent == nullptr ? hwnd : GetAncestorTop(hwnd);
  Core* tc = FindLive(top);
  if (tc == nullptr || tc->widget == nullptr)
    return;
  bool ok = false;
  if (CanAskDesktopToMove(tc)) {
    if (wmsz == 0) {
      ok = AskDesktopToMove(tc);
    } else {
      // The desktop resizes on its own: tell it the window's minimum tracking size first.
      MINMAXINFO mmi{};
      mmi.ptMinTrackSize = POINT{StandardMetric(SM_CXMINTRACK), StandardMetric(SM_CYMINTRACK)};
      SendMessage(top, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
      if ((tc = FindLive(top)) == nullptr)
        return;
      ok = AskDesktopToResize(tc, wmsz, mmi.ptMinTrackSize);
    }
  }
  if (!ok)
    StartMoveSize(top, wmsz, pt);
}

void SendSizeUnlessStateChange(HWND hwnd) {
  if (!g_state_change)
    SendSizeForState(hwnd);
}

}  // namespace win
