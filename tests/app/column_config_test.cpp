/*
 * Checks how column records survive a trip through an ini file and how hiding, showing and
 * dragging rearrange them. The ColumnFile tests load and save through a CIniController on a
 * config.ini in a scratch folder, and LoadColumnRecords adds the fallback to the defaults on top
 * of the plain Load. The ColumnRecords tests work in memory, on an array whose first `shown`
 * positions hold the visible columns while `order` holds each one's place on screen. A last test
 * looks at where the file is expected to be.
 */
#include "app/column_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;

// In default order, so an index here is also the default `order` of that column. The vectors
// passed to ini() and the shown_flags of a load follow the same order.
const std::vector<std::string> kTitles = {
    "Device address(IPv4)", "MAC address", "DHCP/Fixed IP(IPv4)", "HTTP Port No.", "Model",
    "Serial No.",           "Version No.", "IP address of NIC"};

// Compared byte for byte with what the program writes, so the CRLF endings and the order of
// sections and keys matter. Only the last column starts hidden.
const char kDefaultFile[] =
    "[ColumnTextOrder]\r\n"
    "Device address(IPv4)=0\r\n"
    "MAC address=1\r\n"
    "DHCP/Fixed IP(IPv4)=2\r\n"
    "HTTP Port No.=3\r\n"
    "Model=4\r\n"
    "Serial No.=5\r\n"
    "Version No.=6\r\n"
    "IP address of NIC=7\r\n"
    "[ColumnTextVisible]\r\n"
    "Device address(IPv4)=1\r\n"
    "MAC address=1\r\n"
    "DHCP/Fixed IP(IPv4)=1\r\n"
    "HTTP Port No.=1\r\n"
    "Model=1\r\n"
    "Serial No.=1\r\n"
    "Version No.=1\r\n"
    "IP address of NIC=0\r\n";

// An ini file from orders and visibility flags given in title order.
std::string ini(const std::vector<int>& orders, const std::vector<int>& visible) {
  // Both vectors need an entry for each of the eight titles. Lines end in a bare LF, so the tests
  // using this also show that Load does not depend on CRLF.
  std::ostringstream out;
  out << "[ColumnTextOrder]\n";
  for (std::size_t i = 0; i < kTitles.size(); ++i)
    out << kTitles[i] << "=" << orders[i] << "\n";
  out << "[ColumnTextVisible]\n";
  for (std::size_t i = 0; i < kTitles.size(); ++i)
    out << kTitles[i] << "=" << visible[i] << "\n";
  return out.str();
}

// Reads the titles by position in the array, not by `order`; count must not exceed the number of
// records.
std::vector<std::string> titles_of(const ColumnRecords& r, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i)
    out.push_back(r[static_cast<std::size_t>(i)].title);
  return out;
}

// Gives each test its own folder and a path to a config.ini that does not exist until the test
// writes it or a controller saves it.
class ColumnFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = lorvane::test::make_scratch_dir("lorvane-columns");
    ASSERT_FALSE(dir_.empty());
    path_ = dir_ / "config.ini";
  }
  void TearDown() override {
    // With an error_code the filesystem calls report failure without throwing, so a failed cleanup
    // does not fail the test. The owner's rights on the folder are restored first because removing
    // its entries needs them.
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, ignored);
    fs::remove_all(dir_, ignored);
  }
  void write(const std::string& content) { lorvane::test::write_file(path_, content); }
  std::string read() { return lorvane::test::read_file(path_); }

  fs::path dir_, path_;
};

TEST_F(ColumnFile, NoFileGivesTheDefaultsAndWritesThemSilently) {
  CIniController controller(path_.string());
  const LoadedColumns loaded = LoadColumnRecords(controller);
  // A missing file is not an error for the user: the message stays 0, unlike the bad files of the
  // next test.
  EXPECT_EQ(0, loaded.message);
  EXPECT_EQ(7, loaded.shown);
  EXPECT_EQ(std::vector<std::string>(kTitles.begin(), kTitles.begin() + 7),
            titles_of(loaded.records, 7));
  EXPECT_EQ(0, loaded.records[7].visible);
  EXPECT_EQ(142, loaded.records[0].width);
  EXPECT_EQ(110, loaded.records[7].width);
  EXPECT_FALSE(loaded.shown_flags[7]);
  EXPECT_EQ(std::string(kDefaultFile), read());
}

