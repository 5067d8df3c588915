// The dark skin's colours, in one place: the window layer's default look, the skinned toolkit,
// the program's windows and the skin's pictures all take them from here, so that a colour is
// changed in one line. Values are 0x00BBGGRR, the layout of the window layer's COLORREF.
// The shades only the pictures draw with are beside it, in res/skin/shades.h.
#pragma once

#include <cstdint>

namespace lorvane::palette {

using Colour = std::uint32_t;

constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// ---- Grounds ----
inline constexpr Colour kPanel = Rgb(38, 38, 38);       // dialogs, panels, statics, buttons
inline constexpr Colour kWell = Rgb(59, 59, 59);        // edits, odd list rows
inline constexpr Colour kRowEven = Rgb(48, 48, 48);     // even list rows, plain scroll tracks
inline constexpr Colour kStatusBack = Rgb(75, 75, 75);  // the status bar

// ---- Text ----
inline constexpr Colour kText = Rgb(236, 236, 236);  // ordinary text
inline constexpr Colour kTextDisabled = Rgb(104, 104, 104);
inline constexpr Colour kButtonText = Rgb(216, 216, 216);  // push-button caption at rest
inline constexpr Colour kHeaderText = Rgb(180, 180, 180);  // list header captions
inline constexpr Colour kWhite = Rgb(255, 255, 255);       // caption text, hot captions
inline constexpr Colour kBlack = Rgb(0, 0, 0);

// ---- Lines and frames ----
inline constexpr Colour kCaptionLine = Rgb(50, 50, 50);  // under the caption, separators
inline constexpr Colour kBorder = Rgb(75, 75, 75);       // the frame's border rings
inline constexpr Colour kBorderLight = Rgb(108, 108, 108);
inline constexpr Colour kEdgeLight = Rgb(62, 62, 62);     // raised edges: top and left
inline constexpr Colour kEdgeDark = Rgb(22, 22, 22);      // sunken edges, outlines
inline constexpr Colour kGroupFrame = Rgb(80, 80, 80);    // group boxes, list grid lines
inline constexpr Colour kFocusDots = Rgb(120, 120, 120);  // check/radio focus frame

// ---- Accent ----
inline constexpr Colour kAccent = Rgb(0, 120, 216);       // selection with the focus, hot menu item
inline constexpr Colour kAccentMuted = Rgb(38, 87, 128);  // selection without the focus
inline constexpr Colour kAccentSoft = Rgb(117, 162, 210);  // check marks, pressed glyphs
inline constexpr Colour kAccentSoftDisabled = Rgb(130, 165, 190);

// ---- Menus ----
inline constexpr Colour kMenuBack = Rgb(85, 85, 85);  // item grounds
inline constexpr Colour kMenuSeparator = Rgb(21, 21, 21);
inline constexpr Colour kMenuColumnBackDisabled = Rgb(40, 40, 40);
inline constexpr Colour kMenuCheckBack = Rgb(45, 45, 45);
inline constexpr Colour kMenuPopupBack = Rgb(43, 43, 43);  // the window layer's plain menus

// ---- The window layer's plain controls ----
inline constexpr Colour kPlainButtonFace = Rgb(66, 66, 66);
inline constexpr Colour kPlainButtonPushed = Rgb(30, 30, 30);
inline constexpr Colour kPlainScrollArrow = Rgb(170, 170, 170);
inline constexpr Colour kPlainScrollThumb = Rgb(100, 100, 100);

// Pixels of this colour in a picture are transparent where pictures are drawn with a key.
inline constexpr Colour kTransparentKey = Rgb(255, 0, 255);

}  // namespace lorvane::palette
