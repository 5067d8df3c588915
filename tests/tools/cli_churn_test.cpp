// lorvane-cli watch through churn: 1,000 simulated cameras found, then in three
// waves a third of them changed, silenced until lost, woken and changed again. At
// the end the list the CLI's events build equals what the cameras answer to a bare
// enquiry. Runs the tests' build of lorvane-cli whose search clock runs ten times faster
// (each lost report needs more than 60 s of that clock's silence); run under TSan by .ci/run
// as well.
#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <nlohmann/json.hpp>

#include "tests/support/netns_lab.h"
#include "tests/support/raw_client.h"
#include "tests/tools/cli_process.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kCameras = 1000;
constexpr std::size_t kSelected = 300;
constexpr std::size_t kWaves = 3;

struct Tally {
  std::map<std::string, std::string> live;  // MAC -> software version
  std::size_t found = 0, updated = 0, lost = 0;
};

// The events of the whole lines so far (watch may be writing the next one).
Tally replay(const std::string& out) {
  Tally t;
  for (const auto& line : WholeLines(out)) {
    if (line.empty())
      continue;
    const auto e = nlohmann::json::parse(line);
    const std::string mac = e["mac"];
    if (e["event"] == "lost") {
      t.live.erase(mac);
      ++t.lost;
    } else {
      t.live[mac] = e["version"];
      ++(e["event"] == "found" ? t.found : t.updated);
    }
  }
  return t;
}

// What the cameras answer now, from bare enquiries (a few, in case the burst
// overflows the bare socket).
std::map<std::string, std::string> answering(const std::string& interface) {
  std::map<std::string, std::string> cameras;
  RawClient client(interface);
  for (int attempt = 0; attempt < 5 && cameras.size() < kCameras; ++attempt) {
    client.send(frame({{"ENQ", "allinfo"}}));
    for (const auto& r : client.collect(kCameras, 700ms)) {
      const std::string text = text_of(r.bytes);
      const auto field = [&](const std::string& key) {
        const auto at = text.find(key + ":");
        if (at == std::string::npos)
          return std::string();
        const auto begin = at + key.size() + 1;
        return text.substr(begin, text.find('\xFF', begin) - begin);
      };
      std::string mac = field("MAC");
      for (char& c : mac)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      cameras[mac] = field("SOFTVERSION");
    }
  }
  return cameras;
}

class CliChurnLab : public NetnsLab {
 protected:
  void SetUp() override {
    UseQuickClockCli();
    NetnsLab::SetUp();
  }
};

TEST_F(CliChurnLab, LiveListEqualsTheAnsweringCamerasAfterWavesOfChange) {
  auto camsim = lab().start_camsim(
      1, {"--count", std::to_string(kCameras), "--select", std::to_string(kSelected), "--quiet"});
  CliProcess watch(lab().pc_namespace(), {"watch", "--format", "json"}, {}, "", lab().scratch());
  const auto until = [&](const std::function<bool(const Tally&)>& done,
                         std::chrono::milliseconds timeout) {
    return watch.wait_for_out([&](const std::string& out) { return done(replay(out)); }, timeout);
  };
  ASSERT_TRUE(until([](const Tally& t) { return t.found == kCameras; }, 20s));

  for (std::size_t wave = 1; wave <= kWaves; ++wave) {
    SCOPED_TRACE("wave " + std::to_string(wave));
    camsim->signal(SIGUSR2);  // the selected third answers with a new version
    ASSERT_TRUE(
        until([&](const Tally& t) { return t.updated == (2 * wave - 1) * kSelected; }, 12s));
    camsim->signal(SIGUSR1);  // ... then falls silent
    ASSERT_TRUE(until([&](const Tally& t) { return t.lost == wave * kSelected; }, 80s));
    camsim->signal(SIGHUP);  // every camera answers again
    ASSERT_TRUE(until([&](const Tally& t) { return t.found == kCameras + wave * kSelected; }, 12s));
    camsim->signal(SIGUSR2);  // and the selected ones change once more
    ASSERT_TRUE(until([&](const Tally& t) { return t.updated == 2 * wave * kSelected; }, 12s));
  }

  const auto expected = answering(lab().adapter(1).pc_interface);
  watch.signal(SIGINT);
  EXPECT_EQ(0, watch.wait(10s)) << watch.err();
  const Tally end = replay(watch.out());
  EXPECT_EQ(kCameras, expected.size());
  EXPECT_EQ(expected, end.live);
  EXPECT_EQ(kCameras + kWaves * kSelected, end.found)
      << "nothing found twice while it stayed listed";
  EXPECT_EQ(kWaves * kSelected, end.lost);
}

}  // namespace
}  // namespace lorvane::test
