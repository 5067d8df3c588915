// lorvane-cli watch while the pc's adapter changes under it, in the lab against
// lorvane-camsim, on the quick build's clock (ten times faster): an address that arrives two
// cycles after the start (a laptop plugged into the cameras' switch) is searched within one
// cycle, a changed address shows as the cameras' new NIC address, and an adapter that goes
// leaves no error loop and its cameras are lost after a minute of that clock. --stats's
// counts are checked against what the simulator logged.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tests/support/netns_lab.h"
#include "tests/tools/cli_process.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

void ip(const std::string& args) {
  ASSERT_EQ(0, std::system(("ip " + args + " 2>/dev/null").c_str())) << "ip " << args;
}

std::vector<nlohmann::json> json_lines(const std::string& text) {
  std::vector<nlohmann::json> out;
  for (const auto& line : Lines(text)) {
    auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (!parsed.is_discarded())
      out.push_back(std::move(parsed));
  }
  return out;
}

std::size_t events_with(const std::string& out, const std::string& event, const std::string& nic) {
  std::size_t n = 0;
  for (const auto& e : json_lines(out))
    n += e.value("event", "") == event && (nic.empty() || e.value("nic", "") == nic) ? 1 : 0;
  return n;
}

std::size_t stats_lines(const std::string& err) {
  std::size_t n = 0;
  for (const auto& e : json_lines(err))
    n += e.value("event", "") == "stats" ? 1 : 0;
  return n;
}

// The last stats block (lines of the highest cycle that came last), by address.
std::map<std::string, nlohmann::json> last_stats(const std::string& err) {
  std::vector<nlohmann::json> stats;
  for (auto& e : json_lines(err)) {
    if (e.value("event", "") == "stats")
      stats.push_back(std::move(e));
  }
  std::map<std::string, nlohmann::json> out;
  // A block is the run of lines after the previous block; each lists every adapter.
  for (auto it = stats.rbegin(); it != stats.rend(); ++it) {
    const std::string address = (*it)["address"];
    if (out.count(address) != 0)
      break;
    out[address] = *it;
  }
  return out;
}

// Every line of standard error is a stats line: no error loop, no noise.
void expect_only_stats(const std::string& err) {
  for (const auto& line : Lines(err)) {
    if (line.empty())
      continue;
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    EXPECT_TRUE(!parsed.is_discarded() && parsed.value("event", "") == "stats") << line;
  }
}

// User and system CPU time of a process, in seconds.
double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos)
    return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i)
    fields >> skip;  // fields 3 to 13
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The quick build of lorvane-cli: its cycles and expiry on a clock ten times faster. Waits for
// the program (its start, output, a loaded machine) keep their real lengths.
class CliAdaptersLab : public NetnsLab {
 protected:
  void SetUp() override {
    UseQuickClockCli();
    NetnsLab::SetUp();
  }
};

