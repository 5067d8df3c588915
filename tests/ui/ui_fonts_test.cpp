// The two font descriptions every skinned window creates its fonts from.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/ui/gdi.h"
#include "win/constants.h"
#include "tests/support/window/ui_test_support.h"
#include "ui/auto_font.h"
#include "ui/fonts.h"

namespace {

using namespace lorvane::ui;
using win::LOGFONT;

// The face is the registered name without leading blanks, cut at the next blank, so "DejaVu Sans"
// gives "DejaVu". It is also cut to 31 characters, which with the terminating null fill the 32 of
// lfFaceName. A name that is empty or all blanks selects the fallback face and the smaller
// heights, 12 and 13 instead of 15 and 16.
TEST(FontDescriptions, FaceAndHeightsFromTheRegisteredName) {
  struct Case {
    const char* registered;
    const char* face;
    int dialog_height;
    int caption_height;
  };
  const Case cases[] = {
      {"Arial (TrueType)", "Arial", 15, 16},
      {"  Arial (TrueType)  ", "Arial", 15, 16},
      {"Arial", "Arial", 15, 16},  // no blank: the whole name
      {"DejaVu Sans", "DejaVu", 15, 16},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij (TrueType)", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde", 15,
       16},
      {"", "Fallback Face", 12, 13},
      {"   ", "Fallback Face", 12, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.registered);
    LOGFONT caption{}, dialog{};
    FillFontDescriptions(c.registered, "Fallback Face", &caption, &dialog);
    EXPECT_STREQ(c.face, caption.lfFaceName);
    EXPECT_STREQ(c.face, dialog.lfFaceName);
    EXPECT_EQ(c.dialog_height, dialog.lfHeight);
    EXPECT_EQ(c.caption_height, caption.lfHeight);
    EXPECT_EQ(700, caption.lfWeight);
    EXPECT_EQ(400, dialog.lfWeight);
    for (const LOGFONT* lf : {&caption, &dialog}) {
      EXPECT_EQ(0, lf->lfWidth);
      EXPECT_EQ(0, lf->lfItalic);
      EXPECT_EQ(1, lf->lfCharSet);
      EXPECT_EQ(2, lf->lfQuality);
      EXPECT_EQ(0x12, lf->lfPitchAndFamily);
    }
  }
}

TEST(FontDescriptions, PreparedFromThisSystem) {
  lorvane::test::ProcessEvents();  // the application object exists
  PrepareFonts();
  const std::string registered = FindFontFaceByFile("ARIAL.TTF");
  LOGFONT gui{};
  win::GetObject(win::GetStockFont(win::DEFAULT_GUI_FONT), &gui);
  // Either branch can be the right one, depending on whether the system has the font file. Without
  // it, the face comes from the stock GUI font.
  if (registered.empty()) {
    EXPECT_STREQ(gui.lfFaceName, DialogFontDescription().lfFaceName);
    EXPECT_EQ(12, DialogFontDescription().lfHeight);
    EXPECT_EQ(13, CaptionFontDescription().lfHeight);
  } else {
    EXPECT_EQ(15, DialogFontDescription().lfHeight);
    EXPECT_EQ(16, CaptionFontDescription().lfHeight);
  }
  EXPECT_GT(ScreenDpiX(), 0);
  EXPECT_GT(ScreenDpiY(), 0);
}

// The setters return the old state, so the order of the calls matters. The weight goes 400, 700,
// 400, 600, 700. The last SetBold returns true although the weight was 600, so bold is not limited
// to exactly 700.
TEST(AutoFont, BoldSwitchReportsThePreviousWeight) {
  lorvane::test::ProcessEvents();
  CAutoFont font;
  EXPECT_EQ(400, font.GetLogFont().lfWeight);
  EXPECT_STREQ(DialogFontDescription().lfFaceName, font.GetLogFont().lfFaceName);
  EXPECT_FALSE(font.SetBold(true));
  EXPECT_EQ(700, font.GetLogFont().lfWeight);
  EXPECT_TRUE(font.SetBold(false));
  EXPECT_EQ(400, font.SetWeight(600));
  EXPECT_TRUE(font.SetBold(true));
  ASSERT_NE(nullptr, font.GetSafeHandle());
}

}  // namespace
