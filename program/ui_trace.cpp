/*
 * Writes status texts and control texts to standard error while tracing is enabled. Status texts
 * arrive by direct call, control texts through a hook on sent messages, and both end in the same
 * line writer.
 */
#include "program/ui_trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ui/win_api.h"

using namespace win;

namespace lorvane::program {
namespace {

HHOOK g_trace_hook = nullptr;

// Control characters would break the one-line form.
void WriteLine(const char* kind, const std::string& text) {
  std::string clean = text;
  for (char& ch : clean) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and being
    // blanked where char is signed.
    if (static_cast<unsigned char>(ch) < 0x20)
      ch = ' ';
  }
  std::fprintf(stderr, "lorvane: %s: %s\n", kind, clean.c_str());
  std::fflush(stderr);
}

LRESULT TraceHookProc(int code, WPARAM wp, LPARAM lp) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lp);
  if (code == HC_ACTION && cwp != nullptr && cwp->message == WM_SETTEXT && cwp->lParam != 0) {
    const std::string cls = GetClassName(cwp->hwnd);
    // An edit style bit, so it is weighed only for EDIT windows and not for STATIC ones.
    const bool password = (GetWindowLong(cwp->hwnd, GWL_STYLE) & ES_PASSWORD) != 0;
    if (cls == "STATIC" || (cls == "EDIT" && !password)) {
      const std::string kind = "text " + std::to_string(GetDlgCtrlID(cwp->hwnd));
      WriteLine(kind.c_str(), reinterpret_cast<const char*>(cwp->lParam));
    }
  }
  return CallNextHookEx(g_trace_hook, code, wp, lp);
}

}  // namespace

bool UiTraceEnabled() {
  // The environment is read on the first call only; later changes to the variable have no effect.
  static const bool enabled = [] {
    const char* value = std::getenv("LORVANE_UI_TRACE");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return enabled;
}

void InstallUiTrace() {
  if (UiTraceEnabled() && g_trace_hook == nullptr)
    g_trace_hook = SetWindowsHookEx(WH_CALLWNDPROC, &TraceHookProc);
}

void TraceStatusText(const std::string& text) {
  if (UiTraceEnabled())
    WriteLine("status", text);
}

}  // namespace lorvane::program
