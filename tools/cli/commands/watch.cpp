// watch: the live search, one line per event, until Ctrl+C or the duration ends.
//
// Events arrive on the framework's receive and expiry threads; the main thread
// only waits for a signal or the end of the duration and then stops the search,
// which joins those threads. No event handler waits for the main thread.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "comlib/enquiry_period.h"
#include "tools/cli/command.h"
#include "tools/cli/counter_lines.h"
#include "tools/cli/device_row.h"
#include "tools/cli/line_output.h"
#include "tools/cli/row_format.h"

namespace lorvane::cli {
namespace {

struct WatchOptions {
  unsi_address nic{UNSI_FAMILY_IPV4, {}};
  std::string format = "table";  // table or json
  double duration_seconds = 0;   // 0: until Ctrl+C
  bool stats = false;            // the search's counts on standard error, once a cycle
};

struct WatchState {
  bool json = false;
  std::atomic<bool> output_gone{false};
};

void deliver(const char* event, char mark, const unsi_device* device, void* user) {
  auto* state = static_cast<WatchState*>(user);
  if (device == nullptr || state->output_gone)
    return;
  const DeviceRow row = MakeDeviceRow(CDeviceEntry(*device));
  const std::string line = state->json ? WatchJsonLine(event, row) : WatchTableLine(mark, row);
  if (!PrintLine(line) && !state->output_gone.exchange(true)) {
    // Nobody reads any more: end as Ctrl+C would.
    ::kill(::getpid(), SIGTERM);
  }
}

void on_found(const unsi_device* device, void* user) {
  deliver("found", '+', device, user);
}
void on_updated(const unsi_device* device, void* user) {
  deliver("updated", '~', device, user);
}
void on_lost(const unsi_device* device, void* user) {
  deliver("lost", '-', device, user);
}

// The search's counts, one line per adapter, on standard error.
void print_stats(bool json) {
  std::uint64_t cycles = 0;
  std::vector<unsi_adapter_counters> counts(8);
  int total = unsi_get_search_counters(counts.data(), static_cast<int>(counts.size()), &cycles);
  if (total > static_cast<int>(counts.size())) {
    counts.resize(static_cast<std::size_t>(total) + 8);
    total = unsi_get_search_counters(counts.data(), static_cast<int>(counts.size()), &cycles);
  }
  for (int i = 0; i < total && i < static_cast<int>(counts.size()); ++i)
    PrintLine(StatsLine(json, cycles, counts[static_cast<std::size_t>(i)]), true);
}

// Waits for SIGINT, SIGTERM or SIGHUP, or until the duration has passed. With
// stats, prints the counts once a cycle, half-way between two enquiries (the
// replies to one have come in by then, the next has not gone out).
void wait_for_end(const sigset_t& signals, double duration_seconds, bool stats, bool json) {
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  const bool bounded = duration_seconds > 0;
  const auto end = begin + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(duration_seconds));
  constexpr auto kCycle = std::chrono::milliseconds(comlib::enquiry_period_ms);
  auto next_stats = begin + kCycle / 2;
  while (true) {
    auto until = Clock::now() + std::chrono::hours(1);
    if (bounded)
      until = std::min(until, end);
    if (stats)
      until = std::min(until, next_stats);
    const auto left = until - Clock::now();
    if (bounded && Clock::now() >= end)
      return;
    if (stats && Clock::now() >= next_stats) {
      print_stats(json);
      next_stats += kCycle;
      continue;
    }
    timespec wait{};
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    wait.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    wait.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    const int received = ::sigtimedwait(&signals, nullptr, &wait);
    if (received > 0)
      return;
    if (received < 0 && errno != EAGAIN && errno != EINTR)
      return;
  }
}

int run_watch(const WatchOptions& options) {
  // Blocked before the search starts, so its threads inherit the mask and the
  // signals reach only the wait below.
  sigset_t signals;
  sigemptyset(&signals);
  for (int s : {SIGINT, SIGTERM, SIGHUP})
    sigaddset(&signals, s);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  WatchState state;
  state.json = options.format == "json";
  if (!state.json)
    PrintLine(WatchTableHeader());

  const int status = unsi_start_search(&options.nic, on_found, &state, on_updated, &state, on_lost,
                                       &state, nullptr, nullptr);
  if (status != UNSI_OK)
    return Report(OutcomeOfStatus(status, ""));
  wait_for_end(signals, options.duration_seconds, options.stats, state.json);
  if (options.stats)
    print_stats(state.json);  // the whole run's counts, as the search ends
  // The signals stay blocked: a second Ctrl+C while the threads end changes nothing.
  unsi_stop_search();
  return state.output_gone ? EXIT_OTHER_STATUS : EXIT_DONE;
}

}  // namespace

Command AddWatch(CLI::App& app) {
  struct Arguments {
    WatchOptions options;
    std::string nic;
  };
  auto a = std::make_shared<Arguments>();
  CLI::App* command = app.add_subcommand(
      "watch", "Live search: one line per camera found (+), updated (~) or lost (-)");
  AddNicOption(*command, a->nic);
  command->add_option("--format", a->options.format, "Output form")
      ->capture_default_str()
      ->check(CLI::IsMember({"table", "json"}));
  command
      ->add_option("--duration", a->options.duration_seconds,
                   "End after this many seconds (default: run until Ctrl+C)")
      ->check(CLI::PositiveNumber);
  command->add_flag("--stats", a->options.stats,
                    "Print the search's counts per adapter (enquiries sent, datagrams "
                    "received, replies read, malformed, dropped) on standard error once "
                    "a cycle and at the end");
  return {command, [a] {
            a->options.nic = NicOf(a->nic);
            return run_watch(a->options);
          }};
}

}  // namespace lorvane::cli
