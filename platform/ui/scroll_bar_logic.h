// Geometry of the plain window scroll bars the layer draws in a window's non-client area when
// no replaced procedure takes that space: where the bars are, the thumb, the part under a
// point and the position a dragged thumb stands for. No Qt; tests call these directly.
#pragma once

#include "win/types.h"

namespace win {

// Parts along a bar, numbered from its start.
enum class BarPart {
  kNone = 0,
  kFirstArrow = 1,
  kTrackBefore = 2,
  kThumb = 3,
  kTrackAfter = 4,
  kSecondArrow = 5
};

struct BarLayout {
  int length = 0;  // the bar's length along its direction
  int arrow = 0;   // length of each arrow
  int thumb = 0;   // thumb length, 0 when there is none
  int offset = 0;  // thumb start after the first arrow
  bool enabled = false;
};

inline constexpr int kMinThumb = 8;

BarLayout LayoutBar(int length, const SCROLLINFO& si);
BarPart PartAt(const BarLayout& bar, int along);
// Position of the thumb when its start is at offset (after the first arrow).
int PositionFromThumb(const BarLayout& bar, const SCROLLINFO& si, int offset);

// The bars of a window in window coordinates, beside the client rectangle (also in window
// coordinates); empty when the style has no such bar.
void WindowBarRects(const RECT& client, DWORD style, int vbar_width, int hbar_height, RECT* vbar,
                    RECT* hbar, RECT* corner);

}  // namespace win
