// Mouse, keyboard, focus, capture, hover and leave tracking and timers: Qt's input events
// become the windows' messages.
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <array>

#include "platform/ui/detail/core.h"
#include "platform/ui/detail/window_facts.h"
#include "platform/ui/detail/window_widget.h"
#include "platform/ui/frame_logic.h"
#include "platform/ui/geometry.h"
#include "win/constants.h"

namespace win::detail {
namespace {

HWND g_capture = nullptr;
HWND g_focus = nullptr;
bool g_focus_by_tab = false;  // while WM_SETFOCUS of a Tab or Shift+Tab move is handled
HWND g_cursor_target = nullptr;
POINT g_last_pos{};
std::array<bool, 256> g_keys{};
ObjectPreTranslate g_object_pre_translate = nullptr;  // set with the first attached object

// The presses tracked above detail, asked in this order (GrabSlot).
std::array<MouseGrab, 2> g_grabs{};

WPARAM KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  WPARAM f = 0;
  if (buttons & Qt::LeftButton)
    f |= MK_LBUTTON;
  if (buttons & Qt::RightButton)
    f |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton)
    f |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier)
    f |= MK_SHIFT;
  if (mods & Qt::ControlModifier)
    f |= MK_CONTROL;
  return f;
}

// Relies on the Win32 numbering, where each button owns three consecutive messages: down, up,
// double-click. A right-button release in the client area gives 3 + 1, so WM_LBUTTONDOWN + 4,
// which is WM_RBUTTONUP. A result of 0 means there is nothing to send.
UINT ButtonMessage(Qt::MouseButton b, MouseKind kind, bool client, bool dblclks) {
  int base = 0;  // 0 left, 3 right, 6 middle
  if (b == Qt::RightButton)
    base = 3;
  if (b == Qt::MiddleButton)
    base = 6;
  int offset = 0;  // down
  if (kind == MouseKind::kRelease)
    offset = 1;
  // Without CS_DBLCLKS the second press of a double-click must arrive as an ordinary button-down,
  // or the window would miss that click.
  if (kind == MouseKind::kDoubleClick)
    offset = dblclks ? 2 : 0;
  if (client)
    return WM_LBUTTONDOWN + static_cast<UINT>(base + offset);
  if (base == 6)
    return 0;  // no non-client middle-button messages in use
  return WM_NCLBUTTONDOWN + static_cast<UINT>(base + offset);
}

void DeliverInput(MSG m) {
  if (RunPreTranslate(&m))
    return;
  Send(m.hwnd, m.message, m.wParam, m.lParam);
}

void SendLeave(HWND hwnd, bool nonclient) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return;
  c->track_flags &= ~(TME_LEAVE | TME_HOVER | TME_NONCLIENT);
  Send(hwnd, nonclient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

// Kills the old timer before starting another, so a window has at most one hover timer. With
// TME_HOVER clear it only stops the timer, which is how TrackMouseEvent cancels a hover.
void RestartHover(Core* c) {
  if (c->widget == nullptr)
    return;
  if (c->hover_qt_timer != 0)
    c->widget->killTimer(c->hover_qt_timer);
  c->hover_qt_timer = 0;
  if (c->track_flags & TME_HOVER) {
    const int ms = c->hover_ms == HOVER_DEFAULT ? 400 : static_cast<int>(c->hover_ms);
    c->hover_qt_timer = c->widget->startTimer(std::max(1, ms));
  }
}

// Returns 0 for a key without a mapping; HandleKey then sends no key message but can still deliver
// the key's text.
int VkFromQtKey(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return VK_F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Space:
      return VK_SPACE;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, while Win32 has one Tab key and reads Shift separately.
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Backspace:
      return VK_BACK;
    case Qt::Key_Left:
      return VK_LEFT;
    case Qt::Key_Right:
      return VK_RIGHT;
    case Qt::Key_Up:
      return VK_UP;
    case Qt::Key_Down:
      return VK_DOWN;
    case Qt::Key_Home:
      return VK_HOME;
    case Qt::Key_End:
      return VK_END;
    case Qt::Key_PageUp:
      return VK_PRIOR;
    case Qt::Key_PageDown:
      return VK_NEXT;
    case Qt::Key_Insert:
      return VK_INSERT;
    case Qt::Key_Delete:
      return VK_DELETE;
    case Qt::Key_Shift:
      return VK_SHIFT;
    case Qt::Key_Control:
      return VK_CONTROL;
    case Qt::Key_Alt:
      return VK_MENU;
    case Qt::Key_Menu:
      return VK_APPS;
    default:
      return 0;
  }
}

