#include "ui/auto_font.h"

#include <cstring>

#include "platform/ui/gdi.h"
#include "win/constants.h"
#include "ui/fonts.h"

CAutoFont::CAutoFont() {
  const win::LOGFONT& dialog = lorvane::ui::DialogFontDescription();
  lf_.lfHeight = dialog.lfHeight;
  std::memcpy(lf_.lfFaceName, dialog.lfFaceName, sizeof(lf_.lfFaceName));
  lf_.lfWidth = 0;
  lf_.lfEscapement = 0;
  lf_.lfOrientation = 0;
  lf_.lfWeight = 400;
  lf_.lfItalic = 0;
  lf_.lfUnderline = 0;
  lf_.lfStrikeOut = 0;
  lf_.lfCharSet = win::DEFAULT_CHARSET;
  lf_.lfOutPrecision = 0;
  lf_.lfClipPrecision = 0;
  lf_.lfQuality = 2;  // proof
  lf_.lfPitchAndFamily = 0x12;
  Recreate();
}

CAutoFont::~CAutoFont() {
  win::DeleteObject(font_);
}

int CAutoFont::SetWeight(int weight) {
  const int previous = lf_.lfWeight;
  lf_.lfWeight = weight;
  Recreate();
  return previous;
}

bool CAutoFont::SetBold(bool bold) {
  // SetWeight hands back the weight it replaced, so going from 700 to 400 returns true.
  return SetWeight(bold ? 700 : 400) >= 500;
}

void CAutoFont::Recreate() {
  // Handles obtained earlier die here, so users must fetch the new one after a weight change.
  win::DeleteObject(font_);
  font_ = win::CreateFontIndirect(&lf_);
}
