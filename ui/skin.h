// The dark skin for the skinned windows: its colours by their use (the values come from the
// palette, res/skin/palette.h), the metrics of the skinned frame and the numbers of the skin
// bitmaps they load.
#pragma once

#include "win/types.h"
#include "res/skin/palette.h"

namespace lorvane::ui::skin {

namespace palette = lorvane::palette;
using win::COLORREF;

// ---- Colours (their values are the palette's, res/skin/palette.h) ----
inline constexpr COLORREF kPanel = palette::kPanel;    // dialogs, statics, buttons
inline constexpr COLORREF kEditBack = palette::kWell;  // edit background, edit inner ring
inline constexpr COLORREF kText = palette::kText;      // ordinary text
inline constexpr COLORREF kTextDisabled = palette::kTextDisabled;
inline constexpr COLORREF kButtonText = palette::kButtonText;  // push-button caption at rest
inline constexpr COLORREF kButtonTextHot = palette::kWhite;
inline constexpr COLORREF kFocusDots = palette::kFocusDots;  // check/radio focus frame
inline constexpr COLORREF kTransparentKey = palette::kTransparentKey;
inline constexpr COLORREF kBlack = palette::kBlack;
inline constexpr COLORREF kWhite = palette::kWhite;

// Frame of the skinned dialog.
inline constexpr COLORREF kCaptionLine = palette::kCaptionLine;  // under the caption, separators
inline constexpr COLORREF kBorder = palette::kBorder;            // the four border rings
inline constexpr COLORREF kBorderLight = palette::kBorderLight;
inline constexpr COLORREF kPanelEdgeLight = palette::kEdgeLight;
inline constexpr COLORREF kPanelEdgeDark = palette::kEdgeDark;

// Group box and edit.
inline constexpr COLORREF kGroupFrame = palette::kGroupFrame;
inline constexpr COLORREF kEditBorder = palette::kEdgeDark;

// Status bar.
inline constexpr COLORREF kStatusBack = palette::kStatusBack;

// Device list rows and list selection.
inline constexpr COLORREF kRowEven = palette::kRowEven;
inline constexpr COLORREF kRowOdd = palette::kWell;

// ---- Metrics of the skinned frame ----
inline constexpr int kBorderWidth = 3;     // non-client border on every side
inline constexpr int kCaptionHeight = 26;  // caption band below the top border
inline constexpr int kSideMargin = 9;      // client edge to inner panel: left, right, bottom
inline constexpr int kTopMargin = 5;       // client edge to inner panel: top
inline constexpr int kSeparatorId = 200;   // static that marks where a separator is drawn

// ---- Bitmaps ----
struct CaptionButtonBitmaps {
  int normal;
  int hot;
  int pressed;
  int disabled;
  int offset;  // < 0: right edge from the band's right edge; >= 0: left edge from its left
};
inline constexpr CaptionButtonBitmaps kCloseButton{132, 133, 135, 136, -4};
inline constexpr CaptionButtonBitmaps kMaxButton{137, 138, 139, 140, -22};
inline constexpr CaptionButtonBitmaps kRestoreButton{141, 142, 143, 144, -22};
inline constexpr CaptionButtonBitmaps kMinButton{145, 146, 147, 148, -40};
inline constexpr int kCaptionBitmap = 149;  // 277 x 27

// Radio button boxes: checked, unchecked, checked disabled, unchecked disabled.
inline constexpr int kRadioBitmaps[4] = {150, 151, 152, 153};
// Check box boxes: checked, unchecked, checked disabled, unchecked disabled, indeterminate,
// indeterminate disabled.
inline constexpr int kCheckBitmaps[6] = {155, 154, 156, 157, 158, 159};
// Push-button faces: normal, pressed, hot, disabled.
inline constexpr int kPushNormal = 195;
inline constexpr int kPushPressed = 196;
inline constexpr int kPushHot = 197;
inline constexpr int kPushDisabled = 198;

}  // namespace lorvane::ui::skin