TEST_F(CliAdaptersLab, AnAddressThatArrivesOrChangesIsSearchedWithinOneCycle) {
  auto camsim = lab().start_camsim(1, {"--count", "3", "--quiet"});
  ip("addr flush dev lvpc1");  // the laptop is not plugged in yet
  CliProcess watch(lab().pc_namespace(), {"watch", "--format", "json", "--stats"}, {}, "",
                   lab().scratch());
  std::this_thread::sleep_for(OnQuickClock(10s));  // two cycles
  EXPECT_EQ(0u, events_with(watch.out(), "found", "")) << watch.out();
  EXPECT_EQ(0u, camsim->log_of("enquiry").size());

  ip("addr add 10.77.1.1/24 dev lvpc1");
  const auto added = Clock::now();
  ASSERT_TRUE(watch.wait_for_out(
      [](const std::string& out) { return events_with(out, "found", "10.77.1.1") == 3; }, 8s))
      << watch.out() << watch.err();
  // Within one cycle (5 s) of the address, with room for a loaded machine.
  EXPECT_LT(Clock::now() - added, OnQuickClock(5s) + 2s);

  // The address changes: the cameras come through the new one, and their NIC says so.
  ip("addr del 10.77.1.1/24 dev lvpc1");
  ip("addr add 10.77.1.9/24 dev lvpc1");
  ASSERT_TRUE(watch.wait_for_out(
      [](const std::string& out) { return events_with(out, "updated", "10.77.1.9") == 3; }, 8s))
      << watch.out();
  EXPECT_EQ(3u, events_with(watch.out(), "found", ""));
  EXPECT_EQ(0u, events_with(watch.out(), "lost", ""));

  // End half-way through a cycle (right after a stats line), so no reply is in flight.
  const std::size_t seen = stats_lines(watch.err());
  ASSERT_TRUE(
      watch.wait_for_out([&](const std::string&) { return stats_lines(watch.err()) > seen; }, 7s));
  watch.signal(SIGINT);
  ASSERT_EQ(0, watch.wait(15s)) << watch.err();
  expect_only_stats(watch.err());

  // The final counts against the simulator's log: every enquiry it received was
  // counted as sent, every reply it sent as received and read.
  const auto stats = last_stats(watch.err());
  ASSERT_EQ(2u, stats.size()) << watch.err();
  EXPECT_EQ(false, stats.at("10.77.1.1")["open"]);
  EXPECT_EQ(true, stats.at("10.77.1.9")["open"]);
  // On the quick clock half a cycle is 250 ms, which a slow machine (a sanitizer build) can
  // pass between the stats line and the stop: the replies to an enquiry sent in that time may
  // still be on their way, or received and not yet read, when the search ends; only they may
  // be missing from the counts.
  std::map<std::string, std::size_t> enquiries, replies, last_replies;
  for (const auto& e : camsim->log_of("enquiry")) {
    const std::string source = e["source"];
    const std::string from = source.substr(0, source.find(':'));
    ++enquiries[from];
    last_replies[from] = e.value("replies", std::size_t{0});
    replies[from] += last_replies[from];
  }
  const auto all_or_all_but_the_last = [&](const std::string& address, std::size_t counted) {
    return counted == replies[address] || counted == replies[address] - last_replies[address];
  };
  for (const auto& [address, s] : stats) {
    SCOPED_TRACE(address);
    EXPECT_EQ("lvpc1", s["adapter"]);
    EXPECT_EQ(enquiries[address], s["enquiries_sent"].get<std::size_t>());
    const auto received = s["datagrams_received"].get<std::size_t>();
    const auto read = s["replies_read"].get<std::size_t>();
    EXPECT_TRUE(all_or_all_but_the_last(address, received))
        << received << " received of " << replies[address] << " sent";
    EXPECT_TRUE(all_or_all_but_the_last(address, read))
        << read << " read of " << replies[address] << " sent";
    EXPECT_LE(read, received);
    EXPECT_EQ(0, s["malformed"]);
    EXPECT_EQ(0, s["dropped"]);
  }
  EXPECT_GE(enquiries["10.77.1.1"], 1u);
  EXPECT_GE(enquiries["10.77.1.9"], 1u);
}

TEST_F(CliAdaptersLab, AnAdapterThatGoesLeavesNoErrorLoopAndItsCamerasAreLostAfterAMinute) {
  auto camsim = lab().start_camsim(1, {"--count", "3", "--quiet"});
  CliProcess watch(lab().pc_namespace(), {"watch", "--format", "json", "--stats"}, {}, "",
                   lab().scratch());
  ASSERT_TRUE(watch.wait_for_out(
      [](const std::string& out) { return events_with(out, "found", "10.77.1.1") == 3; }, 8s))
      << watch.out() << watch.err();

  ip("link del lvpc1");  // the adapter is unplugged for good (both ends of the pair go)
  const auto removed = Clock::now();
  const double cpu_before = cpu_seconds(watch.pid());
  std::this_thread::sleep_for(OnQuickClock(30s));  // six cycles, 3 s
  // Quiet: no busy loop, nothing but the counts on standard error.
  EXPECT_LT(cpu_seconds(watch.pid()) - cpu_before, 0.25) << "CPU time over 3 s";
  expect_only_stats(watch.err());

  // Silent since (at most 5 s before) the removal: lost after more than 60 s, at the
  // first expiry check after that (checks every 5 s), with room for a loaded machine.
  ASSERT_TRUE(watch.wait_for_out(
      [](const std::string& out) { return events_with(out, "lost", "10.77.1.1") == 3; }, 70s))
      << watch.out();
  const auto waited = Clock::now() - removed;
  EXPECT_GT(waited, OnQuickClock(54s));
  EXPECT_LT(waited, OnQuickClock(67s) + 1s);

  watch.signal(SIGINT);
  ASSERT_EQ(0, watch.wait(15s)) << watch.err();
  expect_only_stats(watch.err());
  const auto stats = last_stats(watch.err());
  ASSERT_EQ(1u, stats.size()) << watch.err();
  EXPECT_EQ(false, stats.at("10.77.1.1")["open"]);
  // Nothing was sent after the adapter went: the simulator's count stands.
  EXPECT_EQ(camsim->log_of("enquiry").size(),
            stats.at("10.77.1.1")["enquiries_sent"].get<std::size_t>());
}

}  // namespace
}  // namespace lorvane::test
