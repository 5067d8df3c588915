// The skin's pictures as the windows use them: the cells a window cuts from a picture are in
// it, every look of a control has the same size, icons carry alpha, keyed pictures use the key.
#include <gtest/gtest.h>

#include <initializer_list>

#include "res/skin/palette.h"
#include "res/skin/skin.h"
#include "ui/frame_geometry.h"
#include "ui/header_logic.h"
#include "ui/skin.h"
#include "ui/skin_ui/bmp_draw.h"

namespace {

using lorvane::res::skin_image;
using lorvane::res::SkinImage;
namespace skin = lorvane::ui::skin;

SkinImage Picture(int id) {
  const auto img = skin_image(id);
  EXPECT_TRUE(img.has_value()) << id;
  return img.value_or(SkinImage{});
}

// The scroll bars cut arrow, grip, track and thumb cells from one picture, one row per look
// (normal, pressed, hot and a fourth never shown); the header cuts its sort arrows whole.
TEST(SkinPictures, SlicedPicturesHoldTheCellsTheWindowsCut) {
  const SkinImage vertical = Picture(182);
  EXPECT_EQ(skin_ui::kVerticalCells.thumb + skin_ui::kCell, vertical.width);
  EXPECT_EQ(4 * skin_ui::kCell, vertical.height);
  const SkinImage horizontal = Picture(181);
  EXPECT_EQ(skin_ui::kHorizontalCells.thumb + skin_ui::kCell, horizontal.width);
  EXPECT_EQ(skin_ui::kHorizontalCells.grip + skin_ui::kGripThickness,
            skin_ui::kHorizontalCells.track);
  EXPECT_EQ(4 * skin_ui::kCell, horizontal.height);
  for (int id : {164, 165, 166, 167, 169, 170}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(lorvane::ui::kHeaderArrowWidth, Picture(id).width);
    EXPECT_EQ(lorvane::ui::kHeaderArrowHeight, Picture(id).height);
  }
  // The caption band is stretched over the frame's caption rectangle, one row more than the
  // caption (the line under it); the buttons and the icon sit on it unstretched.
  const win::RECT band = lorvane::ui::FrameCaptionPictureRect(600);
  EXPECT_EQ(band.bottom - band.top, Picture(skin::kCaptionBitmap).height);
  const lorvane::ui::FrameButtons buttons;
  for (const auto& b :
       {skin::kCloseButton, skin::kMaxButton, skin::kRestoreButton, skin::kMinButton}) {
    for (int id : {b.normal, b.hot, b.pressed, b.disabled}) {
      SCOPED_TRACE(id);
      EXPECT_EQ(buttons.close.width, Picture(id).width);
      EXPECT_EQ(buttons.close.height, Picture(id).height);
    }
  }
  const SkinImage icon = Picture(207);
  EXPECT_EQ(lorvane::ui::FrameOptions{}.small_icon_width, icon.width);
  EXPECT_EQ(icon.width, icon.height);
}

// A control keeps its size when its look changes: all looks of one picture family match, and
// the check and radio boxes fit the 20-pixel image list the box buttons draw them from.
TEST(SkinPictures, EveryLookOfAControlHasOneSize) {
  struct Family {
    const char* name;
    std::initializer_list<int> ids;
  };
  const Family families[] = {
      {"push-button faces",
       {skin::kPushNormal, skin::kPushPressed, skin::kPushHot, skin::kPushDisabled}},
      {"header pieces", {172, 173, 174, 175, 176, 177, 178, 179, 180}},
      {"check boxes",
       {skin::kCheckBitmaps[0], skin::kCheckBitmaps[1], skin::kCheckBitmaps[2],
        skin::kCheckBitmaps[3], skin::kCheckBitmaps[4], skin::kCheckBitmaps[5]}},
      {"radio buttons",
       {skin::kRadioBitmaps[0], skin::kRadioBitmaps[1], skin::kRadioBitmaps[2],
        skin::kRadioBitmaps[3]}},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    const SkinImage first = Picture(*f.ids.begin());
    for (int id : f.ids) {
      SCOPED_TRACE(id);
      EXPECT_EQ(first.width, Picture(id).width);
      EXPECT_EQ(first.height, Picture(id).height);
    }
  }
  EXPECT_EQ(20, Picture(skin::kCheckBitmaps[0]).width);
  EXPECT_EQ(20, Picture(skin::kRadioBitmaps[0]).width);
  EXPECT_EQ(Picture(175).height, Picture(164).height) << "the sort arrow is as high as the header";
}

// Icons (the program's and the two message icons) blend in with alpha; every other picture is
// an opaque bitmap. Numbers between the skin's pictures that no window asks for have none.
TEST(SkinPictures, IconsCarryAlphaAndBitmapsAreOpaque) {
  for (int id : lorvane::res::skin_ids()) {
    SCOPED_TRACE(id);
    const SkinImage img = Picture(id);
    const bool icon = id == 128 || id == 32513 || id == 32516;
    EXPECT_EQ(icon ? 32 : 24, img.bits);
    ASSERT_EQ(static_cast<std::size_t>(img.width * img.height), img.argb.size());
    if (!icon) {
      for (std::uint32_t p : img.argb)
        ASSERT_EQ(0xFF000000u, p & 0xFF000000u) << "an opaque bitmap";
    }
  }
  const SkinImage app = Picture(128);
  EXPECT_EQ(0u, app.At(0, 0) >> 24) << "the icon's rounded corner is clear";
  EXPECT_EQ(0xFFu, app.At(16, 16) >> 24);
  EXPECT_FALSE(skin_image(134).has_value());
  EXPECT_FALSE(skin_image(168).has_value());
}

// The faces and the sort arrows are drawn with the key colour where the window behind shows.
TEST(SkinPictures, FaceCornersAndArrowBackgroundsUseTheKeyColour) {
  const std::uint32_t key = 0xFF000000u | ((lorvane::palette::kTransparentKey & 0xFF) << 16) |
                            (lorvane::palette::kTransparentKey & 0xFF00) |
                            ((lorvane::palette::kTransparentKey >> 16) & 0xFF);
  for (int id : {skin::kPushNormal, skin::kPushPressed, skin::kPushHot, skin::kPushDisabled}) {
    SCOPED_TRACE(id);
    const SkinImage img = Picture(id);
    EXPECT_EQ(key, img.At(0, 0));
    EXPECT_EQ(key, img.At(img.width - 1, img.height - 1));
    EXPECT_NE(key, img.At(img.width / 2, img.height / 2));
  }
  for (int id : {164, 165, 166, 167, 169, 170}) {
    SCOPED_TRACE(id);
    const SkinImage img = Picture(id);
    EXPECT_EQ(key, img.At(0, 0));
    EXPECT_NE(key, img.At(5, 9)) << "the arrow itself is drawn";
  }
}

}  // namespace
