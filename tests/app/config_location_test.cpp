/*
 * Checks where config.ini belongs and that its folder is made when needed. ChooseConfigPath and
 * ConfigFolderToCreate are tried on made-up places, without touching the disk here, then
 * ConfigFilePath on this very process, and PrepareConfigPath in a scratch folder, followed by a
 * save and a load of the columns.
 */
#include "app/config_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/column_config.h"
#include "tests/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;
using lorvane::app::ChooseConfigPath;
using lorvane::app::ConfigPlace;

// The flag set to true puts the file beside the executable. Otherwise an absolute XDG folder wins,
// then .config under the home folder, then the executable's folder, and with nothing known a bare
// file name.
TEST(ConfigLocation, ChoosesByTheExecutablesFolderAndTheEnvironment) {
  struct Case {
    ConfigPlace place;
    const char* expected;
  } cases[] = {
      {{"/home/u/src/build/app/lorvane", true, "", "/home/u"},
       "/home/u/src/build/app/config.ini"},
      {{"/usr/bin/lorvane", false, "", "/home/u"}, "/home/u/.config/lorvane/config.ini"},
      {{"/usr/bin/lorvane", false, "/xdg/", "/home/u"}, "/xdg/lorvane/config.ini"},
      {{"/usr/bin/lorvane", false, "relative/cfg", "/home/u"},
       "/home/u/.config/lorvane/config.ini"},  // relative XDG values are ignored
      {{"/usr/bin/lorvane", false, "", ""}, "/usr/bin/config.ini"},
      {{"", false, "/xdg", ""}, "/xdg/lorvane/config.ini"},
      {{"", false, "", ""}, "config.ini"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, ChooseConfigPath(c.place)) << c.place.executable_path << " "
                                                     << c.place.xdg_config_home;
  }
}

TEST(ConfigLocation, TheUserFolderIsMadeOnlyWhenItIsTheOneChosen) {
  EXPECT_EQ("", lorvane::app::ConfigFolderToCreate({"/b/lorvane", true, "/x", "/h"}));
  EXPECT_EQ("/x/lorvane/", lorvane::app::ConfigFolderToCreate({"/b/lorvane", false, "/x", "/h"}));
}

// This test binary's own folder is writable, so its file stays beside it.
TEST(ConfigLocation, ThisProcessKeepsItsFileBesideTheExecutable) {
  const std::string path = lorvane::app::ConfigFilePath();
  EXPECT_EQ(fs::read_symlink("/proc/self/exe").parent_path() / "config.ini", fs::path(path));
  EXPECT_EQ(path, CIniController().GetPath());
}

TEST(ConfigLocation, AnInstalledProgramMakesItsFolderPrivatelyAndKeepsItsColumnsThere) {
  const fs::path dir = lorvane::test::make_scratch_dir("lorvane-config");
  ASSERT_FALSE(dir.empty());
  // The home folder does not exist, so success depends on the XDG value. "cfg" is missing too, so
  // both levels have to be created.
  const ConfigPlace place{"/usr/bin/lorvane", false, (dir / "cfg").string(), "/nonexistent"};
  const std::string path = lorvane::app::PrepareConfigPath(place);
  EXPECT_EQ(dir / "cfg" / "lorvane" / "config.ini", fs::path(path));
  struct stat st {};
  ASSERT_EQ(0, ::stat((dir / "cfg" / "lorvane").c_str(), &st));
  // The mask drops the file type bits; what remains must be access for the owner alone.
  EXPECT_EQ(0700u, st.st_mode & 0777u);
  EXPECT_EQ(path, lorvane::app::PrepareConfigPath(place)) << "an existing folder is fine";

  CIniController controller(path);
  EXPECT_TRUE(controller.Save(DefaultColumnRecords()));
  ColumnRecords loaded = DefaultColumnRecords();
  EXPECT_EQ(COLUMNS_LOADED, controller.Load(loaded));
  fs::remove_all(dir);
}

}  // namespace
