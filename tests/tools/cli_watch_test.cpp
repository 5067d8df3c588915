// lorvane-cli watch inside the lab against lorvane-camsim: found, updated after a
// setting, lost after the cameras' silence, and a clean end on Ctrl+C or after
// the duration. The lost event needs more than 60 s of silence, so this test
// takes a little over a minute.
#include <gtest/gtest.h>
#include <signal.h>

#include <nlohmann/json.hpp>

#include "tests/support/netns_lab.h"
#include "tests/tools/cli_process.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;

// The events of the whole lines so far (a watch still running may be writing the next one).
std::vector<nlohmann::json> events_in(const std::string& out) {
  std::vector<nlohmann::json> events;
  for (const auto& line : WholeLines(out)) {
    if (!line.empty())
      events.push_back(nlohmann::json::parse(line));
  }
  return events;
}

std::size_t count_of(const std::string& out, const std::string& event, const std::string& mac) {
  std::size_t n = 0;
  for (const auto& e : events_in(out)) {
    if (e["event"] == event && (mac.empty() || e["mac"] == mac))
      ++n;
  }
  return n;
}

class CliWatchLab : public NetnsLab {};

TEST_F(CliWatchLab, FoundUpdatedAndLostUntilCtrlC) {
  // Camera 1 (the only one selected) falls silent two seconds after the start.
  auto camsim = lab().start_camsim(
      1, {"--count", "3", "--mac-prefix", "02-70-01", "--admin-user", "admin", "--admin-password",
          "secret1", "--select", "1", "--silent-after", "2", "--quiet"});
  const std::string pc = lab().pc_namespace();
  CliProcess json(pc, {"watch", "--format", "json"}, {}, "", lab().scratch());
  CliProcess table(pc, {"watch", "--duration", "8"}, {}, "", lab().scratch());

  ASSERT_TRUE(json.wait_for_out(
      [](const std::string& out) { return count_of(out, "found", "") == 3; }, 10s))
      << json.out() << json.err();
  const auto found = events_in(json.out());
  for (const auto& e : found) {
    EXPECT_EQ("found", e["event"]);
    EXPECT_EQ(13u, e.size());
    EXPECT_EQ("10.77.1.1", e["nic"]);
    EXPECT_EQ(false, e["dhcp"]);
  }

  // A setting changes camera 2's reply; the next enquiry reports it updated.
  const auto set = RunCli(
      pc,
      {"set-network", "--mac", "02-70-01-00-00-02", "--user", "admin", "--dhcp", "--port", "8080"},
      {"LORVANE_PASSWORD=secret1"}, lab().scratch());
  ASSERT_EQ(0, set.exit_code) << set.err;
  ASSERT_TRUE(json.wait_for_out(
      [](const std::string& out) { return count_of(out, "updated", "02-70-01-00-00-02") == 1; },
      15s))
      << json.out();
  for (const auto& e : events_in(json.out())) {
    if (e["event"] == "updated") {
      EXPECT_EQ(true, e["dhcp"]);
      EXPECT_EQ(8080, e["http_port"]);
    }
  }

  // The table watch ended by itself after its duration, with the same three cameras.
  EXPECT_EQ(0, table.wait(15s)) << table.err();
  const auto lines = Lines(table.out());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(0u, lines[0].rfind("  Device address(IPv4)", 0)) << lines[0];
  std::size_t plus = 0;
  for (const auto& line : lines)
    plus += line.rfind("+ 192.168.0.10", 0) == 0 ? 1 : 0;
  EXPECT_EQ(3u, plus) << table.out();

  // Camera 1 is reported lost after more than 60 s of silence, with its last content.
  ASSERT_TRUE(json.wait_for_out(
      [](const std::string& out) { return count_of(out, "lost", "02-70-01-00-00-01") == 1; }, 90s))
      << json.out();
  EXPECT_EQ(0u, count_of(json.out(), "lost", "02-70-01-00-00-02"));
  for (const auto& e : events_in(json.out())) {
    if (e["event"] == "lost") {
      EXPECT_EQ("192.168.0.100", e["ip"]);
    }
  }

  // Ctrl+C ends the search cleanly.
  json.signal(SIGINT);
  EXPECT_EQ(0, json.wait(15s)) << json.err();
  EXPECT_EQ("", json.err());
}

}  // namespace
}  // namespace lorvane::test
