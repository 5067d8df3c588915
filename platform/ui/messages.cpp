// Send and post, the paint-only wait and hooks: the window API's message functions over the
// registry's message verbs (detail/core.h).
#include "platform/ui/detail/core.h"
#include "platform/ui/win_api.h"

namespace win {

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return detail::Send(hwnd, msg, wp, lp);
}

bool SendMessageAbandonable(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const SendAbandon& abandon,
                            LRESULT* result) {
  return detail::SendAbandonable(hwnd, msg, wp, lp, abandon, result);
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return detail::Post(hwnd, msg, wp, lp);
}

void PumpPendingMessages() {
  detail::PumpThreadQueue();
}

void WaitPaintingOnly(const std::function<bool()>& done) {
  detail::RunPaintOnlyWait(done);
}

bool IsWaitingPaintingOnly() {
  return detail::PaintOnlyWaitActive();
}

std::size_t PendingMessageCount() {
  return detail::CurrentQueue().PendingCount();
}

HHOOK SetWindowsHookEx(int id_hook, HOOKPROC proc) {
  return detail::AddHook(id_hook, proc);
}

bool UnhookWindowsHookEx(HHOOK hook) {
  return detail::RemoveHook(hook);
}

// All four arguments are ignored and nothing is forwarded, so a hook procedure that ends by
// returning this call's value returns 0. No other hook runs from here.
LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) {
  return 0;
}

// Calls the procedure directly on the caller's thread, without going through detail::Send.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // A null procedure stands for the default one, so a caller holding no earlier procedure can
  // still pass its message on.
  if (proc == nullptr)
    return DefWindowProc(hwnd, msg, wp, lp);
  return proc(hwnd, msg, wp, lp);
}

}  // namespace win
