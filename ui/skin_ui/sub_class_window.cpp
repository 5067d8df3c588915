#include "ui/skin_ui/sub_class_window.h"

#include "platform/ui/win_api.h"

namespace skin_ui {

using namespace win;

SubClassMap& HandleMap() {
  static SubClassMap map;
  return map;
}

SubClassWindow::~SubClassWindow() {
  if (m_hWnd != nullptr)
    SubClassWindow::Detach();
}

SubClassWindow* SubClassWindow::Lookup(HWND hwnd) {
  auto it = HandleMap().find(hwnd);
  return it != HandleMap().end() ? it->second : nullptr;
}

void SubClassWindow::Subclass(HWND hwnd) {
  m_hWnd = hwnd;
  HandleMap()[hwnd] = this;
  m_prevProc = SetWindowProc(hwnd, &SharedWindowProc);
}

void SubClassWindow::Detach() {
  if (m_hWnd == nullptr)
    return;
  auto it = HandleMap().find(m_hWnd);
  if (it != HandleMap().end() && it->second == this)
    HandleMap().erase(it);
  // Another subclassing put on top of ours keeps its place; ours is only taken out when it is
  // the window's current procedure.
  if (IsWindow(m_hWnd) && GetWindowProc(m_hWnd) == &SharedWindowProc && m_prevProc != nullptr)
    SetWindowProc(m_hWnd, m_prevProc);
  m_hWnd = nullptr;
}

LRESULT SubClassWindow::CallPrevious(UINT msg, WPARAM wp, LPARAM lp) const {
  if (m_prevProc == nullptr)
    return DefWindowProc(m_hWnd, msg, wp, lp);
  return CallWindowProc(m_prevProc, m_hWnd, msg, wp, lp);
}

LRESULT SharedWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  SubClassWindow* object = SubClassWindow::Lookup(hwnd);
  if (object == nullptr)
    return DefWindowProc(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    // Detaching may delete the object: keep the previous procedure first.
    const WNDPROC previous = object->GetPreviousProc();
    object->Detach();
    return previous != nullptr ? CallWindowProc(previous, hwnd, msg, wp, lp)
                               : DefWindowProc(hwnd, msg, wp, lp);
  }
  return object->WindowProc(msg, wp, lp);
}

}  // namespace skin_ui
