// The shades the skin's pictures are drawn in, beside the palette's colours: the caption's
// band and buttons, the header's pieces, the scroll bars, the push-button faces and the icons.
// Only res/skin/pictures.cpp draws with them; a shade is changed here, in one line. Values are
// 0x00BBGGRR like the palette's.
#pragma once

#include "res/skin/palette.h"

namespace lorvane::palette::picture {

// A picture's shade at rest, under the pointer and pressed.
struct Looks {
  Colour normal;
  Colour hot;
  Colour pressed;
};

// ---- Caption band and caption buttons ----
inline constexpr Colour kCaptionTop = Rgb(64, 64, 64);  // the band runs from top to bottom
inline constexpr Colour kCaptionBottom = Rgb(44, 44, 44);
inline constexpr Colour kCaptionTopLine = Rgb(84, 84, 84);  // the band's first row
inline constexpr Colour kCaptionGlyph = Rgb(200, 200, 200);
inline constexpr Colour kCaptionGlyphDisabled = Rgb(90, 90, 90);
inline constexpr Colour kCaptionButtonHot = Rgb(92, 92, 92);
inline constexpr Colour kCaptionButtonPressed = Rgb(30, 30, 30);
inline constexpr Colour kCloseHot = Rgb(196, 43, 28);
inline constexpr Colour kClosePressed = Rgb(140, 30, 20);
inline constexpr Colour kClosePressedFrame = Rgb(110, 24, 16);

// ---- Radio buttons and check boxes ----
inline constexpr Colour kMarkRing = Rgb(110, 110, 110);  // ring of the radio, edge of the box
inline constexpr Colour kMarkRingDisabled = Rgb(52, 52, 52);
inline constexpr Colour kMarkWellDisabled = Rgb(44, 44, 44);
inline constexpr Colour kMarkDisabled = Rgb(86, 96, 108);

// ---- List header pieces and sort arrows ----
inline constexpr Looks kHeaderTop{Rgb(64, 64, 64), Rgb(80, 80, 80), Rgb(40, 40, 40)};
inline constexpr Looks kHeaderBottom{Rgb(52, 52, 52), Rgb(66, 66, 66), Rgb(48, 48, 48)};
inline constexpr Looks kSortArrow{Rgb(176, 176, 176), Rgb(235, 235, 235), kAccentSoft};

// ---- Scroll bars ----
inline constexpr Looks kScrollArrowBack{Rgb(44, 44, 44), Rgb(62, 62, 62), Rgb(30, 30, 30)};
inline constexpr Looks kScrollArrowInk{Rgb(160, 160, 160), Rgb(235, 235, 235), kAccentSoft};
inline constexpr Looks kScrollThumb{Rgb(86, 86, 86), Rgb(112, 112, 112), kAccentSoft};
inline constexpr Colour kScrollTrack = Rgb(30, 30, 30);
// The fourth row of the arrow cells, a look the bars never show.
inline constexpr Colour kScrollArrowBackUnused = Rgb(40, 40, 40);
inline constexpr Colour kScrollArrowInkUnused = Rgb(70, 70, 70);

// ---- Push-button faces: a gradient from top to bottom inside a border ----
struct Face {
  Colour top;
  Colour bottom;
  Colour border;
};
inline constexpr Face kFaceNormal{Rgb(76, 76, 76), Rgb(58, 58, 58), kEdgeDark};
inline constexpr Face kFacePressed{Rgb(36, 36, 36), Rgb(48, 48, 48), kAccent};
inline constexpr Face kFaceHot{Rgb(88, 88, 88), Rgb(68, 68, 68), kAccent};
inline constexpr Face kFaceDisabled{Rgb(50, 50, 50), Rgb(46, 46, 46), Rgb(42, 42, 42)};

// ---- Icons and the size grip ----
inline constexpr Colour kCameraLensRing = Rgb(28, 28, 28);
inline constexpr Colour kCameraGlint = Rgb(230, 240, 250);
inline constexpr Colour kCameraLight = Rgb(120, 220, 120);
inline constexpr Colour kAppIconBack = Rgb(48, 48, 48);
inline constexpr Colour kAppIconFrame = Rgb(90, 90, 90);
inline constexpr Colour kErrorIcon = Rgb(200, 52, 44);
inline constexpr Colour kSizeGripDots = Rgb(130, 130, 130);

}  // namespace lorvane::palette::picture
