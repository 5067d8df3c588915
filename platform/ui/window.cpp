/*
 * Routes a window's messages through an attached C++ object and back to the procedure that object
 * replaced. Attaching puts ObjectWndProc in the core and keeps the former procedure in super_.
 * Each message then enters HandleMessage, which records it in current_ and calls WindowProc; that
 * tries the message map and the child control concerned, and hands the rest to super_. Detaching,
 * by hand or at WM_NCDESTROY, undoes the link on both sides.
 */
#include "platform/ui/window.h"

#include "platform/ui/detail/core.h"
#include "platform/ui/menu.h"
#include "platform/ui/window_create.h"

namespace win {

namespace detail {

// Links handle and object in both directions but leaves the core's procedure alone; both callers
// swap it themselves, at different moments.
void AttachObject(Core* core, Window* object) {
  SetObjectPreTranslate([](Window* w, MSG* msg) { return w->PreTranslateMessage(msg); });
  object->m_hWnd = core->hwnd;
  core->object = object;
}

LRESULT ObjectWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Core* c = FindLive(hwnd);
  // The object can be gone while this procedure is still called, for instance by a procedure
  // installed on top of it that chains here.
  if (c == nullptr || c->object == nullptr)
    return DefWindowProc(hwnd, msg, wp, lp);
  return c->object->HandleMessage(msg, wp, lp);
}

}  // namespace detail

struct WindowAccess {
  static void SetSuper(Window* w, WNDPROC p) { w->super_ = p; }
  static void PreSubclass(Window* w) { w->PreSubclassWindow(); }
};

namespace detail {
// Called by creation once the core exists and before the first message.
void AttachCreating(Core* core, Window* object) {
  // super_ must take the old procedure before it is overwritten; otherwise the object would pass
  // unhandled messages back to itself without end.
  AttachObject(core, object);
  WindowAccess::SetSuper(object, core->proc);
  core->proc = &ObjectWndProc;
  WindowAccess::PreSubclass(object);
}
}  // namespace detail

using detail::Core;
using detail::FindLive;

Window::Window() = default;

namespace {
// Hands the window back to the procedure the object replaced and forgets the object.
void ReleaseCore(Core* c, WNDPROC super) {
  // If another procedure was installed over ObjectWndProc, it stays in place; putting super back
  // would cut it out of the chain.
  if (c->proc == &detail::ObjectWndProc && super != nullptr)
    c->proc = super;
  c->object = nullptr;
}
}  // namespace

// Overrides in derived classes are already gone here. A derived destructor that calls
// DestroyDetached itself makes this call a no-op, because m_hWnd is then null.
Window::~Window() {
  DestroyDetached();
}

void Window::DestroyDetached() {
  // Detaching comes first, so the destroy messages go to the replaced procedure and PostNcDestroy
  // is not called on this object.
  if (m_hWnd != nullptr)
    win::DestroyWindow(UnsubclassWindow());
}

Window* Window::FromHandle(HWND hwnd) {
  Core* c = FindLive(hwnd);
  return c != nullptr ? c->object : nullptr;
}

bool Window::CreateEx(DWORD ex_style, const char* class_name, const char* text, DWORD style,
                      const RECT& rect, HWND parent, UINT id, void* param) {
  if (m_hWnd != nullptr)
    return false;
  // m_hWnd is set during this call, before WM_NCCREATE. A refused creation ends in WM_NCDESTROY,
  // where PostNcDestroy may delete the object, so only the local h is used afterwards.
  HWND h = detail::CreateWindowImpl(ex_style, class_name != nullptr ? class_name : "LorvaneWindow",
                                    text, style, rect.left, rect.top, rect.Width(), rect.Height(),
                                    parent, id, param, this);
  return h != nullptr;
}

bool Window::SubclassWindow(HWND hwnd) {
  Core* c = FindLive(hwnd);
  if (c == nullptr || c->object != nullptr || m_hWnd != nullptr)
    return false;
  detail::AttachObject(c, this);
  PreSubclassWindow();
  // PreSubclassWindow may destroy the window or change its procedure, so the core is looked up
  // again and super_ is read only now.
  c = FindLive(hwnd);
  if (c == nullptr)
    return false;
  super_ = c->proc;
  c->proc = &detail::ObjectWndProc;
  return true;
}

bool Window::SubclassDlgItem(UINT id, HWND parent) {
  HWND h = win::GetDlgItem(parent, static_cast<int>(id));
  return h != nullptr && SubclassWindow(h);
}

HWND Window::UnsubclassWindow() {
  HWND h = m_hWnd;
  Core* c = FindLive(h);
  if (c != nullptr)
    ReleaseCore(c, super_);
  m_hWnd = nullptr;
  super_ = nullptr;
  return h;
}

bool Window::DestroyWindow() {
  return m_hWnd != nullptr && win::DestroyWindow(m_hWnd);
}

