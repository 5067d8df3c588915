// Internal state of one window and the per-thread message context. Only the window layer's
// own sources include this header.
#pragma once

#include <QImage>
#include <QObject>
#include <QRegion>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/message_queue.h"
#include "win/types.h"

namespace win::detail {

class WindowWidget;
class NestedLoop;

// Per-class state of a built-in control (button state, the edit's line editor ...).
struct NativeState {
  virtual ~NativeState() = default;
};

struct WindowClassInfo {
  std::string name;
  WNDPROC proc = nullptr;
  UINT style = 0;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
};

struct TimerInfo {
  int qt_id = 0;
  TIMERPROC proc = nullptr;
};

struct Core {
  HWND hwnd = nullptr;
  const WindowClassInfo* cls = nullptr;
  WNDPROC proc = nullptr;
  Window* object = nullptr;        // attached C++ object
  WNDPROC object_super = nullptr;  // procedure the object passes unhandled messages to
  HWND parent = nullptr;           // child windows
  HWND owner = nullptr;            // top-level windows
  std::vector<HWND> children;      // creation order
  DWORD style = 0;
  DWORD create_style = 0;  // as created: what a reader is told the window is
  DWORD ex_style = 0;
  int id = 0;
  std::string text;
  HFONT font = nullptr;
  LPARAM user_data = 0;
  RECT rect{};    // window rectangle: parent client coordinates, screen for top-level
  RECT client{};  // client rectangle in window coordinates
  WindowWidget* widget = nullptr;
  MessageQueue* queue = nullptr;
  std::thread::id thread;
  bool dead = false;
  bool message_only = false;

  // Painting: the window's picture is kept in surface; invalid is in client coordinates.
  QImage surface;
  QRegion invalid;
  bool erase_pending = false;
  bool nc_invalid = true;
  bool in_paint_event = false;
  QRegion paint_region;  // client coordinates, while WM_PAINT runs
  int redraw_off = 0;
  int focus_policy_when_enabled = -1;  // Qt focus policy kept while the window is disabled

  std::map<UINT_PTR, TimerInfo> timers;
  DWORD track_flags = 0;
  DWORD hover_ms = 0;
  int hover_qt_timer = 0;
  bool mouse_in_client = false;

  std::unique_ptr<NativeState> native;
  SCROLLINFO scroll[2]{};
  HICON icon_big = nullptr;
  HICON icon_small = nullptr;
  RECT restore_rect{};
  NestedLoop* modal_loop = nullptr;
  LRESULT modal_result = 0;
  bool modal_ended = false;
};

// Lookup on the owning thread. Returns null for unknown or destroyed windows.
Core* Find(HWND hwnd);
Core* FindLive(HWND hwnd);
// Thread-safe lookup of where a window's messages go.
bool QueueOf(HWND hwnd, MessageQueue** queue, std::thread::id* thread);

// Queue of the calling thread, created on first use together with its wake-up object.
MessageQueue& CurrentQueue();

// Runs the WH_MSGFILTER hooks for a message of a modal loop (menus: MSGF_MENU); true when a
// hook took the message.
bool CallMsgFilterHooks(int code, MSG* msg);

// Calls the window's procedure on this thread (hooks first). 0 for a dead window.
LRESULT DispatchNow(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Geometry helpers.
POINT ClientOriginInScreen(const Core* core);
POINT WindowOriginInScreen(const Core* core);
void ApplyGeometry(Core* core);  // moves the widget to core->rect
void RecalcNonClient(Core* core, bool send_size);

// Painting helpers (paint.cpp).
void EnsureSurface(Core* core);
void PaintPending(Core* core);
void InvalidateAll(Core* core, bool erase);
void NotifySurfaceChanged(Core* core, const QRect& window_rect);

// A press tracked above detail (a window scroll bar's, nc_scroll.cpp): while active() says so
// the mouse goes to mouse() instead of the windows; forget() is told of each window that goes.
struct MouseGrab {
  bool (*active)() = nullptr;
  void (*mouse)(POINT screen, bool released) = nullptr;
  void (*forget)(HWND hwnd) = nullptr;
};
// Which grab is asked first: a move or size by the mouse, then a scroll bar's press.
enum class GrabSlot { kMoveSize, kScrollBar };
void InstallMouseGrab(GrabSlot slot, const MouseGrab& grab);

// The input verbs under the window API's capture, mouse tracking, cursor, key state, key
// injection, timer and focus functions (input.cpp).
HWND CaptureMouse(HWND hwnd);
bool ReleaseMouseCapture();
HWND CaptureWindow();
bool TrackMouse(TRACKMOUSEEVENT* tme);
bool CursorPos(POINT* pt);
DWORD LastMessagePos();
DWORD TickCount();
short KeyState(int vk);
void InjectKey(BYTE vk, DWORD flags);
UINT_PTR StartWindowTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc);
bool StopWindowTimer(HWND hwnd, UINT_PTR id);
HWND FocusWindow(HWND hwnd);
HWND FocusedWindow();
HWND ActiveTopWindow();
bool BringToForeground(HWND hwnd);

// Window::PreTranslateMessage of an attached object, as RunPreTranslate asks it (window.cpp
// sets it when it attaches an object).
using ObjectPreTranslate = bool (*)(Window* object, MSG* msg);
void SetObjectPreTranslate(ObjectPreTranslate fn);

// Input helpers (input.cpp).
void OnWindowDestroyed(HWND hwnd);
void ReleaseCaptureIfOwned(HWND hwnd);
bool RunPreTranslate(MSG* msg);
bool IsInputEnabled(const Core* core);
HWND CursorTarget();               // window of the last mouse message
void ResetNativePaint(HWND hwnd);  // edit.cpp
// True while a window handles WM_SETFOCUS for a Tab or Shift+Tab move (input.cpp).
bool FocusMovedByTab();
// Tab reaches first just before second (widget_life.cpp).
void PlaceBeforeInTabOrder(HWND first, HWND second);

// Cores of destroyed windows are freed when no window code can be on the stack.
void CollectGarbage();

}  // namespace win::detail

namespace win::detail {
HWND NewHandle(std::unique_ptr<Core> core);
void Unregister(HWND hwnd);
std::vector<HWND> OwnedWindows(HWND owner);
std::vector<HWND> AllWindows();
void MarkDead(Core* core);
// False on the offscreen platform, which can neither raise windows nor grab the mouse.
bool SupportsWindowStacking();
// True while this thread runs WaitPaintingOnly: timers and the desktop's close requests wait.
bool PaintOnlyWaitActive();
// The message verbs under the window API's SendMessage, SendMessageAbandonable, PostMessage,
// PumpPendingMessages, WaitPaintingOnly and hooks, for the layer's own use below the API.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
bool SendAbandonable(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const SendAbandon& abandon,
                     LRESULT* result);
bool Post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void PumpThreadQueue();
void RunPaintOnlyWait(const std::function<bool()>& done);
HHOOK AddHook(int id_hook, HOOKPROC proc);
bool RemoveHook(HHOOK hook);
// Posts one more wake event to this thread's message queue.
void ThreadWake();
}  // namespace win::detail
