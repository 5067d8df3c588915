// The list-view kind of skinned bar: it reads the list's scroll state with one more row in
// the page and the range, and turns thumb-track and thumb-position requests (whoever sends
// them) into LVM_SCROLL moves of the list before the list itself sees them.
#pragma once

#include "ui/skin_ui/scroll_bar_wnd.h"

namespace skin_ui {

namespace list_view_bar {
// The LVM_SCROLL move that brings the list to thumb position p for its current view.
void ScrollToThumb(win::HWND list, bool vertical, int p);
}  // namespace list_view_bar

template <int Orientation, class Drawer>
class ListViewScrollBarWnd : public ScrollBarWnd<Orientation, Drawer, 0, 0> {
  using Base = ScrollBarWnd<Orientation, Drawer, 0, 0>;

 public:
  bool OnMessage(win::UINT msg, win::WPARAM wp, win::LPARAM lp, win::LRESULT* result) override {
    if ((msg == win::WM_VSCROLL || msg == win::WM_HSCROLL) && this->window != nullptr) {
      const int code = win::LOWORD(wp);
      if (code == win::SB_THUMBTRACK || code == win::SB_THUMBPOSITION) {
        // Scrolls, then lets the message go on: the other bar does the same (a no-op by
        // then) and the list receives it too.
        list_view_bar::ScrollToThumb(this->window, msg == win::WM_VSCROLL,
                                     static_cast<int>(win::HIWORD(wp)));
        return false;
      }
    }
    return Base::OnMessage(msg, wp, lp, result);
  }

  void RefreshFromWindow() override {
    win::SCROLLINFO si;
    if (!bar_window::ReadScrollInfo(this->window, Base::kIsVertical, &si))
      return;
    si.nPage += 1;
    si.nMax += 1;
    ApplyScrollInfo(this, Orientation, si);
  }
};

}  // namespace skin_ui
