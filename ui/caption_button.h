// One caption button of the skinned frame (close, maximise, restore, minimise): four images
// from the skin (normal, hot, pressed, disabled), a place in the caption band and a state.
#pragma once

#include "win/types.h"
#include "ui/frame_geometry.h"

class CCaptionButton {
 public:
  CCaptionButton() = default;
  ~CCaptionButton();
  CCaptionButton(const CCaptionButton&) = delete;
  CCaptionButton& operator=(const CCaptionButton&) = delete;

  // Takes the size from the first bitmap and fills the image list in state order.
  bool Load(int normal_id, int hot_id, int pressed_id, int disabled_id, int offset);
  bool IsLoaded() const { return images_ != nullptr; }

  win::POINT GetPosition(const win::RECT& band) const;
  bool HitTest(win::POINT pt, const win::RECT& band) const;
  // look -1 draws the button's own state; hot and pressed looks show only in normal state.
  void Draw(win::HDC dc, const win::RECT& band, int look) const;

  void SetState(int state) { geometry_.state = state; }
  int GetState() const { return geometry_.state; }
  const lorvane::ui::CaptionButtonGeometry& Geometry() const { return geometry_; }

 private:
  lorvane::ui::CaptionButtonGeometry geometry_{};
  win::HIMAGELIST images_ = nullptr;
};
