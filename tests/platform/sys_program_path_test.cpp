/*
 * Checks how find_program picks a program from a colon-separated list of folders, and how path_or
 * reads PATH with a fallback. The lookup tests hand over their list as an argument and use two
 * scratch folders with the same file names but different modes, so the returned path tells which
 * folder won. The working folder and PATH belong to the whole process, so the tests that change
 * them put them back.
 */
#include "platform/sys/program_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;
using lorvane::platform::find_program;
using lorvane::platform::path_or;

// Two folders: `a` holds a runnable "tool" and a "plain" file nobody may run;
// `b` holds another runnable "tool" and a runnable "plain".
class ProgramPath : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = lorvane::test::make_scratch_dir("lorvane-program-path");
    ASSERT_FALSE(dir_.empty());
    a_ = (dir_ / "a").string();
    b_ = (dir_ / "b").string();
    fs::create_directory(a_);
    fs::create_directory(b_);
    make_file(a_ + "/tool", 0755);
    make_file(a_ + "/plain", 0644);
    make_file(b_ + "/tool", 0755);
    make_file(b_ + "/plain", 0755);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  static void make_file(const std::string& path, mode_t mode) {
    // The files are never run; only their mode matters. It is set by chmod afterwards, so the
    // umask has no say in it.
    lorvane::test::write_file(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), mode);
  }

  fs::path dir_;
  std::string a_;
  std::string b_;
};

TEST_F(ProgramPath, FindsTheFirstRunnableInAbsoluteDirs) {
  struct Case {
    const char* what;
    std::string name;
    std::string dirs;
    std::string expected;
  };
  const Case cases[] = {
      {"first dir wins", "tool", a_ + ":" + b_, a_ + "/tool"},
      {"order of dirs", "tool", b_ + ":" + a_, b_ + "/tool"},
      {"missing program", "absent", a_ + ":" + b_, ""},
      {"no dirs", "tool", "", ""},
      {"empty entries skipped", "tool", "::" + b_ + ":", b_ + "/tool"},
      {"non-executable file skipped", "plain", a_ + ":" + b_, b_ + "/plain"},
      {"non-executable file only", "plain", a_, ""},
      {"relative dir skipped", "tool", "a:" + b_, b_ + "/tool"},
      {"trailing entry", "tool", "/nonexistent:" + a_, a_ + "/tool"},
  };
  // A relative entry would resolve against the working folder: make it resolvable.
  const fs::path before = fs::current_path();
  // From here "a" leads to a folder with a runnable tool, so getting b's tool for "a:" + b_ proves
  // that the relative entry was skipped.
  fs::current_path(dir_);
  // EXPECT lets the loop go on after a mismatch, so the working folder is still restored below.
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, find_program(c.name, c.dirs)) << c.what;
  fs::current_path(before);
}

TEST(ProgramPathEnv, PathOrFallsBackOnlyWhenUnsetOrEmpty) {
  const char* saved = ::getenv("PATH");
  // The value is copied because the pointer from getenv may no longer be good once setenv or
  // unsetenv has run.
  const std::optional<std::string> keep = saved ? std::optional<std::string>(saved) : std::nullopt;

  ::setenv("PATH", "/x:/y", 1);
  EXPECT_EQ("/x:/y", path_or("/fallback"));
  ::setenv("PATH", "", 1);
  EXPECT_EQ("/fallback", path_or("/fallback"));
  ::unsetenv("PATH");
  EXPECT_EQ("/fallback", path_or("/fallback"));

  // If PATH was unset at the start, nothing needs doing, as the last step above left it unset.
  if (keep)
    ::setenv("PATH", keep->c_str(), 1);
}

}  // namespace
