// Geometry of one skinned scroll bar as plain functions over its scroll state: arrow and
// thumb sizes, the thumb's offset from the position and back, the part under a point, the
// drag zone and the rectangles each part is drawn in. No screen is needed to check them.
#pragma once

#include "win/types.h"

namespace skin_ui {

// Orientation template argument of the bars.
inline constexpr int kVertical = 0;
inline constexpr int kHorizontal = 1;

// The bar's fixed metrics.
struct DefFixParam {
  static constexpr int kArrowLength = 18;
  static constexpr int kMinThumb = 16;
  static constexpr int kDragAcross = 144;  // drag zone growth on each side across the bar
  static constexpr int kDragAlong = 36;    // and along it
  static constexpr win::UINT kRepeatMs = 50;
};

// Parts of a bar, and where a point outside it lies.
enum BarPart {
  kPartNone = 0,
  kPartFirstArrow = 1,  // up or left
  kPartTrackBefore = 2,
  kPartThumb = 3,
  kPartTrackAfter = 4,
  kPartSecondArrow = 5,  // down or right
  kPartInDragZone = 8,
  kPartOutside = 9,
};

// ScrollProp::flags bits.
inline constexpr win::UINT kBarVisible = 1;
inline constexpr win::UINT kBarDisabled = 2;  // page >= range

// The scroll state of one bar.
struct ScrollProp {
  int pos = 0;
  int min = 0;
  int max = 0;
  int line = 1;
  int page = 1;  // 0 on input means max - min + 1
  win::UINT flags = 0;
  int pressedPart = kPartNone;
  int hotPart = kPartNone;
  win::POINT mousePoint{};  // last press or drag point, window coordinates
  win::SIZE barSize{};
  win::POINT barOrigin{};  // window coordinates
  int thumbLength = 0;
  int thumbOffset = 0;  // from the end of the first arrow
  int dragStartOffset = 0;
};

// Thickness of a skinned bar from the system's scroll-bar metric: 17 up to 16 pixels, else
// the metric brought to 96 DPI, rounded.
int SkinBarThickness(int system_metric, int dpi);

// Length along the bar (height of a vertical bar, width of a horizontal one).
int BarLength(const ScrollProp& s, int orientation);
// Arrow length of a bar of this length: 18, or half the length below 36 pixels.
int ArrowLength(int bar_length);
// Range of positions max - min + 1.
inline int ScrollRange(const ScrollProp& s) {
  return s.max - s.min + 1;
}

// Sets thumbLength and thumbOffset from the position, range, page and bar length.
void ComputeThumb(ScrollProp* s, int orientation);
// The position the current thumbOffset stands for; false where it cannot be computed (a
// minimum-size thumb on a 16-pixel track, or a 36-pixel bar).
bool PosFromThumb(const ScrollProp& s, int orientation, int* pos);

// The bar and its drag zone in window coordinates.
win::RECT BarRect(const ScrollProp& s);
win::RECT DragZone(const ScrollProp& s, int orientation);
// The part under pt (window coordinates): 1 to 5 on the bar, 8 or 9 outside it.
int PartAt(const ScrollProp& s, int orientation, win::POINT pt);
// Hover counts parts 1 to 5 only.
inline int HoverPart(int part) {
  return part > kPartSecondArrow ? kPartNone : part;
}

// The position a press (or repeat) on an arrow or track part moves to.
int SteppedPos(const ScrollProp& s, int part);
// The thumb offset while the thumb is dragged to pt: the start offset moved by the mouse's
// way along the bar inside the drag zone, the start offset outside it.
int DraggedThumbOffset(const ScrollProp& s, int orientation, win::POINT pt);

// Stores what GetScrollInfo reported (range, page, position), keeps the position inside the
// range, recomputes the thumb and sets or clears kBarDisabled.
void ApplyScrollInfo(ScrollProp* s, int orientation, const win::SCROLLINFO& si);

// Rectangles of the five parts in window coordinates, in drawing order. Tracks may be empty.
struct BarParts {
  win::RECT firstArrow;
  win::RECT trackBefore;
  win::RECT thumb;
  win::RECT trackAfter;
  win::RECT secondArrow;
};
BarParts LayoutBarParts(const ScrollProp& s, int orientation);

}  // namespace skin_ui
