// The behaviour of one skinned scroll bar without its window: press, hover, thumb drag,
// auto-repeat and release as a state machine over ScrollProp. What the bar does to its
// window (scroll requests, reading the scroll state, redrawing, the repeat timer, mouse
// capture) goes through virtual operations that ScrollBarWnd binds to the list; tests bind
// them to a recorder and a clock of their own.
#pragma once

#include "win/constants.h"
#include "win/types.h"
#include "ui/skin_ui/scroll_geometry.h"

namespace skin_ui {

namespace TimerWindow {
// Receiver of the ticks of a timer that the timer host window runs for it.
class Interface {
 public:
  virtual ~Interface() = default;
  virtual void OnTimer() = 0;
};
}  // namespace TimerWindow

// Repeat states.
inline constexpr int kRepeatArmed = 0;  // pressed, first tick pending
inline constexpr int kRepeatRunning = 1;
inline constexpr int kRepeatIdle = 3;

// The SB_ request a held part sends: line or page up/left, page or line down/right.
inline int ScrollCodeOfPart(int part) {
  switch (part) {
    case kPartFirstArrow:
      return win::SB_LINEUP;
    case kPartTrackBefore:
      return win::SB_PAGEUP;
    case kPartTrackAfter:
      return win::SB_PAGEDOWN;
    case kPartSecondArrow:
      return win::SB_LINEDOWN;
    default:
      return -1;
  }
}

template <int Orientation, class Drawer, class FixParam = DefFixParam>
class BasicScrollBar : public ScrollProp, public TimerWindow::Interface {
 public:
  static constexpr int kOrientation = Orientation;

  bool IsVisible() const { return (flags & kBarVisible) != 0; }
  bool IsDisabled() const { return (flags & kBarDisabled) != 0; }
  bool IsPressed() const { return pressedPart != kPartNone; }
  // Between a press and its release or the loss of the capture.
  bool IsTracking() const { return tracking_; }

  void SetVisible(bool visible) {
    if (visible)
      flags |= kBarVisible;
    else
      flags &= ~kBarVisible;
  }
  // Places the bar (window coordinates) and recomputes the thumb for the new length.
  void SetBarRect(const win::RECT& r) {
    barRect = r;
    barOrigin = win::POINT{r.left, r.top};
    barSize = win::SIZE{r.right - r.left, r.bottom - r.top};
    ComputeThumb(this, Orientation);
  }
  int HitPart(win::POINT pt) const { return PartAt(*this, Orientation, pt); }

  // A left press at pt (window coordinates) on the bar. True when a part is now held and
  // the mouse is captured: the following moves and the release come to TrackMouse and
  // EndTracking.
  bool Press(win::POINT pt) {
    if (IsDisabled() || IsPressed())
      return false;
    const int part = HitPart(pt);
    if (part == kPartThumb) {
      dragStartOffset = thumbOffset;
    } else if (part >= kPartFirstArrow && part <= kPartSecondArrow) {
      pos = SteppedPos(*this, part);
      ComputeThumb(this, Orientation);
    } else {
      return false;
    }
    pressedPart = part;
    mousePoint = pt;
    if (part != kPartThumb) {
      repeatState = kRepeatArmed;
      if (!StartRepeatTimer())
        repeatState = kRepeatIdle;
    }
    Redraw();
    if (part != kPartThumb)
      Request(part);
    tracking_ = true;
    CaptureMouse();
    return true;
  }

  // A mouse move while tracking (window coordinates).
  void TrackMouse(win::POINT pt) {
    if (!IsPressed())
      return;
    if (pressedPart != kPartThumb) {
      mousePoint = pt;
      const int part = HitPart(pt);
      hotPart = HoverPart(part);
      if (hotPart != kPartNone)
        NotifyThumbTrack();
    } else {
      thumbOffset = DraggedThumbOffset(*this, Orientation, pt);
      int p = pos;
      if (PosFromThumb(*this, Orientation, &p) && p != pos) {
        pos = p;
        NotifyThumbTrack();
      }
    }
    Redraw();
  }

  // The button came up, or the capture went to another window.
  void EndTracking() {
    if (!tracking_)
      return;
    tracking_ = false;
    if (pressedPart == kPartThumb)
      NotifyThumbPosition();
    SendScrollRequest(win::SB_ENDSCROLL);
    pressedPart = kPartNone;
    StopRepeatTimer();
    repeatState = kRepeatIdle;
    Redraw();
    ReleaseMouse();
  }

  // Hover at pt over the bar; true when the hot part is now set (and was drawn).
  bool Hover(win::POINT pt) {
    hotPart = HoverPart(HitPart(pt));
    if (hotPart == kPartNone)
      return false;
    TrackLeave();
    Redraw();
    return true;
  }
  // The mouse left the bar; true when a hot part was cleared.
  bool ClearHot() {
    if (hotPart == kPartNone)
      return false;
    hotPart = kPartNone;
    Redraw();
    return true;
  }

  // A tick of the repeat timer: the first after a press only arms the repeat.
  void OnTimer() override {
    if (IsDisabled()) {
      repeatState = kRepeatIdle;
      pressedPart = kPartNone;
      StopRepeatTimer();
      return;
    }
    if (!IsPressed() || pressedPart == kPartThumb) {  // a tick nobody waits for
      repeatState = kRepeatIdle;
      StopRepeatTimer();
      return;
    }
    if (repeatState != kRepeatArmed)
      OnRepeat();
    else
      repeatState = kRepeatRunning;
    if (IsPressed() && !StartRepeatTimer())
      repeatState = kRepeatIdle;
  }

  // One repeated step: the bar moves only while the mouse stays on the held part; the
  // request goes to the window in any case.
  virtual void OnRepeat() {
    if (HitPart(mousePoint) == pressedPart) {
      pos = SteppedPos(*this, pressedPart);
      ComputeThumb(this, Orientation);
    }
    Redraw();
    Request(pressedPart);
  }

  Drawer drawer{};
  int repeatState = kRepeatIdle;
  win::UINT_PTR timer = 0;
  win::HWND window = nullptr;
  win::RECT barRect{};

 protected:
  // WM_VSCROLL / WM_HSCROLL with this SB_ code (and pos in the high word where it needs it).
  virtual void SendScrollRequest(int code) = 0;
  // The dragged position: track position, then SB_THUMBTRACK.
  virtual void NotifyThumbTrack() = 0;
  // The position at the end of a thumb drag: scroll info, then SB_THUMBPOSITION.
  virtual void NotifyThumbPosition() = 0;
  virtual void RefreshFromWindow() = 0;
  virtual void Redraw() = 0;
  // Starts (or restarts) the 50 ms repeat timer; false when it cannot be created.
  virtual bool StartRepeatTimer() = 0;
  virtual void StopRepeatTimer() = 0;
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;
  // Asks for the non-client leave notification.
  virtual void TrackLeave() = 0;

  // A part's request, then the bar re-reads the window's state and redraws.
  void Request(int part) {
    const int code = ScrollCodeOfPart(part);
    if (code < 0)
      return;
    SendScrollRequest(code);
    RefreshFromWindow();
    Redraw();
  }

 private:
  bool tracking_ = false;
};

}  // namespace skin_ui
