// Face lookup by font file name through fontconfig.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/sys/font_lookup.h"

namespace fs = std::filesystem;
using lorvane::sys::FindFontFaceByFile;
using lorvane::sys::FindFontFaceByFileIn;

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A private font folder holding one known font under a name of the test's choosing.
class FontDir : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kDejaVu))
      GTEST_SKIP() << "DejaVuSans.ttf is not installed";
    dir_ = fs::temp_directory_path() / ("lorvane-fonts-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The font is stored under another font's file name, so an answer of "DejaVu Sans" must come
    // from the font data and not from the name.
    fs::copy_file(kDejaVu, dir_ / "ARIAL.TTF", fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    // TearDown runs even after a skip in SetUp, when dir_ is still empty; with an error code,
    // remove_all reports a failure instead of throwing.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

TEST_F(FontDir, FileNameMatchesWithoutRegardToCase) {
  struct Case {
    const char* file;
    const char* face;
  };
  const Case cases[] = {
      {"ARIAL.TTF", "DejaVu Sans"},
      {"arial.ttf", "DejaVu Sans"},
      {"Arial.Ttf", "DejaVu Sans"},
      {"arial.ttf ", ""},  // the whole name must match
      {"rial.ttf", ""},
      {"ARIAL", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(c.face, FindFontFaceByFileIn(c.file, {dir_.string()}));
  }
}

TEST_F(FontDir, PathsAreNotFileNames) {
  // The path leads to a font that exists, so only the folder part can be the reason for finding
  // nothing.
  EXPECT_EQ("", FindFontFaceByFileIn((dir_ / "ARIAL.TTF").string(), {dir_.string()}));
}

TEST_F(FontDir, EmptyFolderFindsNothing) {
  // The parent folder holds ARIAL.TTF, so a search that strayed outside the given folder would
  // find it.
  const fs::path empty = dir_ / "empty";
  fs::create_directories(empty);
  EXPECT_EQ("", FindFontFaceByFileIn("ARIAL.TTF", {empty.string()}));
}

TEST(FontLookup, InstalledFontsAreFound) {
  if (!fs::exists(kDejaVu))
    GTEST_SKIP() << "DejaVuSans.ttf is not installed";
  // Searches the installed fonts instead of a given folder, again with the case changed.
  EXPECT_EQ("DejaVu Sans", FindFontFaceByFile("dejavusans.TTF"));
  EXPECT_EQ("", FindFontFaceByFile("no-such-font-file.ttf"));
}

}  // namespace
