// The live list under a burst, side by side in one run:
//   1. a bare receive loop on the burst (what the socket can give),
//   2. the live search with a counting callback (what lorvane-cli watch sees),
//   3. the device panel offscreen: rows that reach it, and the share of the burst
//      listed after the first enquiry (before the second, 5 s later);
//   4. sorting 10,000 rows by each column (no lab needed).
// Run by hand, as root (it makes its own namespace lab and removes it):
//
//   lorvane_bench_device_panel [--cameras N] [--sort-only]
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/column_config.h"
#include "app/device_row_model.h"
#include "app/windows/device_view_dlg.h"
#include "app/windows/kpx_device_list_view.h"
#include "bench/bare_loop.h"
#include "bench/device_list_bench.h"
#include "discovery/unsi_entry.h"
#include "platform/ui/window.h"
#include "tests/support/netns_lab.h"

namespace {

using lorvane::bench::Clock;
using lorvane::bench::ms_since;
// Stops 100 ms short of the second enquiry, so the counts hold answers to the first one only.
constexpr auto kBeforeSecondEnquiry = std::chrono::milliseconds(4900);

using Outcome = lorvane::bench::BurstOutcome;

// The module's receive buffer option (1 MiB, capped by net.core.rmem_max).
Outcome bare_loop(const std::string& interface) {
  return lorvane::bench::bare_loop(interface, 1 << 20, false);
}

// Written by the search's callback while the measuring thread waits, hence the atomics. begin is
// plain because it is set before the search starts and only read after that.
struct Counting {
  std::atomic<std::size_t> found{0};
  std::atomic<long long> last_us{0};
  Clock::time_point begin;
};

void count_found(const unsi_device*, void* user) {
  auto* c = static_cast<Counting*>(user);
  ++c->found;
  // Each report overwrites the time, so what remains is the moment of the latest one.
  c->last_us =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - c->begin).count();
}
void ignore(const unsi_device*, void*) {}

Outcome live_search_callbacks() {
  Counting counting;
  counting.begin = Clock::now();
  unsi_address every{};
  every.family = 1;
  unsi_start_search(&every, &count_found, &counting, &ignore, nullptr, &ignore, nullptr, nullptr,
                    nullptr);
  // The deadline counts from begin, so the time that starting the search takes is part of the
  // window.
  std::this_thread::sleep_until(counting.begin + kBeforeSecondEnquiry);
  // Both figures are read before the stop, which keeps the cost of stopping out of them.
  // Microseconds become milliseconds here: 812,500 gives 812.5.
  Outcome out{counting.found.load(), static_cast<double>(counting.last_us.load()) / 1000.0};
  // The callback holds a pointer to the local counting, so the search has to be stopped before
  // this function returns.
  unsi_stop_search();
  return out;
}

struct PanelOutcome {
  Outcome rows;
  double destroy_ms = 0;
};

PanelOutcome panel_rows(const std::string& config_path) {
  PanelOutcome out;
  win::Window host;
  host.CreateEx(0, nullptr, "", win::WS_POPUP, win::RECT{0, 0, 700, 500}, nullptr, 0);
  host.ShowWindow(win::SW_SHOW);
  auto panel = std::make_unique<CDeviceViewDlg>();
  panel->GetList().SetConfigPath(config_path);
  // The clock starts before Create, so building the panel's windows counts against the time its
  // rows take.
  const auto begin = Clock::now();
  panel->Create(host.m_hWnd);
  panel->MoveWindow(0, 0, 690, 490);
  panel->ShowWindow(win::SW_SHOW);
  std::size_t rows = 0;
  // The loop sleeps while nothing comes, as the window's does; the timer wakes it to look.
  QTimer look;
  look.start(5);
  while (Clock::now() - begin < kBeforeSecondEnquiry) {
    // Without the 5 ms timer this call could block past the deadline once the reports stop coming.
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const std::size_t now = panel->GetList().GetRows().size();
    // The time moves only when the row count changes. If the last row shows up at 900 ms, last_ms
    // stays near 900 although the loop goes on to 4,900; the figure can be late by about one timer
    // tick.
    if (now != rows) {
      rows = now;
      out.rows.last_ms = ms_since(begin);
    }
  }
  out.rows.listed = rows;
  const auto destroy_begin = Clock::now();
  // The panel is a child of host, so it goes first, while its parent window still exists.
  panel.reset();
  out.destroy_ms = ms_since(destroy_begin);
  host.DestroyWindow();
  return out;
}