// Load alone tells unusable content (1) from content it could read (2). The last case reads well
// and still ends in the defaults, because LoadColumnRecords also wants the hidden columns to come
// after all the shown ones.
TEST_F(ColumnFile, BadFilesGiveResultOneTheMessageAndTheDefaults) {
  struct Case {
    const char* what;
    std::string content;
    int load_result;
  };
  const std::vector<int> all_orders = {0, 1, 2, 3, 4, 5, 6, 7};
  const std::vector<Case> cases = {
      {"visible 2", ini(all_orders, {1, 1, 1, 1, 2, 1, 1, 0}), 1},
      {"order 8", ini({0, 1, 2, 3, 4, 5, 6, 8}, {1, 1, 1, 1, 1, 1, 1, 0}), 1},
      {"duplicate order", ini({0, 1, 2, 3, 4, 5, 6, 6}, {1, 1, 1, 1, 1, 1, 1, 0}), 1},
      {"missing key", "[ColumnTextOrder]\nModel=4\n[ColumnTextVisible]\nModel=1\n", 1},
      // Loaded, but a shown column (order 5) follows a hidden one (order 3).
      {"shown after hidden", ini(all_orders, {1, 1, 1, 0, 1, 1, 0, 0}), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write(c.content);
    CIniController controller(path_.string());
    ColumnRecords records = DefaultColumnRecords();
    // Load has to be tried before LoadColumnRecords, which replaces the bad file with the defaults
    // and would leave nothing bad to read.
    EXPECT_EQ(c.load_result, controller.Load(records));

    const LoadedColumns loaded = LoadColumnRecords(controller);
    EXPECT_EQ(5040, loaded.message);
    EXPECT_EQ(7, loaded.shown);
    EXPECT_EQ(std::vector<std::string>(kTitles.begin(), kTitles.begin() + 7),
              titles_of(loaded.records, 7));
    // The defaults were written back over the bad values.
    ColumnRecords reread = DefaultColumnRecords();
    ASSERT_EQ(2, controller.Load(reread));
    const ColumnRecords defaults = DefaultColumnRecords();
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(defaults[i].order, reread[i].order) << kTitles[i];
      EXPECT_EQ(defaults[i].visible, reread[i].visible) << kTitles[i];
    }
  }
}

TEST_F(ColumnFile, EmptyValueCountsAsMissing) {
  std::string content = ini({0, 1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 1, 0});
  // The order section comes first and holds the only "Model=4"; 7 is the length of that text, so
  // just the digit disappears and the key stays with an empty value.
  content.replace(content.find("Model=4"), 7, "Model=");
  write(content);
  CIniController controller(path_.string());
  ColumnRecords records = DefaultColumnRecords();
  EXPECT_EQ(1, controller.Load(records));
}

TEST_F(ColumnFile, APermutationWithAllShownGivesEightColumnsInThatOrder) {
  write(ini({7, 6, 5, 4, 3, 2, 1, 0}, {1, 1, 1, 1, 1, 1, 1, 1}));
  CIniController controller(path_.string());
  const LoadedColumns loaded = LoadColumnRecords(controller);
  EXPECT_EQ(0, loaded.message);
  EXPECT_EQ(8, loaded.shown);
  // After the load the records stand in screen order. The last title had order 0 and is now at
  // position 0, so each position equals its `order`.
  EXPECT_EQ(std::vector<std::string>(kTitles.rbegin(), kTitles.rend()),
            titles_of(loaded.records, 8));
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(k, loaded.records[static_cast<std::size_t>(k)].order);
  EXPECT_EQ(110, loaded.records[0].width) << "widths follow the title";
}

// Uses Load rather than LoadColumnRecords, which would turn this mix down: order 0 belongs to the
// hidden "MAC address" while order 1 is shown. Load leaves the records in title order, so index i
// means the same column on both sides.
TEST_F(ColumnFile, WhatSaveWritesReadsBackEqual) {
  CIniController controller(path_.string());
  ColumnRecords saved = DefaultColumnRecords();
  const std::vector<int> orders = {3, 0, 5, 1, 7, 2, 6, 4};
  const std::vector<int> visible = {1, 0, 1, 1, 0, 1, 0, 1};
  for (std::size_t i = 0; i < 8; ++i) {
    saved[i].order = orders[i];
    saved[i].visible = static_cast<unsigned char>(visible[i]);
  }
  ASSERT_TRUE(controller.Save(saved));
  ColumnRecords loaded = DefaultColumnRecords();
  ASSERT_EQ(2, controller.Load(loaded));
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(kTitles[i]);
    EXPECT_EQ(saved[i].order, loaded[i].order);
    EXPECT_EQ(saved[i].visible, loaded[i].visible);
  }
}

