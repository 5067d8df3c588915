// Pure geometry of window frames: the standard non-client insets of a style, the standard hit
// test, and the rectangle of a manual move or resize. No Qt; tests call these directly.
#pragma once

#include "win/types.h"

namespace win {

struct FrameInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Our platform's fixed system metrics (pixels at 96 DPI).
int StandardMetric(int index);

// Non-client insets the default procedure gives a window of this style.
FrameInsets StandardFrameInsets(DWORD style, DWORD ex_style);

// Standard hit test; point and rectangles in window coordinates (window origin at 0,0).
int StandardHitTest(const RECT& window, const RECT& client, DWORD style, POINT pt);

// Window rectangle while a move (wmsz 0) or a resize from edge wmsz (WMSZ_*) is tracked.
RECT TrackMoveSize(const RECT& start, POINT start_pt, POINT now, int wmsz, SIZE min_size,
                   SIZE max_size);

// Resize edge (WMSZ_*) that belongs to a sizing hit code, 0 for any other code.
int WmszFromHitCode(int hit);

}  // namespace win