// ---- Sorting ----

std::vector<std::shared_ptr<CDeviceEntry>> random_entries(int count) {
  // A fixed seed gives the same rows in each run of the program, so figures from two runs can be
  // compared.
  std::mt19937 random(7);
  std::vector<std::shared_ptr<CDeviceEntry>> entries;
  for (int i = 0; i < count; ++i) {
    unsi_device d{};
    for (int b = 0; b < 6; ++b)
      d.mac[b] = static_cast<std::uint8_t>(random());
    d.address.family = 1;
    d.address.bytes[0] = 192;
    d.address.bytes[1] = 168;
    // Two random bytes allow 65,536 addresses, so 10,000 rows are all but certain to hold some
    // address twice and the sort meets equal keys.
    d.address.bytes[2] = static_cast<std::uint8_t>(random());
    d.address.bytes[3] = static_cast<std::uint8_t>(random());
    d.nic_address = d.address;
    d.nic_address.bytes[3] = 1;
    lorvane::bench::random_details(d, random);
    entries.push_back(std::make_shared<CDeviceEntry>(d));
  }
  return entries;
}

void sort_figures(int count) {
  const auto entries = random_entries(count);
  std::printf("\nsorting %d rows (median of 5, from arrival order):\n", count);
  for (const auto& title : ColumnTitles()) {
    std::vector<double> times;
    // A new model is filled for each run, because a sorted one would no longer be in arrival
    // order. The clock starts after the filling, so only the sort is timed.
    for (int run = 0; run < 5; ++run) {
      CDeviceRowModel model;
      for (const auto& e : entries)
        model.Add(*e);
      const auto begin = Clock::now();
      model.SortByTitle(title);
      times.push_back(ms_since(begin));
    }
    std::sort(times.begin(), times.end());
    // The times are in ascending order, so of the five, index 2 is the median and index 0 the
    // fastest.
    std::printf("  %-22s %7.2f ms (fastest %.2f ms)\n", title.c_str(), times[2], times[0]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int cameras = 10000;
  bool sort_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A --cameras with no value after it is ignored. Zero or text that is not a number becomes 1,
    // which keeps the percentages below from dividing by zero.
    if (arg == "--cameras" && i + 1 < argc)
      cameras = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--sort-only")
      sort_only = true;
  }
  const lorvane::bench::OffscreenApp app("lorvane_bench_device_panel");

  if (!sort_only) {
    const std::string why = lorvane::test::lab_unavailable_reason();
    if (!why.empty()) {
      // A lab that cannot be made is no failure: the sorting still runs and the program returns 0.
      std::fprintf(stderr, "device_panel_bench: %s (sorting only)\n", why.c_str());
    } else {
      try {
        lorvane::test::Lab lab(1);
        lab.enter_pc();
        auto camsim = lab.start_camsim(1, {"--count", std::to_string(cameras), "--quiet"});
        // The three measurements run one after the other against the same simulated cameras, and
        // the live search is stopped before the panel starts its own.
        const Outcome bare = bare_loop(lab.adapter(1).pc_interface);
        const Outcome live = live_search_callbacks();
        const PanelOutcome panel = panel_rows(lab.scratch() + "/config.ini");
        std::printf("%d cameras answering one enquiry at full speed, one adapter:\n", cameras);
        std::printf("  %-40s %6zu listed (%5.1f %%) in %8.1f ms  %9.0f per second\n",
                    "bare receive loop", bare.listed, 100.0 * bare.listed / cameras, bare.last_ms,
                    bare.per_second());
        std::printf("  %-40s %6zu listed (%5.1f %%) in %8.1f ms  %9.0f per second\n",
                    "live search, counting callback", live.listed, 100.0 * live.listed / cameras,
                    live.last_ms, live.per_second());
        std::printf("  %-40s %6zu rows   (%5.1f %%) in %8.1f ms  %9.0f per second\n",
                    "device panel (offscreen), first enquiry", panel.rows.listed,
                    100.0 * panel.rows.listed / cameras, panel.rows.last_ms,
                    panel.rows.per_second());
        std::printf("  %-40s %8.1f ms\n", "destroying the panel (stops the search)",
                    panel.destroy_ms);
      } catch (const std::exception& e) {
        // An error once the lab part has begun ends the program with 1, before any sorting.
        std::fprintf(stderr, "device_panel_bench: %s\n", e.what());
        return 1;
      }
    }
  }
  // The row count is fixed here and does not follow --cameras.
  sort_figures(10000);
  return 0;
}
