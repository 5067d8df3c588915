// The screen metrics and the two font descriptions every skinned window creates its fonts
// from: the caption font (bold) and the dialog font. Prepared once at start-up, read-only
// afterwards; user-interface thread only.
#pragma once

#include <string>

#include "win/types.h"

namespace lorvane::ui {

// Reads the screen's DPI (first call only) and fills both descriptions from the face that
// the system registers for "ARIAL.TTF", else from the default interface face.
void PrepareFonts();

// The face registered for a font file, or "" (see platform/sys/font_lookup.h).
std::string FindFontFaceByFile(const std::string& file_name);

// Fills both descriptions from the name found for the font file (may be "") and the
// platform's default interface face. Split from PrepareFonts so the rules can be tested.
void FillFontDescriptions(const std::string& registered_name, const std::string& default_face,
                          win::LOGFONT* caption, win::LOGFONT* dialog);

// Read access; the first use prepares the fonts when PrepareFonts has not run yet.
const win::LOGFONT& CaptionFontDescription();
const win::LOGFONT& DialogFontDescription();
int ScreenDpiX();
int ScreenDpiY();

}  // namespace lorvane::ui