namespace {
// Changes one style word (GWL_STYLE or GWL_EXSTYLE); with swp_flags the frame follows.
bool ModifyStyleWord(HWND hwnd, int index, DWORD remove, DWORD add, UINT swp_flags) {
  const auto old = static_cast<DWORD>(GetWindowLong(hwnd, index));
  // Bits in both masks end up set: old 0x5, remove 0x4, add 0x2 gives 0x3. An unchanged word
  // returns false and skips the frame update.
  const DWORD now = (old & ~remove) | add;
  if (now == old)
    return false;
  SetWindowLong(hwnd, index, static_cast<LPARAM>(now));
  if (swp_flags != 0) {
    win::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                      SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swp_flags);
  }
  return true;
}
}  // namespace

bool Window::ModifyStyle(DWORD remove, DWORD add, UINT swp_flags) {
  return ModifyStyleWord(m_hWnd, GWL_STYLE, remove, add, swp_flags);
}

bool Window::ModifyStyleEx(DWORD remove, DWORD add, UINT swp_flags) {
  return ModifyStyleWord(m_hWnd, GWL_EXSTYLE, remove, add, swp_flags);
}

void Window::ClientToScreen(RECT* r) const {
  MapWindowRect(m_hWnd, nullptr, r);
}
void Window::ScreenToClient(RECT* r) const {
  MapWindowRect(nullptr, m_hWnd, r);
}

LRESULT Window::Default() {
  if (current_ == nullptr)
    return 0;
  return DefWindowProc(current_->message, current_->wParam, current_->lParam);
}

bool Window::PreTranslateMessage(MSG*) {
  return false;
}

const MessageMap* Window::GetMessageMap() const {
  static const MessageMap map(nullptr, {});
  return &map;
}

LRESULT Window::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  const HWND self = m_hWnd;
  MSG m{self, msg, wp, lp, 0, {}};
  // Handlers can send messages to their own window, so calls nest; restoring prev makes Default()
  // refer to the outer message again. Since current_ is written after WindowProc, the object must
  // survive it: self-deletion belongs in PostNcDestroy.
  MSG* prev = current_;
  current_ = &m;
  const LRESULT r = WindowProc(msg, wp, lp);
  current_ = prev;
  if (msg == WM_NCDESTROY) {
    Core* c = detail::Find(self);
    if (c != nullptr && c->object == this)
      ReleaseCore(c, super_);
    m_hWnd = nullptr;
    super_ = nullptr;
    PostNcDestroy();  // may delete this
  }
  return r;
}

bool Window::ReflectToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  HWND child = nullptr;
  switch (msg) {
    case WM_COMMAND:
      child = reinterpret_cast<HWND>(lp);
      break;
    case WM_NOTIFY:
      child = reinterpret_cast<NMHDR*>(lp)->hwndFrom;
      break;
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      // Menu items have no control window; child stays null and WindowProc offers the message to
      // Menu instead.
      if (dis->CtlType != ODT_MENU)
        child = dis->hwndItem;
      break;
    }
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (mis->CtlType != ODT_MENU)
        child = win::GetDlgItem(m_hWnd, static_cast<int>(mis->CtlID));
      // MEASUREITEMSTRUCT carries no window handle, so the control is found by its ID.
      break;
    }
    default:
      if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC)
        child = reinterpret_cast<HWND>(lp);
      break;
  }
  Window* c = FromHandle(child);
  if (c == nullptr || c == this)
    return false;
  return c->OnChildNotify(msg, wp, lp, result);
}

bool Window::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  if (GetMessageMap()->DispatchReflected(this, msg, wp, lp, result))
    return true;
  if (msg == WM_DRAWITEM) {
    // DrawItem is empty by default, yet the message still counts as handled.
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lp));
    *result = TRUE;
    return true;
  }
  if (msg == WM_MEASUREITEM) {
    MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
    *result = TRUE;
    return true;
  }
  return false;
}

LRESULT Window::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  // Commands and notifications go to the control before this window's map; drawing, measuring and
  // colour messages go to it only after the map declined them. A WM_COMMAND with lp 0 comes from
  // no control.
  if ((msg == WM_COMMAND && lp != 0) || msg == WM_NOTIFY) {
    if (ReflectToChild(msg, wp, lp, &r))
      return r;
  }
  if (GetMessageMap()->Dispatch(this, msg, wp, lp, &r))
    return r;
  const bool ctlcolor = msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC;
  if (msg == WM_DRAWITEM || msg == WM_MEASUREITEM || ctlcolor) {
    if (ReflectToChild(msg, wp, lp, &r))
      return r;
    if (msg == WM_DRAWITEM || msg == WM_MEASUREITEM) {
      if (Menu::DispatchOwnerDraw(msg, lp))
        return TRUE;
    }
  }
  return DefWindowProc(msg, wp, lp);
}

LRESULT Window::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // Calling super_ keeps the class's own behaviour, so a subclassed button still acts as a button.
  return CallWindowProc(super_, m_hWnd, msg, wp, lp);
}

}  // namespace win
