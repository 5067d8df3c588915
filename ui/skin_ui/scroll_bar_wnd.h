// A skinned bar bound to its window: sends the scroll requests to it, reads its scroll state,
// draws itself on the window's non-client area, runs its repeat timer on the timer host and
// takes the window's mouse capture while a part is held. Our window layer has no message loop
// of its own for a bar to run while it tracks the mouse: the press captures the mouse for the
// list, and the list's WM_MOUSEMOVE, WM_LBUTTONUP and WM_CAPTURECHANGED, offered to the bar by
// the extension, drive the same states the tracking loop would.
#pragma once

#include "platform/ui/win_api.h"
#include "ui/skin_ui/basic_scroll_bar.h"
#include "ui/skin_ui/timer_window.h"

namespace skin_ui {

// Helpers of the bound bars, apart from the templates.
namespace bar_window {
// Offset of the window's client area inside the window.
win::POINT ClientOffset(win::HWND hwnd);
// A screen point in window coordinates.
win::POINT ScreenToWindow(win::HWND hwnd, win::POINT screen);
void Send(win::HWND hwnd, bool vertical, int code, int pos);
void SetTrackPos(win::HWND hwnd, bool vertical, int pos);
void SetPos(win::HWND hwnd, bool vertical, int pos);
bool ReadScrollInfo(win::HWND hwnd, bool vertical, win::SCROLLINFO* si);
void RequestNonClientLeave(win::HWND hwnd);
void Capture(win::HWND hwnd);
void Release(win::HWND hwnd);
}  // namespace bar_window

template <int Orientation, class Drawer, int A = 0, int B = 0>
class ScrollBarWnd : public BasicScrollBar<Orientation, Drawer> {
  using Base = BasicScrollBar<Orientation, Drawer>;

 public:
  static constexpr bool kIsVertical = Orientation == kVertical;
  static constexpr int kHitCode = kIsVertical ? win::HTVSCROLL : win::HTHSCROLL;

  ScrollBarWnd() { TimerWindow::AddUser(); }
  ~ScrollBarWnd() override {
    StopRepeatTimer();
    TimerWindow::ReleaseUser();
  }

  // Back to the state before attaching: no press, no timer, no window.
  void Reset() {
    StopRepeatTimer();
    this->pressedPart = kPartNone;
    this->hotPart = kPartNone;
    this->repeatState = kRepeatIdle;
    this->SetVisible(false);
    this->window = nullptr;
  }

  // Offers a message of the window to the bar; true when the bar answered it (*result).
  virtual bool OnMessage(win::UINT msg, win::WPARAM wp, win::LPARAM lp, win::LRESULT* result) {
    using namespace win;
    switch (msg) {
      case WM_NCHITTEST:
        if (this->IsVisible() && Contains(ScreenPoint(lp))) {
          *result = kHitCode;
          return true;
        }
        return false;
      case WM_NCMOUSEMOVE:
        if (static_cast<int>(wp) == kHitCode) {
          this->Hover(ScreenPoint(lp));
          *result = 0;
          return true;
        }
        this->ClearHot();
        return false;
      case WM_NCMOUSELEAVE:
        if (this->ClearHot()) {
          *result = 0;
          return true;
        }
        return false;
      case WM_NCLBUTTONDOWN:
      case WM_NCLBUTTONDBLCLK:
        if (static_cast<int>(wp) != kHitCode)
          return false;
        this->Press(ScreenPoint(lp));
        *result = 0;
        return true;
      case WM_MOUSEMOVE:
        if (!this->IsTracking())
          return false;
        this->TrackMouse(ClientPoint(lp));
        *result = 0;
        return true;
      case WM_LBUTTONUP:
        if (!this->IsTracking())
          return false;
        this->EndTracking();
        *result = 0;
        return true;
      case WM_CAPTURECHANGED:
        if (!this->IsTracking() || reinterpret_cast<HWND>(lp) == this->window)
          return false;
        this->EndTracking();
        *result = 0;
        return true;
      default:
        return false;
    }
  }

  void Redraw() override {
    if (this->window == nullptr || !this->IsVisible())
      return;
    win::HDC dc = win::GetWindowDC(this->window);
    if (dc == nullptr)
      return;
    this->drawer.Draw(dc, *this);
    win::ReleaseDC(this->window, dc);
  }

  virtual void NotifyThumbTrack() override {
    bar_window::SetTrackPos(this->window, kIsVertical, this->pos);
    bar_window::Send(this->window, kIsVertical, win::SB_THUMBTRACK, this->pos);
  }
  virtual void RefreshFromWindow() override {
    win::SCROLLINFO si;
    if (bar_window::ReadScrollInfo(this->window, kIsVertical, &si))
      ApplyScrollInfo(this, Orientation, si);
  }

 protected:
  void SendScrollRequest(int code) override {
    bar_window::Send(this->window, kIsVertical, code, 0);
  }
  void NotifyThumbPosition() override {
    bar_window::SetPos(this->window, kIsVertical, this->pos);
    bar_window::Send(this->window, kIsVertical, win::SB_THUMBPOSITION, this->pos);
  }
  bool StartRepeatTimer() override {
    this->timer = TimerWindow::Start(this, DefFixParam::kRepeatMs);
    return this->timer != 0;
  }
  void StopRepeatTimer() override {
    if (this->timer != 0)
      TimerWindow::Stop(this);
    this->timer = 0;
  }
  void CaptureMouse() override { bar_window::Capture(this->window); }
  void ReleaseMouse() override { bar_window::Release(this->window); }
  void TrackLeave() override { bar_window::RequestNonClientLeave(this->window); }

  win::POINT ScreenPoint(win::LPARAM lp) const {
    return bar_window::ScreenToWindow(this->window, {win::GET_X_LPARAM(lp), win::GET_Y_LPARAM(lp)});
  }
  win::POINT ClientPoint(win::LPARAM lp) const {
    const win::POINT off = bar_window::ClientOffset(this->window);
    return {win::GET_X_LPARAM(lp) + off.x, win::GET_Y_LPARAM(lp) + off.y};
  }
  bool Contains(win::POINT pt) const {
    const win::RECT& r = this->barRect;
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
  }
};

}  // namespace skin_ui
