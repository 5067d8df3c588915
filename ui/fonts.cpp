#include "ui/fonts.h"

#include <algorithm>
#include <cstring>

#include "platform/sys/font_lookup.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "win/constants.h"

namespace lorvane::ui {
namespace {

struct Metrics {
  bool prepared = false;
  bool dpi_read = false;
  int dpi_x = 96;
  int dpi_y = 96;
  win::LOGFONT caption{};
  win::LOGFONT dialog{};
};

Metrics& State() {
  static Metrics m;
  return m;
}

// Strips blanks only; tabs stay. A string of nothing but blanks becomes empty, which sends
// FillFontDescriptions to the default face.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

void SetFace(win::LOGFONT* lf, const std::string& face) {
  std::memset(lf->lfFaceName, 0, sizeof(lf->lfFaceName));
  // At most one byte less than the array is copied, so the zero fill above leaves a terminator
  // even after a long name.
  std::memcpy(lf->lfFaceName, face.data(), std::min(face.size(), sizeof(lf->lfFaceName) - 1));
}

void FillCommon(win::LOGFONT* lf, int weight) {
  *lf = win::LOGFONT{};
  lf->lfWidth = 0;
  lf->lfEscapement = 0;
  lf->lfOrientation = 0;
  lf->lfWeight = weight;
  lf->lfItalic = 0;
  lf->lfUnderline = 0;
  lf->lfStrikeOut = 0;
  lf->lfCharSet = 1;  // default character set
  lf->lfOutPrecision = 0;
  lf->lfClipPrecision = 0;
  lf->lfQuality = 2;            // proof
  lf->lfPitchAndFamily = 0x12;  // variable pitch, roman family
}

}  // namespace

std::string FindFontFaceByFile(const std::string& file_name) {
  return lorvane::sys::FindFontFaceByFile(file_name);
}

void FillFontDescriptions(const std::string& registered_name, const std::string& default_face,
                          win::LOGFONT* caption, win::LOGFONT* dialog) {
  // FillCommon resets the whole structure, so faces and heights must be set after it.
  FillCommon(caption, 700);
  FillCommon(dialog, 400);
  // Trimming has to come before the cut at the first blank: untrimmed, " Arial (TrueType)" would
  // be cut at position 0 and give an empty face instead of "Arial".
  const std::string name = Trim(registered_name);
  if (!name.empty()) {
    // The registered name carries the family first, then style words or a note in brackets.
    // A name without a blank is a face on its own.
    const std::string face = name.substr(0, name.find(' ')).substr(0, 31);
    SetFace(caption, face);
    SetFace(dialog, face);
    // Positive heights ask GDI for a cell height, not a character height; a minus sign would
    // change the text size.
    dialog->lfHeight = 15;
    caption->lfHeight = 16;
  } else {
    SetFace(caption, default_face);
    SetFace(dialog, default_face);
    dialog->lfHeight = 12;
    caption->lfHeight = 13;
  }
}

void PrepareFonts() {
  Metrics& m = State();
  // The DPI has its own flag, so calling PrepareFonts again refreshes the fonts but keeps the
  // first DPI reading.
  if (!m.dpi_read) {
    m.dpi_x = win::GetDeviceCaps(nullptr, win::LOGPIXELSX);
    m.dpi_y = win::GetDeviceCaps(nullptr, win::LOGPIXELSY);
    m.dpi_read = true;
  }
  win::LOGFONT gui{};
  win::GetObject(win::GetStockFont(win::DEFAULT_GUI_FONT), &gui);
  FillFontDescriptions(FindFontFaceByFile("ARIAL.TTF"), gui.lfFaceName, &m.caption, &m.dialog);
  m.prepared = true;
}

const win::LOGFONT& CaptionFontDescription() {
  if (!State().prepared)
    PrepareFonts();
  return State().caption;
}

const win::LOGFONT& DialogFontDescription() {
  if (!State().prepared)
    PrepareFonts();
  return State().dialog;
}

int ScreenDpiX() {
  if (!State().prepared)
    PrepareFonts();
  return State().dpi_x;
}

int ScreenDpiY() {
  if (!State().prepared)
    PrepareFonts();
  return State().dpi_y;
}

}  // namespace lorvane::ui