int QtKeyFromVk(int vk) {
  if (vk >= 'A' && vk <= 'Z')
    return Qt::Key_A + (vk - 'A');
  if (vk >= '0' && vk <= '9')
    return Qt::Key_0 + (vk - '0');
  if (vk >= VK_F1 && vk < VK_F1 + 24)
    return Qt::Key_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_RETURN:
      return Qt::Key_Return;
    case VK_ESCAPE:
      return Qt::Key_Escape;
    case VK_SPACE:
      return Qt::Key_Space;
    case VK_TAB:
      return Qt::Key_Tab;
    case VK_BACK:
      return Qt::Key_Backspace;
    case VK_LEFT:
      return Qt::Key_Left;
    case VK_RIGHT:
      return Qt::Key_Right;
    case VK_UP:
      return Qt::Key_Up;
    case VK_DOWN:
      return Qt::Key_Down;
    case VK_HOME:
      return Qt::Key_Home;
    case VK_END:
      return Qt::Key_End;
    case VK_PRIOR:
      return Qt::Key_PageUp;
    case VK_NEXT:
      return Qt::Key_PageDown;
    case VK_DELETE:
      return Qt::Key_Delete;
    case VK_SHIFT:
      return Qt::Key_Shift;
    case VK_CONTROL:
      return Qt::Key_Control;
    case VK_MENU:
      return Qt::Key_Alt;
    default:
      return Qt::Key_unknown;
  }
}

}  // namespace

// Returned by reference so that other code can count up. HandleKey compares the value before and
// after delivery to learn whether the key reached native default handling.
int& NativeDefaultHits() {
  static int hits = 0;
  return hits;
}

HWND CursorTarget() {
  return g_cursor_target;
}

// A window takes input only if neither it nor an ancestor is disabled. The walk ends at a missing
// or dead parent and counts as enabled.
bool IsInputEnabled(const Core* c) {
  while (c != nullptr) {
    if (c->style & WS_DISABLED)
      return false;
    c = c->parent != nullptr ? FindLive(c->parent) : nullptr;
  }
  return true;
}

void SetObjectPreTranslate(ObjectPreTranslate fn) {
  g_object_pre_translate = fn;
}

bool RunPreTranslate(MSG* msg) {
  // The window itself first, then each parent up to the top-level window.
  HWND h = msg->hwnd;
  while (h != nullptr) {
    Core* c = FindLive(h);
    if (c == nullptr)
      return true;
    const HWND parent = c->parent;
    if (c->object != nullptr && g_object_pre_translate(c->object, msg))
      return true;
    h = parent;
  }
  return false;
}

