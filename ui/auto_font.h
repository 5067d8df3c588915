// A font made from the application's dialog font description that can switch to bold.
#pragma once

#include "win/types.h"

class CAutoFont {
 public:
  CAutoFont();
  ~CAutoFont();
  CAutoFont(const CAutoFont&) = delete;
  CAutoFont& operator=(const CAutoFont&) = delete;

  // Recreates the font with this weight; returns the previous weight.
  int SetWeight(int weight);
  // Weight 700 or 400; returns whether the previous weight was at least 500.
  bool SetBold(bool bold);

  win::HFONT GetSafeHandle() const { return font_; }
  operator win::HFONT() const { return font_; }
  const win::LOGFONT& GetLogFont() const { return lf_; }

 private:
  void Recreate();

  win::LOGFONT lf_{};
  win::HFONT font_ = nullptr;
};
