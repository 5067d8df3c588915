// Dialog units: template coordinates are measured in quarters of the dialog font's average
// character width and eighths of its height.
#pragma once

#include "win/types.h"

namespace win {

struct DialogBaseUnits {
  int cx = 6;
  int cy = 13;
};

// Base units from the width of "A".."Z""a".."z" set in the dialog font and its line height.
DialogBaseUnits BaseUnitsFromMetrics(int alphabet_width, int text_height);

RECT DialogUnitsToPixels(const RECT& dlu, DialogBaseUnits base);

}  // namespace win
