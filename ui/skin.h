// The dark skin in one place: the colours and metrics the skinned windows paint with and the
// numbers of the skin bitmaps they load.
#pragma once

#include "platform/ui/win_types.h"

namespace lorvane::ui::skin {

using win::COLORREF;
using win::RGB;

// ---- Colours ----
inline constexpr COLORREF kPanel = RGB(38, 38, 38);     // dialogs, statics, buttons
inline constexpr COLORREF kEditBack = RGB(59, 59, 59);  // edit background, edit inner ring
inline constexpr COLORREF kText = RGB(236, 236, 236);   // ordinary text
inline constexpr COLORREF kTextDisabled = RGB(104, 104, 104);
inline constexpr COLORREF kButtonText = RGB(216, 216, 216);  // push-button caption at rest
inline constexpr COLORREF kButtonTextHot = RGB(255, 255, 255);
inline constexpr COLORREF kFocusDots = RGB(120, 120, 120);  // check/radio focus frame
inline constexpr COLORREF kTransparentKey = RGB(255, 0, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

// Frame of the skinned dialog.
inline constexpr COLORREF kCaptionLine = RGB(50, 50, 50);  // under the caption, separators
inline constexpr COLORREF kBorder = RGB(75, 75, 75);       // the four border rings
inline constexpr COLORREF kBorderLight = RGB(108, 108, 108);
inline constexpr COLORREF kPanelEdgeLight = RGB(62, 62, 62);
inline constexpr COLORREF kPanelEdgeDark = RGB(22, 22, 22);

// Group box and edit.
inline constexpr COLORREF kGroupFrame = RGB(80, 80, 80);
inline constexpr COLORREF kEditBorder = RGB(22, 22, 22);

// Status bar.
inline constexpr COLORREF kStatusBack = RGB(75, 75, 75);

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
