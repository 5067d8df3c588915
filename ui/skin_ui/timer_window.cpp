/*
 * Delivers timer ticks through one window made on demand, casting the timer id straight back to
 * the receiver, so a receiver must stay alive while its timer can still fire. Start creates the
 * window if needed; Stop and Existing never do.
 */
#include "ui/skin_ui/timer_window.h"

#include "platform/ui/win_api.h"

namespace skin_ui::TimerWindow {

using namespace win;

namespace {

HWND g_window = nullptr;
int g_users = 0;

LRESULT TimerWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp != 0) {
    reinterpret_cast<Interface*>(wp)->OnTimer();
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

HWND Window() {
  if (g_window != nullptr && IsWindow(g_window))
    return g_window;
  // Runs once per process, so a recreated window reuses the class and a failed registration is not
  // retried.
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = &TimerWindowProc;
    wc.lpszClassName = kClassName;
    return RegisterClass(wc);
  }();
  if (!registered)
    return nullptr;
  g_window = CreateWindowEx(0, kClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, 0);
  return g_window;
}

}  // namespace

void AddUser() {
  ++g_users;
}

void ReleaseUser() {
  // With two users, the first release leaves 1 and keeps the window; the second reaches 0 and
  // destroys it.
  if (g_users > 0 && --g_users == 0 && g_window != nullptr) {
    DestroyWindow(g_window);
    g_window = nullptr;
  }
}

UINT_PTR Start(Interface* receiver, UINT ms) {
  HWND w = Window();
  if (w == nullptr || receiver == nullptr)
    return 0;
  return SetTimer(w, reinterpret_cast<UINT_PTR>(receiver), ms);
}

void Stop(Interface* receiver) {
  if (g_window != nullptr && receiver != nullptr)
    KillTimer(g_window, reinterpret_cast<UINT_PTR>(receiver));
}

HWND Existing() {
  return g_window != nullptr && IsWindow(g_window) ? g_window : nullptr;
}

}  // namespace skin_ui::TimerWindow