void HandleMouse(HWND hwnd, QMouseEvent* e, MouseKind kind) {
  const QPoint g = e->globalPosition().toPoint();
  const POINT screen{g.x(), g.y()};
  g_last_pos = screen;
  for (const MouseGrab& grab : g_grabs) {
    if (grab.active != nullptr && grab.active()) {
      grab.mouse(screen, kind == MouseKind::kRelease);
      return;
    }
  }
  const Qt::MouseButtons after = e->buttons();
  const WPARAM flags = KeyFlags(after, e->modifiers());

  if (g_capture != nullptr) {
    Core* cap = FindLive(g_capture);
    if (cap == nullptr) {
      g_capture = nullptr;
    } else {
      POINT pt = screen;
      ScreenPointToClient(g_capture, &pt);
      g_cursor_target = g_capture;
      UINT msg = WM_MOUSEMOVE;
      if (kind != MouseKind::kMove) {
        msg = ButtonMessage(e->button(), kind, true, (cap->cls->style & CS_DBLCLKS) != 0);
      }
      DeliverInput(MSG{g_capture, msg, flags, MAKELPARAM(pt.x, pt.y), 0, screen});
      return;
    }
  }

  HWND target = hwnd;
  Core* c = FindLive(target);
  if (c == nullptr || !IsInputEnabled(c))
    return;
  int hit = static_cast<int>(Send(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
  while (hit == HTTRANSPARENT) {
    c = FindLive(target);
    if (c == nullptr || c->parent == nullptr)
      return;
    target = c->parent;
    hit = static_cast<int>(Send(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
  }
  c = FindLive(target);
  if (c == nullptr)
    return;
  g_cursor_target = target;
  const bool client = hit == HTCLIENT;
  UINT msg = 0;
  if (kind == MouseKind::kMove) {
    msg = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
  } else {
    msg = ButtonMessage(e->button(), kind, client, (c->cls->style & CS_DBLCLKS) != 0);
    if (msg == 0)
      return;
  }
  if (kind == MouseKind::kMove || kind == MouseKind::kPress) {
    Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, msg));
    c = FindLive(target);
    if (c == nullptr)
      return;
  }
  // Leaving the client area for the frame (or back) ends the matching leave tracking.
  if (kind == MouseKind::kMove) {
    if (client && (c->track_flags & TME_LEAVE) && (c->track_flags & TME_NONCLIENT)) {
      SendLeave(target, true);
    } else if (!client && (c->track_flags & TME_LEAVE) && !(c->track_flags & TME_NONCLIENT)) {
      SendLeave(target, false);
    }
    c = FindLive(target);
    if (c == nullptr)
      return;
    c->mouse_in_client = client;
    if (c->track_flags & TME_HOVER)
      RestartHover(c);
  }
  LPARAM lp = 0;
  WPARAM wp = flags;
  if (client) {
    POINT pt = screen;
    ScreenPointToClient(target, &pt);
    lp = MAKELPARAM(pt.x, pt.y);
  } else {
    wp = static_cast<WPARAM>(hit);
    lp = MAKELPARAM(screen.x, screen.y);
  }
  DeliverInput(MSG{target, msg, wp, lp, 0, screen});
}

// Sends the key message and then the characters it produced. The result is true only if
// NativeDefaultHits changed during delivery.
bool HandleKey(HWND hwnd, QKeyEvent* e, bool down) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || !IsInputEnabled(c))
    return false;
  const int vk = VkFromQtKey(e->key());
  // Recorded before delivery so that a handler calling GetKeyState sees this key in its new state.
  if (vk > 0 && vk < 256)
    g_keys[static_cast<std::size_t>(vk)] = down;
  const bool alt = (e->modifiers() & Qt::AltModifier) != 0;
  const int before = NativeDefaultHits();
  // Packs the Win32 key data: repeat count 1 in bit 0, scan code in bits 16 to 23, Alt in bit 29,
  // previously down in bit 30, released in bit 31. For scan code 0x1E a first press without Alt
  // gives 0x001E0001 and its release 0xC01E0001.
  LPARAM lp = 1 | (static_cast<LPARAM>(e->nativeScanCode() & 0xFF) << 16);
  if (e->isAutoRepeat())
    lp |= LPARAM{1} << 30;
  if (alt)
    lp |= LPARAM{1} << 29;
  if (!down)
    lp |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  if (vk != 0) {
    const UINT msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    DeliverInput(MSG{hwnd, msg, static_cast<WPARAM>(vk), lp, 0, g_last_pos});
  }
  if (down && !e->text().isEmpty() && FindLive(hwnd) != nullptr) {
    // One message per UTF-16 unit, so a character outside the basic plane arrives as two. If a
    // handler destroys the window, RunPreTranslate swallows the remaining ones.
    for (const QChar ch : e->text()) {
      DeliverInput(MSG{hwnd, alt ? WM_SYSCHAR : WM_CHAR, ch.unicode(), lp, 0, g_last_pos});
    }
  }
  return NativeDefaultHits() != before;
}