// Section and key names match in any case. "MODEL=0" is rewritten in its own place as "Model=4",
// the unknown "Extra" stays, and the missing keys follow it, ahead of the blank line that ends the
// section.
TEST_F(ColumnFile, ASaveKeepsOtherSectionsKeysAndComments) {
  write(
      "; written by hand\r\n"
      "[Window]\r\n"
      "Left=170\r\n"
      "\r\n"
      "[columntextorder]\r\n"
      "MODEL=0\r\n"
      "Extra=x\r\n"
      "\r\n"
      "[Other]\r\n"
      "Key=Value\r\n");
  CIniController controller(path_.string());
  ASSERT_TRUE(controller.Save(DefaultColumnRecords()));
  const std::string after = read();
  // Position 0 means the file still begins with exactly this text, so nothing was put in front of
  // it or reordered within it.
  EXPECT_EQ(0u, after.find("; written by hand\r\n[Window]\r\nLeft=170\r\n\r\n[columntextorder]\r\n"
                           "Model=4\r\n"
                           "Extra=x\r\n"
                           "Device address(IPv4)=0\r\n"))
      << after;
  EXPECT_NE(std::string::npos, after.find("\r\n\r\n[Other]\r\nKey=Value\r\n"));
  EXPECT_EQ(std::string::npos, after.find("MODEL=0")) << "the key was replaced, not duplicated";
  EXPECT_EQ(std::string::npos, after.find("[ColumnTextOrder]")) << "one section, any case";

  ColumnRecords loaded = DefaultColumnRecords();
  // The file had no visibility section at all; a result of 2 shows that the save added one.
  EXPECT_EQ(2, controller.Load(loaded));
}

TEST_F(ColumnFile, AccessDeniedGivesResultOne) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to switch to another user";
  write(kDefaultFile);
  fs::permissions(path_, fs::perms::none);
  // Other users may pass through the folder but not write in it, so the child can neither open the
  // file nor put a new one in its place.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  // Root reads any file, so the check runs as an unprivileged user in a child.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group is changed first: once setuid has given up root, setgid would be refused. Exit
    // code 100 cannot be mistaken for a result, since Load's 1 or 2 gives codes from 10 to 21.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0)
      ::_exit(100);
    CIniController controller(path_.string());
    ColumnRecords records = DefaultColumnRecords();
    const int load = controller.Load(records);
    const bool saved = controller.Save(records);
    ::_exit(load * 10 + (saved ? 1 : 0));
  }
  // The child leaves through _exit, so it runs neither the fixture's TearDown nor the rest of the
  // tests. The parent waits for it before it touches the file again.
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(10, WEXITSTATUS(status)) << "Load 1, and Save fails";
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(std::string(kDefaultFile), read()) << "the unreadable file was not overwritten";
}

TEST_F(ColumnFile, HiddenColumnStaysHiddenAfterARestart) {
  CIniController controller(path_.string());
  LoadedColumns list = LoadColumnRecords(controller);
  // The return value is the position the column had; list.shown drops from 7 to 6 through the
  // reference.
  EXPECT_EQ(3, HideColumnRecord(list.records, list.shown, "HTTP Port No."));
  ASSERT_TRUE(controller.Save(list.records));

  const LoadedColumns again = LoadColumnRecords(controller);
  EXPECT_EQ(0, again.message);
  EXPECT_EQ(6, again.shown);
  EXPECT_EQ((std::vector<std::string>{"Device address(IPv4)", "MAC address", "DHCP/Fixed IP(IPv4)",
                                      "Model", "Serial No.", "Version No."}),
            titles_of(again.records, 6));
  // The flags go by title, not by position: index 3 is the hidden "HTTP Port No.", although
  // records[3] now holds the visible "Model".
  EXPECT_FALSE(again.shown_flags[3]);
}

// Entry k of the array names the position shown at place k. Here position 4 gets order 0,
// positions 0 to 3 get orders 1 to 4, and positions 5 and 6 keep theirs; the next load sorts by
// these orders.
TEST_F(ColumnFile, ModelDraggedFirstStaysFirstAfterARestart) {
  CIniController controller(path_.string());
  LoadedColumns list = LoadColumnRecords(controller);
  // The header now shows column 4 (Model) first, then the others.
  UpdateColumnOrders(list.records, list.shown, {4, 0, 1, 2, 3, 5, 6});
  ASSERT_TRUE(controller.Save(list.records));

  const LoadedColumns again = LoadColumnRecords(controller);
  EXPECT_EQ(0, again.message);
  EXPECT_EQ((std::vector<std::string>{"Model", "Device address(IPv4)", "MAC address",
                                      "DHCP/Fixed IP(IPv4)", "HTTP Port No.", "Serial No.",
                                      "Version No."}),
            titles_of(again.records, 7));
}

