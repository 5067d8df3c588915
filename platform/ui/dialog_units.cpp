#include "platform/ui/dialog_units.h"

#include "platform/ui/geometry.h"

namespace win {

DialogBaseUnits BaseUnitsFromMetrics(int alphabet_width, int text_height) {
  // Average of 52 letters, rounded to the nearest pixel.
  return DialogBaseUnits{(alphabet_width / 26 + 1) / 2, text_height};
}

RECT DialogUnitsToPixels(const RECT& dlu, DialogBaseUnits base) {
  return RECT{MulDiv(dlu.left, base.cx, 4), MulDiv(dlu.top, base.cy, 8),
              MulDiv(dlu.right, base.cx, 4), MulDiv(dlu.bottom, base.cy, 8)};
}

}  // namespace win