void HandleWheel(HWND hwnd, QWheelEvent* e) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || !IsInputEnabled(c))
    return;
  const QPoint g = e->globalPosition().toPoint();
  g_last_pos = POINT{g.x(), g.y()};
  const WPARAM flags = KeyFlags(e->buttons(), e->modifiers());
  const auto delta = static_cast<short>(e->angleDelta().y());
  Send(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(flags), delta), MAKELPARAM(g.x(), g.y()));
}

bool FocusMovedByTab() {
  return g_focus_by_tab;
}

void HandleFocus(HWND hwnd, bool in, bool by_tab) {
  if (in) {
    if (g_focus == hwnd)
      return;
    const HWND old = g_focus;
    g_focus = hwnd;
    if (old != nullptr && FindLive(old) != nullptr) {
      Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    }
    const bool outer = g_focus_by_tab;
    g_focus_by_tab = by_tab;
    Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    g_focus_by_tab = outer;
  } else {
    if (g_focus != hwnd)
      return;
    // Focus moving to another of our windows is reported by that window's focus-in.
    QWidget* next = QApplication::focusWidget();
    const HWND to = next != nullptr ? HwndFromWidget(next) : nullptr;
    if (to != nullptr && to != hwnd) {
      HandleFocus(to, true, by_tab);
      return;
    }
    g_focus = nullptr;
    Send(hwnd, WM_KILLFOCUS, 0, 0);
  }
}

void HandleEnter(HWND hwnd) {
  // Entering a child window counts as leaving its parents' client areas.
  Core* c = FindLive(hwnd);
  while (c != nullptr && c->parent != nullptr) {
    const HWND p = c->parent;
    Core* pc = FindLive(p);
    // A parent holding the capture still gets the mouse messages, so it is not told that the mouse
    // left.
    if (pc != nullptr && (pc->track_flags & TME_LEAVE) && g_capture != p) {
      SendLeave(p, (pc->track_flags & TME_NONCLIENT) != 0);
    }
    // Looked up afresh because the leave handler may have destroyed the parent.
    c = FindLive(p);
  }
}

void HandleLeave(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || g_capture == hwnd)
    return;
  if (c->track_flags & TME_LEAVE)
    SendLeave(hwnd, (c->track_flags & TME_NONCLIENT) != 0);
}

void HandleTimer(HWND hwnd, int qt_id) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || PaintOnlyWaitActive())
    return;  // during a paint-only wait the tick is dropped; the timer fires again
  if (qt_id == c->hover_qt_timer) {
    c->widget->killTimer(qt_id);
    c->hover_qt_timer = 0;
    if (!(c->track_flags & TME_HOVER))
      return;
    c->track_flags &= ~TME_HOVER;
    POINT pt{};
    CursorPos(&pt);
    if (c->track_flags & TME_NONCLIENT) {
      Send(hwnd, WM_NCMOUSEHOVER, HTCLIENT, MAKELPARAM(pt.x, pt.y));
    } else {
      ScreenPointToClient(hwnd, &pt);
      const WPARAM flags =
          KeyFlags(QApplication::mouseButtons(), QApplication::keyboardModifiers());
      Send(hwnd, WM_MOUSEHOVER, flags, MAKELPARAM(pt.x, pt.y));
    }
    return;
  }
  for (const auto& [id, t] : c->timers) {
    if (t.qt_id != qt_id)
      continue;
    const UINT_PTR timer_id = id;
    const TIMERPROC proc = t.proc;
    if (proc != nullptr) {
      proc(hwnd, WM_TIMER, timer_id, TickCount());
    } else {
      Send(hwnd, WM_TIMER, timer_id, 0);
    }
    return;
  }
}

