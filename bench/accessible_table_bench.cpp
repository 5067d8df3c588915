// The device list as a screen reader's table, with 10,000 cameras (offscreen, no network):
// the time of a full read (every cell's text of every row, through the table's cellAt, as a
// reader walking the list asks for it), a second full read, and a read through the children
// (child index by index), with the resident set and the heap in use before and after each.
// Cells are made on demand and the table keeps at most a bounded number of them, so the
// figures after a read stay at those before it. Run by hand; prints a table.
//   lorvane_bench_accessible_table [cameras]
#include <malloc.h>

#include <QAccessible>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/search_camera_controller.h"
#include "app/windows/device_view_dlg.h"
#include "app/windows/kpx_device_list_view.h"
#include "bench/device_list_bench.h"
#include "platform/ui/detail/qt_bridge.h"
#include "platform/ui/window.h"

namespace {

using lorvane::bench::Clock;
using lorvane::bench::ms_since;

long status_kib(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string name;
  long value = 0;
  while (in >> name) {
    if (name == std::string(key) + ":") {
      in >> value;
      return value;
    }
    in.ignore(4096, '\n');
  }
  return 0;
}

double heap_mb() {
  return static_cast<double>(mallinfo2().uordblks) / 1048576.0;
}

unsi_device camera(int i) {
  unsi_device d{};
  d.mac[0] = 0x02;
  d.mac[3] = static_cast<std::uint8_t>(i >> 16);
  d.mac[4] = static_cast<std::uint8_t>(i >> 8);
  d.mac[5] = static_cast<std::uint8_t>(i);
  d.address.family = 1;
  d.address.bytes[0] = 10;
  d.address.bytes[1] = static_cast<std::uint8_t>(i >> 16);
  d.address.bytes[2] = static_cast<std::uint8_t>(i >> 8);
  d.address.bytes[3] = static_cast<std::uint8_t>(i);
  d.nic_address.family = 1;
  d.nic_address.bytes[0] = 10;
  d.nic_address.bytes[3] = 1;
  d.subnet_mask.family = 1;
  d.subnet_mask.bytes[0] = d.subnet_mask.bytes[1] = d.subnet_mask.bytes[2] = 255;
  std::mt19937 random(static_cast<unsigned>(i));
  lorvane::bench::random_details(d, random);
  return d;
}

void pump(std::chrono::milliseconds limit, const std::function<bool()>& done) {
  const auto end = Clock::now() + limit;
  QTimer look;
  look.start(5);
  while (!done() && Clock::now() < end)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void line(const char* what, double ms, long long chars) {
  malloc_trim(0);
  std::printf("  %-34s %10.1f %10.1f %10.1f %12lld\n", what, ms, status_kib("VmRSS") / 1024.0,
              heap_mb(), chars);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int cameras = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  lorvane::bench::OffscreenApp app("lorvane_bench_accessible_table");
  win::Window host;
  host.CreateEx(0, nullptr, "", win::WS_POPUP, win::RECT{0, 0, 700, 500}, nullptr, 0);
  host.ShowWindow(win::SW_SHOW);
  auto panel = std::make_unique<CDeviceViewDlg>();
  panel->GetList().SetConfigPath("/tmp/lorvane_bench_accessible_table.ini");
  panel->Create(host.m_hWnd);
  panel->MoveWindow(0, 0, 690, 490);
  panel->ShowWindow(win::SW_SHOW);
  std::thread worker([&] {
    for (int i = 0; i < cameras; ++i) {
      const unsi_device d = camera(i);
      CSearchCameraController::OnFound(&d, &panel->GetController());
    }
  });
  pump(std::chrono::seconds(120),
       [&] { return panel->GetList().GetRows().size() == static_cast<std::size_t>(cameras); });
  worker.join();
  pump(std::chrono::milliseconds(1500), [] { return false; });  // the first sort

  QAccessibleInterface* list =
      QAccessible::queryAccessibleInterface(win::WidgetOf(panel->GetList().m_hWnd));
  QAccessibleTableInterface* table = list != nullptr ? list->tableInterface() : nullptr;
  if (table == nullptr) {
    std::fprintf(stderr, "the list is no table\n");
    return 1;
  }
  const int rows = table->rowCount();
  const int cols = table->columnCount();
  std::printf("%d cameras: a table of %d rows by %d columns (%d children)\n", cameras, rows, cols,
              list->childCount());
  std::printf("  %-34s %10s %10s %10s %12s\n", "", "ms", "RSS MB", "heap MB", "characters");
  line("before any read", 0, 0);
  for (int round = 1; round <= 2; ++round) {
    const auto begin = Clock::now();
    long long chars = 0;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c)
        chars += table->cellAt(r, c)->text(QAccessible::Name).size();
    }
    line(round == 1 ? "full read by cellAt" : "full read by cellAt, again", ms_since(begin), chars);
  }
  const auto begin = Clock::now();
  long long chars = 0;
  for (int i = 0, n = list->childCount(); i < n; ++i) {
    QAccessibleInterface* cell = list->child(i);
    chars += cell->text(QAccessible::Name).size();
    chars += cell->state().selected ? 1 : 0;
  }
  line("full read by child index (+state)", ms_since(begin), chars);
  panel.reset();
  host.DestroyWindow();
  return 0;
}
