/*
 * Checks the way from a camera's address and port to a started browser, and the test that decides
 * whether a candidate address can be used. The candidate tests pass in a recording probe, so no
 * echo leaves the machine and the probed addresses can be compared. The browser tests put a script
 * named xdg-open first on PATH and read back the arguments it wrote. That script runs as a
 * separate process, so its record has to be waited for before anything is compared.
 */
#include "app/home_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/open_url.h"
#include "tests/support/scratch_files.h"

namespace {

namespace fs = std::filesystem;

TEST(HomePageUrl, PortIsAddedUnlessEmptyOrEighty) {
  struct Case {
    std::string address, port, url;
  };
  const std::vector<Case> cases = {
      {"192.168.0.100", "80", "http://192.168.0.100"},
      {"192.168.0.100", "", "http://192.168.0.100"},
      {"192.168.0.100", "8080", "http://192.168.0.100:8080"},
      {"192.168.0.100", "080", "http://192.168.0.100:080"},  // compared as text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    EXPECT_EQ(c.url, HomePageUrl(c.address, c.port));
  }
}

// A probe that records what it was asked and answers as told.
struct RecordingProbe {
  // Shows whether the probe was called at all and with which text, which the result alone cannot
  // tell.
  std::vector<std::string> asked;
  bool free = true;
  // The returned function holds a pointer to this object, so the object must outlive every call of
  // it.
  PingProbe get() {
    return [this](const std::string& a) {
      asked.push_back(a);
      return free;
    };
  }
};

TEST(CheckCandidateAddress, WithoutGateway) {
  struct Case {
    std::string address;
    bool free;
    std::string result;
    std::vector<std::string> asked;
  };
  const std::vector<Case> cases = {
      {"192.168.0.10", true, "192.168.0.10", {"192.168.0.10"}},
      {"192.168.0.10", false, "", {"192.168.0.10"}},  // somebody answered
      {"010.0.0.5", true, "8.0.0.5", {"8.0.0.5"}},    // canonical form, octal read
      {"192.168.0.0", true, "", {}},                  // never probed
      {"192.168.0.255", true, "", {}},
      {"255.255.255.255", true, "", {}},  // no address
      {"not an address", true, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    RecordingProbe probe;
    probe.free = c.free;
    EXPECT_EQ(c.result, CheckCandidateAddress(probe.get(), c.address, "255.255.255.0"));
    EXPECT_EQ(c.asked, probe.asked);
  }
}

TEST(CheckCandidateAddress, WithGatewayTheNetworksMustAgree) {
  struct Case {
    std::string address, gateway, mask, result;
    std::size_t probes;
  };
  const std::vector<Case> cases = {
      {"192.168.1.10", "192.168.1.1", "255.255.255.0", "192.168.1.10", 1},
      {"192.168.2.10", "192.168.1.1", "255.255.255.0", "", 0},  // other network: no echo
      {"192.168.2.10", "192.168.1.1", "255.255.0.0", "192.168.2.10", 1},
      {"192.168.1.255", "192.168.1.1", "255.255.255.0", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address + " " + c.gateway + " " + c.mask);
    RecordingProbe probe;
    EXPECT_EQ(c.result, CheckCandidateAddress(probe.get(), c.address, c.gateway, c.mask));
    EXPECT_EQ(c.probes, probe.asked.size());
  }
}

TEST(PingAddressFree, NoAddressIsNotFreeAndSendsNothing) {
  // Both return before any echo could be sent.
  EXPECT_FALSE(PingAddressFree("255.255.255.255"));
  EXPECT_FALSE(PingAddressFree("no.such.address"));
}

// Puts a stand-in xdg-open first on PATH that writes its arguments, NUL-separated,
// into a record file.
class HomePageBrowser : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = lorvane::test::make_scratch_dir("lorvane-homepage");
    ASSERT_FALSE(dir_.empty());
    record_ = dir_ / "record";
    // The fixture never creates this path, so if it exists, a command hidden in an address or port
    // was run.
    marker_ = dir_ / "marker";
    const fs::path script = dir_ / "xdg-open";
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // is run. The script writes to a .part file and then renames it, so the record never appears
    // half written. An argument cannot contain NUL, which makes it a clear separator.
    std::ofstream(script) << "#!/bin/sh\n"
                             "printf '%s\\0' \"$@\" > \"$LV_RECORD.part\"\n"
                             "mv \"$LV_RECORD.part\" \"$LV_RECORD\"\n";
    ::chmod(script.c_str(), 0755);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const char* path = std::getenv("PATH");
    old_path_ = path != nullptr ? path : "";
    ::setenv("PATH", (dir_.string() + ":" + old_path_).c_str(), 1);
    ::setenv("LV_RECORD", record_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", old_path_.c_str(), 1);
    ::unsetenv("LV_RECORD");
    // With an error code remove_all reports a failure there instead of throwing out of the
    // teardown.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // The arguments the stand-in got; waits (bounded) for it to finish.
  std::vector<std::string> recorded_arguments() {
    // At most 500 waits of 10 ms, about 5 seconds. If no record appears, the result is empty and
    // the caller's comparison fails.
    for (int i = 0; i < 500 && !fs::exists(record_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record_, std::ios::binary);
    std::vector<std::string> args;
    std::string arg;
    // The script ends every argument with NUL, so the last one adds no extra empty piece.
    while (std::getline(in, arg, '\0'))
      args.push_back(arg);
    // Without this a second call in the same test would find the old record and not wait for the
    // new one.
    fs::remove(record_);
    return args;
  }

  fs::path dir_, record_, marker_;
  std::string old_path_;
};

TEST_F(HomePageBrowser, StartsTheBrowserWithExactlyTheUrl) {
  OpenHomePage("192.168.0.100", "80");
  EXPECT_EQ(std::vector<std::string>{"http://192.168.0.100"}, recorded_arguments());
  OpenHomePage("192.168.0.100", "8080");
  EXPECT_EQ(std::vector<std::string>{"http://192.168.0.100:8080"}, recorded_arguments());
}

TEST_F(HomePageBrowser, ShellCharactersStayInsideTheOneArgument) {
  const std::string m = marker_.string();
  struct Case {
    std::string address, port;
  };
  // Each case tries another way a shell could split or run the text: semicolon, &&, both command
  // substitutions, quotes with a pipe, and a newline.
  const std::vector<Case> cases = {
      {"1.2.3.4; touch " + m, "80"},
      {"1.2.3.4", "81 && touch " + m},
      {"$(touch " + m + ")", ""},
      {"`touch " + m + "`", "8080"},
      {"1.2.3.4 \"quoted\" 'single'", "| touch " + m},
      {"1.2.3.4\ntouch " + m, "80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address + " / " + c.port);
    OpenHomePage(c.address, c.port);
    // Waiting for the record first means the script has run before the marker is looked for.
    EXPECT_EQ(std::vector<std::string>{HomePageUrl(c.address, c.port)}, recorded_arguments());
    EXPECT_FALSE(fs::exists(marker_)) << "a shell ran part of the text";
  }
}

TEST_F(HomePageBrowser, NoBrowserProgramIsReportedNotFatal) {
  ::setenv("PATH", (dir_ / "empty").c_str(), 1);
  // PATH now names a directory that was never made, so no xdg-open can be found. TearDown puts the
  // old PATH back.
  EXPECT_FALSE(lorvane::platform::open_url("http://192.168.0.100"));
  OpenHomePage("192.168.0.100", "80");  // reports nothing, must not crash
}

}  // namespace