// Hiding moves a record to the end of the array and the later ones up by one. "Serial No."
// therefore returns 4 and not 5: hiding "MAC address" had already moved it up.
TEST(ColumnRecords, ShowMovesTheRecordToTheFirstHiddenPosition) {
  ColumnRecords r = DefaultColumnRecords();
  int shown = 7;
  ASSERT_EQ(1, HideColumnRecord(r, shown, "MAC address"));
  ASSERT_EQ(4, HideColumnRecord(r, shown, "Serial No."));
  EXPECT_EQ(5, shown);
  // Positions 5-7 now: NIC (hidden from the start), MAC, Serial; orders 5, 6, 7.
  EXPECT_EQ("IP address of NIC", r[5].title);
  EXPECT_EQ("MAC address", r[6].title);
  EXPECT_EQ("Serial No.", r[7].title);
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(k, r[static_cast<std::size_t>(k)].order) << k;

  // The record trades places with the one at the first hidden position, 5. "IP address of NIC"
  // lands at 7, where "Serial No." was, and not at 6 as an insertion would leave it. Title, width
  // and visibility travel with the record; `order` does not.
  ASSERT_TRUE(ShowColumnRecord(r, shown, "Serial No."));
  EXPECT_EQ(6, shown);
  EXPECT_EQ("Serial No.", r[5].title);
  EXPECT_EQ(1, r[5].visible);
  EXPECT_EQ(66, r[5].width);
  EXPECT_EQ(5, r[5].order) << "orders stay with the positions";
  EXPECT_EQ("IP address of NIC", r[7].title);
  EXPECT_EQ(110, r[7].width);
  EXPECT_EQ(0, r[7].visible);
}

// Reversed, position k has order 6 - k, so the hidden column had 4. The orders above it, 6 and 5,
// drop by one to 5 and 4; those below stay, and the six shown columns again use 0 to 5 without a
// gap. The hidden record takes order 7.
TEST(ColumnRecords, HideClosesTheOrderGap) {
  ColumnRecords r = DefaultColumnRecords();
  int shown = 7;
  UpdateColumnOrders(r, shown, {6, 5, 4, 3, 2, 1, 0});              // reversed on screen
  ASSERT_EQ(2, HideColumnRecord(r, shown, "DHCP/Fixed IP(IPv4)"));  // had order 4
  EXPECT_EQ(6, shown);
  std::vector<int> orders;
  for (int k = 0; k < shown; ++k)
    orders.push_back(r[static_cast<std::size_t>(k)].order);
  EXPECT_EQ((std::vector<int>{5, 4, 3, 2, 1, 0}), orders);
  EXPECT_EQ("DHCP/Fixed IP(IPv4)", r[7].title);
  EXPECT_EQ(7, r[7].order);
  EXPECT_EQ(0, r[7].visible);
}

// A hidden column and an unknown title both give -1, and a refused call leaves `shown` alone. A
// second show must be refused when all eight are visible, as there is no hidden position left to
// move to.
TEST(ColumnRecords, RepeatedShowOrHideChangesNothing) {
  ColumnRecords r = DefaultColumnRecords();
  int shown = 7;
  EXPECT_FALSE(ShowColumnRecord(r, shown, "Model")) << "already shown";
  EXPECT_EQ(-1, HideColumnRecord(r, shown, "IP address of NIC")) << "already hidden";
  EXPECT_EQ(-1, HideColumnRecord(r, shown, "No such column"));
  EXPECT_EQ(7, shown);
  ASSERT_TRUE(ShowColumnRecord(r, shown, "IP address of NIC"));
  EXPECT_FALSE(ShowColumnRecord(r, shown, "IP address of NIC")) << "all eight shown";
  EXPECT_EQ(8, shown);
}

// The entries serve as positions, so 9 and -1 have to be skipped before they index the eight
// records. The array may also be shorter than the number of shown columns.
TEST(ColumnRecords, OrderArrayEntriesOutsideTheShownColumnsAreIgnored) {
  ColumnRecords r = DefaultColumnRecords();
  UpdateColumnOrders(r, 7, {1, 0, 9, -1});
  EXPECT_EQ(1, r[0].order);
  EXPECT_EQ(0, r[1].order);
  EXPECT_EQ(7, r[7].order);
}

TEST(ConfigPath, BesideTheExecutable) {
  const std::string path = ConfigPathBesideExecutable();
  EXPECT_EQ(fs::path(path).filename(), "config.ini");
  // On Linux /proc/self/exe is a link to the running binary, which gives the expected folder
  // independently of the code under test.
  EXPECT_EQ(fs::read_symlink("/proc/self/exe").parent_path(), fs::path(path).parent_path());
}

}  // namespace