void ReleaseCaptureIfOwned(HWND hwnd) {
  if (g_capture == hwnd)
    ReleaseMouseCapture();
}

void OnWindowDestroyed(HWND hwnd) {
  if (g_focus == hwnd)
    g_focus = nullptr;
  if (g_capture == hwnd)
    g_capture = nullptr;
  for (const MouseGrab& grab : g_grabs) {
    if (grab.forget != nullptr)
      grab.forget(hwnd);
  }
}

void InstallMouseGrab(GrabSlot slot, const MouseGrab& grab) {
  g_grabs[static_cast<std::size_t>(slot)] = grab;
}

}  // namespace win::detail

namespace win::detail {

HWND CaptureMouse(HWND hwnd) {
  const HWND old = g_capture;
  if (FindLive(hwnd) == nullptr)
    return old;
  if (old == hwnd)
    return old;
  g_capture = hwnd;
  if (old != nullptr && FindLive(old) != nullptr) {
    Send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  }
  if (Core* c = FindLive(hwnd);
      c != nullptr && c->widget != nullptr && c->widget->isVisible() && SupportsWindowStacking()) {
    c->widget->grabMouse();
  }
  return old;
}

bool ReleaseMouseCapture() {
  const HWND old = g_capture;
  if (old == nullptr)
    return true;
  g_capture = nullptr;
  if (Core* c = FindLive(old); c != nullptr && c->widget != nullptr) {
    if (QWidget::mouseGrabber() == c->widget)
      c->widget->releaseMouse();
  }
  if (FindLive(old) != nullptr)
    Send(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND CaptureWindow() {
  return FindLive(g_capture) != nullptr ? g_capture : nullptr;
}

bool TrackMouse(TRACKMOUSEEVENT* tme) {
  if (tme == nullptr)
    return false;
  Core* c = FindLive(tme->hwndTrack);
  if (c == nullptr)
    return false;
  if (tme->dwFlags & TME_QUERY) {
    tme->dwFlags = c->track_flags;
    tme->dwHoverTime = c->hover_ms;
    return true;
  }
  const DWORD kinds = tme->dwFlags & (TME_LEAVE | TME_HOVER);
  if (tme->dwFlags & TME_CANCEL) {
    c->track_flags &= ~kinds;
    if (!(c->track_flags & (TME_LEAVE | TME_HOVER)))
      c->track_flags = 0;
    RestartHover(c);
    return true;
  }
  c->track_flags =
      (c->track_flags & (TME_LEAVE | TME_HOVER)) | kinds | (tme->dwFlags & TME_NONCLIENT);
  if (tme->dwFlags & TME_HOVER) {
    c->hover_ms = tme->dwHoverTime;
    RestartHover(c);
  }
  // Asking for leave tracking while the mouse is already outside reports the leave at once.
  // The window that got the last mouse message has the mouse, whatever Qt's enter and leave
  // bookkeeping says (synthetic input moves the mouse without entering widgets).
  if ((tme->dwFlags & TME_LEAVE) && c->widget != nullptr && !c->widget->underMouse() &&
      g_capture != tme->hwndTrack && g_cursor_target != tme->hwndTrack) {
    const HWND h = tme->hwndTrack;
    const bool nc = (tme->dwFlags & TME_NONCLIENT) != 0;
    Post(h, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    c->track_flags &= ~(TME_LEAVE | TME_HOVER | TME_NONCLIENT);
  }
  return true;
}

bool CursorPos(POINT* pt) {
  if (pt == nullptr)
    return false;
  const QPoint p = QCursor::pos();
  // Offscreen and synthetic input: the last mouse event's position is the truth.
  *pt = (g_last_pos.x != 0 || g_last_pos.y != 0) ? g_last_pos : POINT{p.x(), p.y()};
  return true;
}

DWORD LastMessagePos() {
  return static_cast<DWORD>(MAKELPARAM(g_last_pos.x, g_last_pos.y));
}

DWORD TickCount() {
  static QElapsedTimer t = [] {
    QElapsedTimer e;
    e.start();
    return e;
  }();
  return static_cast<DWORD>(t.elapsed());
}

short KeyState(int vk) {
  bool down = false;
  const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
  const Qt::MouseButtons buttons = QApplication::mouseButtons();
  switch (vk) {
    case VK_CONTROL:
      down = (mods & Qt::ControlModifier) || g_keys[VK_CONTROL];
      break;
    case VK_SHIFT:
      down = (mods & Qt::ShiftModifier) || g_keys[VK_SHIFT];
      break;
    case VK_MENU:
      down = (mods & Qt::AltModifier) || g_keys[VK_MENU];
      break;
    case VK_LBUTTON:
      down = (buttons & Qt::LeftButton) != 0;
      break;
    case VK_RBUTTON:
      down = (buttons & Qt::RightButton) != 0;
      break;
    case VK_MBUTTON:
      down = (buttons & Qt::MiddleButton) != 0;
      break;
    default:
      down = vk > 0 && vk < 256 && g_keys[static_cast<std::size_t>(vk)];
      break;
  }
  return down ? static_cast<short>(0x8000) : 0;
}

void InjectKey(BYTE vk, DWORD flags) {
  // Like injected input, the key goes to whatever has the keyboard when it is read: an open
  // popup menu first, else the focused widget.
  const bool up = (flags & KEYEVENTF_KEYUP) != 0;
  const int key = QtKeyFromVk(vk);
  QTimer::singleShot(0, [up, key] {
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr)
      target = QApplication::focusWidget();
    if (target == nullptr)
      target = QApplication::activeWindow();
    if (target == nullptr)
      return;
    QKeyEvent e(up ? QEvent::KeyRelease : QEvent::KeyPress, key, QApplication::keyboardModifiers());
    QApplication::sendEvent(target, &e);
  });
}

UINT_PTR StartWindowTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || c->widget == nullptr)
    return 0;
  auto it = c->timers.find(id);
  if (it != c->timers.end())
    c->widget->killTimer(it->second.qt_id);
  // Precise: a coarse Qt timer may fire up to 5% early, a WM_TIMER never does.
  const int qt_id =
      c->widget->startTimer(std::max<int>(1, static_cast<int>(elapse_ms)), Qt::PreciseTimer);
  if (qt_id == 0)
    return 0;
  c->timers[id] = TimerInfo{qt_id, proc};
  return id == 0 ? 1 : id;
}

bool StopWindowTimer(HWND hwnd, UINT_PTR id) {
  Core* c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  auto it = c->timers.find(id);
  if (it == c->timers.end())
    return false;
  c->widget->killTimer(it->second.qt_id);
  c->timers.erase(it);
  return true;
}

HWND FocusWindow(HWND hwnd) {
  const HWND old = FocusedWindow();
  Core* c = FindLive(hwnd);
  if (c == nullptr || c->widget == nullptr)
    return old;
  QWidget* w = c->widget;
  if (w->focusProxy() != nullptr)
    w = w->focusProxy();
  if (w->focusPolicy() == Qt::NoFocus)
    w->setFocusPolicy(Qt::ClickFocus);
  QWidget* top = w->window();
  if (top->isVisible() && QApplication::activeWindow() != top)
    QApplication::setActiveWindow(top);
  w->setFocus(Qt::OtherFocusReason);
  // Hidden windows get no focus event from Qt; report the change ourselves.
  if (g_focus != hwnd && FindLive(hwnd) != nullptr)
    HandleFocus(hwnd, true);
  return old;
}

HWND FocusedWindow() {
  return FindLive(g_focus) != nullptr ? g_focus : nullptr;
}

HWND ActiveTopWindow() {
  QWidget* w = QApplication::activeWindow();
  return w != nullptr ? HwndFromWidget(w) : nullptr;
}

bool BringToForeground(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || c->widget == nullptr)
    return false;
  if (SupportsWindowStacking())
    c->widget->raise();
  c->widget->activateWindow();
  return true;
}

}  // namespace win::detail
