// Sorting many rows by each column, as a header click does:
//   1. the rows alone (CDeviceRowModel::SortByTitle),
//   2. the device list offscreen with a few cameras selected: the sort, the selection put
//      back on the same cameras and the control's states (CKPXDeviceListView::SortByTitle),
//      and the repaint that follows.
// No network: the rows are made from generated reports. Run by hand:
//
//   lorvane_bench_device_sort [--rows N]        (default 100,000)
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/column_config.h"
#include "app/device_row_model.h"
#include "app/search_camera_controller.h"
#include "app/windows/device_view_dlg.h"
#include "app/windows/kpx_device_list_view.h"
#include "bench/device_list_bench.h"
#include "discovery/unsi_entry.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/window.h"

namespace {

using lorvane::bench::Clock;
using lorvane::bench::ms_since;
using lorvane::bench::no_search_start;
using lorvane::bench::no_search_stop;

// Builds the rows both parts sort. The seed is fixed, so each run of the program with the same
// count gets the same entries in the same shuffled order.
std::vector<std::shared_ptr<CDeviceEntry>> random_entries(int count) {
  std::mt19937 random(7);
  std::vector<std::shared_ptr<CDeviceEntry>> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    unsi_device d{};
    d.mac[0] = 0x02;
    // The index fills bytes 1 to 4, so no two rows share a MAC whatever the random last byte is.
    // Index 70,000 is 0x00011170 and gives 02-00-01-11-70 plus that byte.
    d.mac[1] = static_cast<std::uint8_t>(i >> 24);
    d.mac[2] = static_cast<std::uint8_t>(i >> 16);
    d.mac[3] = static_cast<std::uint8_t>(i >> 8);
    d.mac[4] = static_cast<std::uint8_t>(i);
    d.mac[5] = static_cast<std::uint8_t>(random());
    d.address.family = 1;
    d.address.bytes[0] = static_cast<std::uint8_t>(10 + random() % 3);
    d.address.bytes[1] = static_cast<std::uint8_t>(random());
    d.address.bytes[2] = static_cast<std::uint8_t>(random());
    d.address.bytes[3] = static_cast<std::uint8_t>(random());
    d.nic_address.family = 1;
    d.nic_address.bytes[0] = 10;
    d.nic_address.bytes[3] = static_cast<std::uint8_t>(1 + random() % 3);
    lorvane::bench::random_details(d, random);
    entries.push_back(std::make_shared<CDeviceEntry>(d));
  }
  // Arrival order is not address order.
  std::shuffle(entries.begin(), entries.end(), random);
  return entries;
}

struct Times {
  double median = 0;
  double slowest = 0;
};

// Each call of run does one trial and returns its own milliseconds, which lets it leave its
// preparation untimed. runs must be at least 1, as the median and the slowest are read from the
// list of times.
template <class Run>
Times measure(int runs, Run run) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i)
    times.push_back(run());
  std::sort(times.begin(), times.end());
  // With five runs the median is index 2; an even number of runs would take the upper of the two
  // middle values.
  return {times[times.size() / 2], times.back()};
}

void model_figures(const std::vector<std::shared_ptr<CDeviceEntry>>& entries) {
  std::printf("the rows alone (median and slowest of 5, each from arrival order):\n");
  for (const auto& title : ColumnTitles()) {
    const Times t = measure(5, [&] {
      // Every trial fills a fresh model before the clock starts, so each sort begins from the
      // shuffled order and the filling is not counted.
      CDeviceRowModel model;
      for (const auto& e : entries)
        model.Add(std::shared_ptr<const CDeviceEntry>(e));
      const auto begin = Clock::now();
      model.SortByTitle(title);
      return ms_since(begin);
    });
    std::printf("  %-22s %8.1f ms  (slowest %.1f ms)\n", title.c_str(), t.median, t.slowest);
  }
}

