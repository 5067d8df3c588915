/*
 * Exercises GetPrivateProfileIntA and WritePrivateProfileStringA on real INI files, and
 * executable_path on the running test. Each profile test gets a new scratch folder, puts starting
 * bytes in place with write where it needs them, calls the functions on path_, and then checks
 * integers through get or the whole file through read. Comparing whole files also proves that line
 * order, spelling and line ends elsewhere were left as expected.
 */
#include "platform/sys/private_profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/module_path.h"
#include "tests/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;

class PrivateProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = lorvane::test::make_scratch_dir("lorvane-profile");
    ASSERT_FALSE(dir_.empty());
    path_ = (dir_ / "test.ini").string();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  void write(const std::string& content) { lorvane::test::write_file(path_, content); }
  std::string read() { return lorvane::test::read_file(path_); }
  // No key in these tests stores 10, so a result of 10 means that the default was returned.
  unsigned get(const char* section, const char* key, int def = 10) {
    return GetPrivateProfileIntA(section, key, def, path_.c_str());
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(PrivateProfile, ReadsIntegersWithTheWindowsRules) {
  write(
      "top=5\n"  // before any section: belongs to none
      "[Numbers]\r\n"
      "plain=7\r\n"
      "  Spaced  =  12  \n"
      "signed=+3\n"
      "negative=-4\n"
      "trailing=42abc\n"
      "letters=abc\n"
      "empty=\n"
      "quoted=\"9\"\n"
      "; comment=1\n"
      "huge=99999999999\n"
      "[Other]\n"
      "plain=8\n");
  struct Case {
    const char* section;
    const char* key;
    unsigned value;
  };
  // A key that is present but not numeric gives 0, while an empty or missing one gives the
  // default. 99999999999 is clamped to the largest 32-bit value; wrapping round would have given
  // 1215752191. A negative number becomes 0 and does not wrap either.
  const std::vector<Case> cases = {
      {"Numbers", "plain", 7},          {"NUMBERS", "PLAIN", 7},  // case does not matter
      {"numbers", "spaced", 12},        {"Numbers", "signed", 3},
      {"Numbers", "negative", 0},       {"Numbers", "trailing", 42},
      {"Numbers", "letters", 0},        {"Numbers", "empty", 10},  // empty reads as missing
      {"Numbers", "quoted", 9},         {"Numbers", "; comment", 10},
      {"Numbers", "huge", 4294967295u}, {"Numbers", "missing", 10},
      {"Missing", "plain", 10},         {"Other", "plain", 8},
      {"Numbers", "top", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(c.value, get(c.section, c.key));
  }
}

TEST_F(PrivateProfile, MissingFileGivesTheDefault) {
  EXPECT_EQ(10u, get("A", "b"));
  // Here the folder is missing as well, and the default is 3 to show that the caller's value is
  // what comes back.
  EXPECT_EQ(3u, GetPrivateProfileIntA("A", "b", 3, (dir_ / "no" / "such.ini").c_str()));
}

TEST_F(PrivateProfile, WritingCreatesSectionsAndKeysWithCrlf) {
  ASSERT_NE(0, WritePrivateProfileStringA("One", "a", "1", path_.c_str()));
  ASSERT_NE(0, WritePrivateProfileStringA("Two", "b", "2", path_.c_str()));
  ASSERT_NE(0, WritePrivateProfileStringA("one", "c", "3", path_.c_str()));
  ASSERT_NE(0, WritePrivateProfileStringA("ONE", "A", "4", path_.c_str()));
  // Section and key matching ignores case. The section keeps its first spelling, One, while the
  // rewritten key takes the spelling of the last call, so a=1 becomes A=4 in its old place. The
  // new key c goes to the end of its section, ahead of [Two].
  EXPECT_EQ("[One]\r\nA=4\r\nc=3\r\n[Two]\r\nb=2\r\n", read());
}

TEST_F(PrivateProfile, WritingKeepsEverythingElseAndTurnsLfIntoCrlf) {
  write("; notes\n[Keep]\nx = 1\n\n[Target]\nk=old\nother=2\n\n[Tail]\ny=3");
  ASSERT_NE(0, WritePrivateProfileStringA("target", "K", "new", path_.c_str()));
  ASSERT_NE(0, WritePrivateProfileStringA("Target", "added", "5", path_.c_str()));
  // The added key lands after other=2 but before the blank line, so the gap ahead of [Tail] stays.
  // The spaces in "x = 1" are kept, and the last line, which had no line end, gains one.
  EXPECT_EQ(
      "; notes\r\n[Keep]\r\nx = 1\r\n\r\n[Target]\r\nK=new\r\nother=2\r\nadded=5\r\n\r\n"
      "[Tail]\r\ny=3\r\n",
      read());
  EXPECT_EQ(1u, get("Keep", "x"));
  EXPECT_EQ(3u, get("Tail", "y"));
}

TEST_F(PrivateProfile, NullValueDeletesTheKeyNullKeyTheSection) {
  write("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
  ASSERT_NE(0, WritePrivateProfileStringA("a", "X", nullptr, path_.c_str()));
  EXPECT_EQ("[A]\r\ny=2\r\n[B]\r\nz=3\r\n", read());
  ASSERT_NE(0, WritePrivateProfileStringA("B", nullptr, nullptr, path_.c_str()));
  EXPECT_EQ("[A]\r\ny=2\r\n", read());
}

TEST_F(PrivateProfile, LineEndsInsideNamesOrValuesAreRefused) {
  write("[A]\r\nx=1\r\n");
  // Written as it stands, this value would add a section and a key of its own. A return of 0 means
  // refused, and the final read shows that none of the three calls changed the file.
  EXPECT_EQ(0, WritePrivateProfileStringA("A", "x", "1\r\n[Evil]\r\ny=2", path_.c_str()));
  EXPECT_EQ(0, WritePrivateProfileStringA("A", "x\ny", "1", path_.c_str()));
  EXPECT_EQ(0, WritePrivateProfileStringA("A]\n[B", "x", "1", path_.c_str()));
  EXPECT_EQ("[A]\r\nx=1\r\n", read());
}

TEST_F(PrivateProfile, NamesThatCannotBeReadBackAreRefused) {
  write("[A]\r\nx=1\r\n");
  // Once in the file, these would read as key "a" with a longer value, as a comment, as a section
  // header, or as no name at all.
  for (const char* key : {"a=b", ";x", "[B]", "", "  "}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(0, WritePrivateProfileStringA("A", key, "1", path_.c_str()));
  }
  EXPECT_EQ(0, WritePrivateProfileStringA("A]x", "k", "1", path_.c_str()));
  EXPECT_EQ("[A]\r\nx=1\r\n", read());
}

TEST_F(PrivateProfile, WritingIntoAMissingFolderFails) {
  EXPECT_EQ(0, WritePrivateProfileStringA("A", "x", "1", (dir_ / "no" / "f.ini").c_str()));
}

TEST_F(PrivateProfile, WritingKeepsTheFileModeAndFollowsALink) {
  write("[A]\r\nx=1\r\n");
  ::chmod(path_.c_str(), 0640);
  const fs::path link = dir_ / "link.ini";
  fs::create_symlink(path_, link);
  // Writing a new file over the link's own name would turn the link into a plain file. The link
  // must survive, and the new value must show up in its target, which get reads through path_.
  ASSERT_NE(0, WritePrivateProfileStringA("A", "x", "2", link.c_str()));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(2u, get("A", "x"));
  struct stat st {};
  ASSERT_EQ(0, ::stat(path_.c_str(), &st));
  // The mask drops the file type bits and keeps the permissions. The folder must then hold exactly
  // two entries, test.ini and link.ini.
  EXPECT_EQ(0640u, st.st_mode & 07777);
  // No temporary files are left behind.
  EXPECT_EQ(2, std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
}

TEST(ExecutablePath, IsThisTestBinary) {
  const std::string path = lorvane::platform::executable_path();
  ASSERT_FALSE(path.empty());
  // This is the name of the test program in the build, so renaming that target means changing it
  // here too.
  EXPECT_EQ("platform_sys_test", fs::path(path).filename().string());
  EXPECT_TRUE(fs::path(path).is_absolute());
}

}  // namespace
