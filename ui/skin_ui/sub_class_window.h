// One window subclassing: the window's handle, the procedure it had before, and the
// process-wide map from handle to subclassing object that the shared procedure routes by.
// User-interface thread only.
#pragma once

#include <unordered_map>

#include "win/types.h"

namespace skin_ui {

class SubClassWindow;

// The process-wide handle map (the role of MFC's CMap<HWND, HWND, SubClassWindow*, ...>).
using SubClassMap = std::unordered_map<win::HWND, SubClassWindow*>;
SubClassMap& HandleMap();

class SubClassWindow {
 public:
  SubClassWindow() = default;
  virtual ~SubClassWindow();
  SubClassWindow(const SubClassWindow&) = delete;
  SubClassWindow& operator=(const SubClassWindow&) = delete;

  // Removes the map entry, puts the previous procedure back and forgets the handle.
  virtual void Detach();
  virtual win::LRESULT WindowProc(win::UINT msg, win::WPARAM wp, win::LPARAM lp) = 0;

  win::HWND GetHwnd() const { return m_hWnd; }
  win::WNDPROC GetPreviousProc() const { return m_prevProc; }
  static SubClassWindow* Lookup(win::HWND hwnd);

 protected:
  // Enters this object in the map and routes the window through the shared procedure.
  void Subclass(win::HWND hwnd);
  // The message to the procedure the window had before.
  win::LRESULT CallPrevious(win::UINT msg, win::WPARAM wp, win::LPARAM lp) const;

  win::HWND m_hWnd = nullptr;
  win::WNDPROC m_prevProc = nullptr;
};

// The procedure every subclassed window gets: routes by the map; at WM_NCDESTROY the object
// detaches (a self-managing one deletes itself) before the previous procedure runs.
win::LRESULT SharedWindowProc(win::HWND hwnd, win::UINT msg, win::WPARAM wp, win::LPARAM lp);

}  // namespace skin_ui