void list_figures(const std::vector<std::shared_ptr<CDeviceEntry>>& entries) {
  CSearchCameraController::SetDefaultSearchFunctions({&no_search_start, &no_search_stop});
  char scratch[] = "/tmp/lorvane-sort-XXXXXX";
  // mkdtemp writes the final name into scratch itself, so on success the array holds the real
  // path.
  const std::string dir = mkdtemp(scratch) ? scratch : "/tmp";
  win::Window host;
  host.CreateEx(0, nullptr, "", win::WS_POPUP, win::RECT{0, 0, 900, 600}, nullptr, 0);
  host.ShowWindow(win::SW_SHOW);
  auto panel = std::make_unique<CDeviceViewDlg>();
  panel->GetList().SetConfigPath(dir + "/config.ini");
  panel->Create(host.m_hWnd);
  panel->MoveWindow(0, 0, 890, 590);
  panel->ShowWindow(win::SW_SHOW);
  CKPXDeviceListView& list = panel->GetList();
  list.BeginDeviceRun();
  for (const auto& e : entries)
    list.AddDevice(e);
  list.EndDeviceRun();
  QApplication::processEvents();
  // Three cameras selected, one of them focused: the sort keeps them.
  for (const int row : {3, 500, static_cast<int>(entries.size()) - 2})
    win::ListView_SetItemState(list.m_hWnd, row, win::LVIS_SELECTED, win::LVIS_SELECTED);
  win::ListView_SetItemState(list.m_hWnd, 500, win::LVIS_FOCUSED, win::LVIS_FOCUSED);
  // Handles what the selection has queued, so that it does not fall into the first timed sort.
  QApplication::processEvents();
  std::printf(
      "\nthe device list offscreen, %zu rows, 3 selected (median and slowest of 5 sorts;\n"
      "each sort starts from the order the previous one left):\n",
      list.GetRows().size());
  std::printf("  %-22s %11s %14s\n", "", "sort", "sort + repaint");
  for (const auto& title : ColumnTitles()) {
    double slowest_paint = 0;
    std::vector<double> paints;
    // One start time serves both figures: the trial returns the time up to the end of the sort,
    // and paints gets the time up to the end of the repaint. With 40 ms and 55 ms, the repaint
    // alone took 15.
    const Times t = measure(5, [&] {
      const auto begin = Clock::now();
      list.SortByTitle(title);
      const double sorted = ms_since(begin);
      list.Invalidate();
      // Paints at once instead of leaving it to the event loop, so the repaint falls inside the
      // measured time.
      list.UpdateWindow();
      paints.push_back(ms_since(begin));
      return sorted;
    });
    // measure sorts only the times returned to it, so paints needs its own sort. The slowest sort
    // and the slowest total may therefore come from different trials.
    std::sort(paints.begin(), paints.end());
    slowest_paint = paints.back();
    std::printf("  %-22s %8.1f ms %11.1f ms  (slowest %.1f / %.1f ms)\n", title.c_str(), t.median,
                paints[paints.size() / 2], t.slowest, slowest_paint);
  }
  // Three cameras were selected before the sorts, so any other number here means that the
  // selection was not kept.
  std::printf("  selected after the sorts: %zu cameras\n", list.GetSelection().size());
  // The panel goes before its parent window, and before the configuration file it was given is
  // removed.
  panel.reset();
  host.DestroyWindow();
  std::remove((dir + "/config.ini").c_str());
  // rmdir removes only an empty directory, so the file has to be deleted first.
  rmdir(dir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int rows = 100000;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // At least 2 rows, because list_figures selects the row at size - 2, which would be negative
    // for a single one.
    if (arg == "--rows" && i + 1 < argc)
      rows = std::max(2, std::atoi(argv[++i]));
  }
  const lorvane::bench::OffscreenApp app("lorvane_bench_device_sort");
  const auto entries = random_entries(rows);
  std::printf("sorting %d rows by each column\n", rows);
  model_figures(entries);
  list_figures(entries);
  return 0;
}
