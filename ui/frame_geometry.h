// Geometry and hit testing of the skinned dialog frame, as plain functions over rectangles
// and style bits, so that the rules can be checked without a screen.
#pragma once

#include "win/types.h"

namespace lorvane::ui {

// Looks a caption button can be drawn with; 1 and 2 are only passed to drawing.
inline constexpr int kButtonNormal = 0;
inline constexpr int kButtonHot = 1;
inline constexpr int kButtonPressed = 2;
inline constexpr int kButtonDisabled = 3;
inline constexpr int kButtonHidden = 4;

struct CaptionButtonGeometry {
  int width = 16;
  int height = 16;
  int offset = 0;  // < 0: right edge from the band's right edge; >= 0: left edge from its left
  int state = kButtonNormal;
};

// Top-left corner of a button inside the caption band.
win::POINT CaptionButtonPosition(const CaptionButtonGeometry& b, const win::RECT& band);
// Whether pt lies on the (not hidden) button.
bool CaptionButtonHit(const CaptionButtonGeometry& b, win::POINT pt, const win::RECT& band);

struct FrameButtons {
  CaptionButtonGeometry close{16, 16, -4, kButtonNormal};
  CaptionButtonGeometry max{16, 16, -22, kButtonNormal};
  CaptionButtonGeometry restore{16, 16, -22, kButtonHidden};
  CaptionButtonGeometry min{16, 16, -40, kButtonNormal};
};

struct FrameOptions {
  bool resizable = false;
  bool show_min_max = true;
  bool close_enabled = true;
  win::DWORD style = 0;       // WS_MINIMIZEBOX, WS_MAXIMIZEBOX and WS_MAXIMIZE decide buttons
  int small_icon_width = 16;  // width of the system-menu hot spot
};

// States of the four buttons for the style (done at every non-client calculation).
void UpdateCaptionButtonStates(FrameButtons* buttons, const FrameOptions& options);

enum class CaptionButtonId { kNone, kClose, kMax, kRestore, kMin };

// The button a hit code stands for (kNone for none).
CaptionButtonId ButtonFromHitCode(const FrameOptions& options, int hit);

// Hit code of a point; window and pt in the same (screen) coordinates.
int FrameHitTest(const win::RECT& window, win::POINT pt, const FrameButtons& buttons,
                 const FrameOptions& options);

// Client rectangle of a proposed window rectangle: 3-pixel border, 26-pixel caption band.
win::RECT FrameClientFromWindow(const win::RECT& window);

// Caption band of a window of the given size, in window coordinates: (1, 1, W - 1, 27).
win::RECT FrameCaptionRect(int window_width, int window_height);

// ---- The painted frame, in window coordinates of a window width x height ----
// Rings of the border colour inside the black outline.
inline constexpr int kFrameBorderRings = 4;
// Where the caption bitmap is stretched: the band and its line, one pixel past the right edge.
win::RECT FrameCaptionPictureRect(int window_width);
// The one-pixel line under the caption band.
win::RECT FrameCaptionLineRect(int window_width);
// Ring `ring` inside the outline below the caption: 0 to kFrameBorderRings - 1 are the border;
// ring kFrameBorderRings, just inside it, is where a plain inner panel's edge is painted.
win::RECT FrameRingRect(int window_width, int window_height, int ring);
// Ring `ring` inside the border's sides and bottom, its top running from the caption down (over
// the border's top rings): dialogs draw six black ones and their panel edge on the seventh.
win::RECT FrameInnerRingRect(int window_width, int window_height, int ring);

// Where a maximised window goes: the work area, one pixel shorter when the work area reaches
// the monitor's bottom (no task bar below, so one stays reachable there).
win::RECT FitToWorkArea(const win::RECT& monitor, const win::RECT& work);

// Client rectangle the background fills (the inner panel), given the client size.
win::RECT FramePanelRect(int client_width, int client_height);

}  // namespace lorvane::ui
