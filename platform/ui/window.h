// Window: the C++ object of one window (the role MFC's CWnd plays). It holds the handle,
// receives the window's messages through its message map and passes what it does not handle
// to the procedure it replaced (the class's own behaviour). Objects can create a window, or
// attach to an existing one (SubclassWindow, SubclassDlgItem).
#pragma once

#include <string>

#include "platform/ui/message_map.h"
#include "platform/ui/win_api.h"
#include "win/types.h"

namespace win {

class Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // Attached object of a window, or null.
  static Window* FromHandle(HWND hwnd);

  // Creates a window of class_name (null: a plain window) with this object attached.
  bool CreateEx(DWORD ex_style, const char* class_name, const char* text, DWORD style,
                const RECT& rect, HWND parent, UINT id, void* param = nullptr);
  bool Create(const char* class_name, const char* text, DWORD style, const RECT& rect, HWND parent,
              UINT id) {
    return CreateEx(0, class_name, text, style, rect, parent, id);
  }
  // Attaches to an existing window and routes its messages through this object first.
  bool SubclassWindow(HWND hwnd);
  bool SubclassDlgItem(UINT id, HWND parent);
  HWND UnsubclassWindow();
  bool DestroyWindow();
  // Detaches this object first, so that no message reaches it while its members go, then
  // destroys the window; what destructors of windows with members do.
  void DestroyDetached();

  // Handles the message the object is currently handling with the replaced procedure.
  LRESULT Default();

  // Conveniences with the names the program uses.
  LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
    return win::SendMessage(m_hWnd, msg, wp, lp);
  }
  bool PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
    return win::PostMessage(m_hWnd, msg, wp, lp);
  }
  HWND GetDlgItem(int id) const { return win::GetDlgItem(m_hWnd, id); }
  HWND GetParent() const { return win::GetParent(m_hWnd); }
  DWORD GetStyle() const { return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
  bool ModifyStyle(DWORD remove, DWORD add, UINT swp_flags = 0);
  bool ModifyStyleEx(DWORD remove, DWORD add, UINT swp_flags = 0);
  void GetClientRect(RECT* r) const { win::GetClientRect(m_hWnd, r); }
  void GetWindowRect(RECT* r) const { win::GetWindowRect(m_hWnd, r); }
  void ClientToScreen(POINT* p) const { win::ClientToScreen(m_hWnd, p); }
  void ScreenToClient(POINT* p) const { win::ScreenToClient(m_hWnd, p); }
  void ClientToScreen(RECT* r) const;
  void ScreenToClient(RECT* r) const;
  bool MoveWindow(int x, int y, int w, int h, bool repaint = true) {
    return win::MoveWindow(m_hWnd, x, y, w, h, repaint);
  }
  bool MoveWindow(const RECT& r, bool repaint = true) {
    return MoveWindow(r.left, r.top, r.Width(), r.Height(), repaint);
  }
  bool SetWindowPos(HWND after, int x, int y, int w, int h, UINT flags) {
    return win::SetWindowPos(m_hWnd, after, x, y, w, h, flags);
  }
  bool ShowWindow(int cmd) { return win::ShowWindow(m_hWnd, cmd); }
  bool EnableWindow(bool enable = true) { return win::EnableWindow(m_hWnd, enable); }
  bool IsWindowEnabled() const { return win::IsWindowEnabled(m_hWnd); }
  bool IsWindowVisible() const { return win::IsWindowVisible(m_hWnd); }
  bool IsIconic() const { return win::IsIconic(m_hWnd); }
  bool IsZoomed() const { return win::IsZoomed(m_hWnd); }
  void Invalidate(bool erase = true) { win::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(const RECT* r, bool erase = true) { win::InvalidateRect(m_hWnd, r, erase); }
  void UpdateWindow() { win::UpdateWindow(m_hWnd); }
  bool RedrawWindow(const RECT* r = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
    return win::RedrawWindow(m_hWnd, r, flags);
  }
  void SetRedraw(bool on) { SendMessage(WM_SETREDRAW, on ? 1 : 0); }
  void SetWindowText(const std::string& s) { win::SetWindowText(m_hWnd, s); }
  std::string GetWindowText() const { return win::GetWindowText(m_hWnd); }
  void SetFont(HFONT f, bool redraw = true) { win::SetWindowFont(m_hWnd, f, redraw); }
  HFONT GetFont() const { return win::GetWindowFont(m_hWnd); }
  int GetDlgCtrlID() const { return win::GetDlgCtrlID(m_hWnd); }
  HWND SetFocus() { return win::SetFocus(m_hWnd); }
  UINT_PTR SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc = nullptr) {
    return win::SetTimer(m_hWnd, id, ms, proc);
  }
  bool KillTimer(UINT_PTR id) { return win::KillTimer(m_hWnd, id); }
  HWND SetCapture() { return win::SetCapture(m_hWnd); }
  HDC GetDC() { return win::GetDC(m_hWnd); }
  HDC GetWindowDC() { return win::GetWindowDC(m_hWnd); }
  int ReleaseDC(HDC dc) { return win::ReleaseDC(m_hWnd, dc); }
  HWND GetTopLevelParent() const { return win::GetAncestorTop(m_hWnd); }
  int GetScrollPos(int bar) const { return win::GetScrollPos(m_hWnd, bar); }
  bool GetScrollInfo(int bar, SCROLLINFO* si) const { return win::GetScrollInfo(m_hWnd, bar, si); }
  bool CenterWindow(HWND over = nullptr) { return win::CenterWindow(m_hWnd, over); }

  // Called before a keyboard or mouse message is dispatched, for this window and each of its
  // parents up to the top-level window. True swallows the message; msg may be changed.
  virtual bool PreTranslateMessage(MSG* msg);

  // Entry point from the window procedure (public for the layer's own router).
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

 protected:
  virtual const MessageMap* GetMessageMap() const;
  // Map first, then reflection and the default procedure.
  virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
  virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
  // A notification this control sent to its parent, offered back to the control first.
  // True when the control took it (the parent does not handle it).
  virtual bool OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
  // Owner-drawn items reflected to the control (buttons, menus owned by this object).
  virtual void DrawItem(DRAWITEMSTRUCT*) {}
  virtual void MeasureItem(MEASUREITEMSTRUCT*) {}
  virtual void PreSubclassWindow() {}
  // After WM_NCDESTROY, with the handle already cleared.
  virtual void PostNcDestroy() {}

  // The message being handled now (for Default()).
  const MSG* GetCurrentMessage() const { return current_; }

 private:
  friend struct WindowAccess;
  WNDPROC super_ = nullptr;
  MSG* current_ = nullptr;
  bool ReflectToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
};

}  // namespace win
