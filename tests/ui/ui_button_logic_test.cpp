// Push-button looks, check/radio images and the narrow disabled edit, without a screen.
#include <gtest/gtest.h>

#include "win/constants.h"
#include "ui/button_logic.h"

namespace {

using namespace lorvane::ui;
using namespace win;

// Each row feeds one combination to SelectTextButtonLook. With focus and selection both set, face
// 2 is expected while the pointer is inside and hovering, face 3 once it has left but hover is
// still on, and face 1 when neither holds.
TEST(TextButtonLook, FirstMatchingRowDecides) {
  struct Case {
    const char* what;
    UINT state;
    // Kept apart from hover because the two can disagree: inside alone still gives the resting
    // face 1.
    bool inside;
    bool hover;
    int face;
    bool focus_rect;
    COLORREF text;
    int shift;
  };
  constexpr COLORREF kRest = RGB(216, 216, 216), kHot = RGB(255, 255, 255),
                     kGrey = RGB(104, 104, 104);
  constexpr UINT F = ODS_FOCUS, S = ODS_SELECTED, D = ODS_DISABLED;
  const Case cases[] = {
      {"disabled wins over everything", D | F | S, true, true, 4, false, kGrey, 0},
      {"at rest", 0, false, false, 1, false, kRest, 0},
      {"focused, hovered, inside, pressed", F | S, true, true, 2, true, kHot, 1},
      {"focused and hovered", F, true, true, 3, true, kHot, 0},
      {"focused, hovered, pointer left", F | S, false, true, 3, true, kHot, 0},
      {"hovered without focus", 0, true, true, 3, false, kHot, 0},
      {"inside before the hover message", 0, true, false, 1, false, kRest, 0},
      {"focused at rest", F, false, false, 1, true, kRest, 0},
      {"pressed by keyboard, no hover", F | S, false, false, 1, true, kRest, 0},
  };
  for (const auto& c : cases) {
    // Names the table row in a failure message, since all rows share the same expectations.
    SCOPED_TRACE(c.what);
    const TextButtonLook look = SelectTextButtonLook(c.state, c.inside, c.hover);
    EXPECT_EQ(c.face, look.face);
    EXPECT_EQ(c.focus_rect, look.focus_rect);
    EXPECT_EQ(c.text, look.text);
    EXPECT_EQ(c.shift, look.text_shift);
  }
}

TEST(BoxImages, CheckAndRadio) {
  // The arguments are indeterminate, checked, enabled. Disabling adds 2 to the index, so checked
  // goes from 0 to 2 and unchecked from 1 to 3.
  EXPECT_EQ(0, CheckBoxImage(false, true, true));
  EXPECT_EQ(1, CheckBoxImage(false, false, true));
  EXPECT_EQ(2, CheckBoxImage(false, true, false));
  EXPECT_EQ(3, CheckBoxImage(false, false, false));
  EXPECT_EQ(4, CheckBoxImage(true, true, true));  // indeterminate wins over checked
  EXPECT_EQ(5, CheckBoxImage(true, false, false));
  EXPECT_EQ(0, RadioButtonImage(true, true));
  EXPECT_EQ(1, RadioButtonImage(false, true));
  EXPECT_EQ(2, RadioButtonImage(true, false));
  EXPECT_EQ(3, RadioButtonImage(false, false));
}

TEST(DisabledEdit, RightAlignedTextIsCutAtSixPixelsPerCharacter) {
  // 60 / 6 = 10 characters fit, so a text of 15 is cut to 10.
  EXPECT_EQ(10u, DisabledEditVisibleChars(60, 15));
  EXPECT_EQ(10u, DisabledEditVisibleChars(60, 11));
  EXPECT_EQ(10u, DisabledEditVisibleChars(60, 10));
  // A text shorter than the room keeps its own length.
  EXPECT_EQ(7u, DisabledEditVisibleChars(60, 7));
  // A partly fitting character is dropped: 59 / 6 gives 9.
  EXPECT_EQ(9u, DisabledEditVisibleChars(59, 15));
  EXPECT_EQ(0u, DisabledEditVisibleChars(0, 3));
}

}  // namespace
