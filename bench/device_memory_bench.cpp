// Where the window's bytes per camera go, and the process's resident set with many cameras:
//   1. heap bytes per camera (live allocations, with the allocator's rounding) held by
//        - the controller's copy of a report (a CDeviceEntry waiting in its queue),
//        - the list's row (CDeviceRowModel, the row texts of one camera),
//        - the device panel offscreen with everything it keeps (entry list, rows, control),
//        - the engine's record (the live search with a counting callback, in a lab);
//   2. the resident set of a fresh process running the device panel offscreen with the real
//      search in a namespace lab where lorvane-camsim plays 1,000, 10,000 and 100,000
//      cameras (each in a child process of its own).
// Run by hand; the lab parts need root (they make their own lab and remove it):
//
//   lorvane_bench_device_memory [--cameras N] [--no-lab]
//   lorvane_bench_device_memory --rss N      (one resident-set figure; used by the above)
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/device_messages.h"
#include "app/device_row_model.h"
#include "app/search_camera_controller.h"
#include "app/windows/device_view_dlg.h"
#include "app/windows/kpx_device_list_view.h"
#include "bench/device_list_bench.h"
#include "discovery/unsi_entry.h"
#include "platform/ui/window.h"
#include "tests/support/netns_lab.h"

// ---- Live heap bytes: every allocation counted with its usable size ----

namespace {
std::atomic<long long> g_live_bytes{0};

void* counted_alloc(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr)
    throw std::bad_alloc();
  g_live_bytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}
void counted_free(void* p) noexcept {
  if (p == nullptr)
    return;
  g_live_bytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  return counted_alloc(size);
}
void* operator new[](std::size_t size) {
  return counted_alloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted_alloc(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted_alloc(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  counted_free(p);
}
void operator delete[](void* p) noexcept {
  counted_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  counted_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  counted_free(p);
}

namespace {

using lorvane::bench::Clock;
using lorvane::bench::no_search_start;
using lorvane::bench::no_search_stop;

long long live() {
  return g_live_bytes.load();
}

long status_kib(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(prefix, 0) == 0)
      return std::atol(line.c_str() + prefix.size());
  }
  return -1;
}

// A report as lorvane-camsim sends it by default.
unsi_device camera(int i) {
  unsi_device d{};
  d.mac[0] = 0x02;
  d.mac[1] = 0x4c;
  d.mac[2] = 0x57;
  d.mac[3] = static_cast<std::uint8_t>(i >> 16);
  d.mac[4] = static_cast<std::uint8_t>(i >> 8);
  d.mac[5] = static_cast<std::uint8_t>(i);
  d.address.family = 1;
  d.address.bytes[0] = 10;
  d.address.bytes[1] = 100;
  d.address.bytes[2] = static_cast<std::uint8_t>(i >> 8);
  d.address.bytes[3] = static_cast<std::uint8_t>(i);
  d.nic_address.family = 1;
  d.nic_address.bytes[0] = 10;
  d.nic_address.bytes[1] = 77;
  d.nic_address.bytes[2] = 1;
  d.nic_address.bytes[3] = 1;
  d.subnet_mask.family = 1;
  d.subnet_mask.bytes[0] = d.subnet_mask.bytes[1] = d.subnet_mask.bytes[2] = 255;
  d.gateway = d.address;
  d.gateway.bytes[3] = 1;
  d.http_port = 80;
  std::snprintf(d.model, sizeof d.model, "%s",
                i % 3 == 0   ? "LV-100"
                : i % 3 == 1 ? "LV-200"
                             : "PLR-300");
  std::snprintf(d.serial, sizeof d.serial, "SN%06d", i % 1000000);
  std::snprintf(d.software_version, sizeof d.software_version, "1.0.0");
  std::snprintf(d.dns[0], sizeof d.dns[0], "192.168.0.1");
  std::snprintf(d.dns[1], sizeof d.dns[1], "8.8.8.8");
  return d;
}

void print_per_camera(const char* what, long long bytes, int cameras) {
  std::printf("  %-52s %8.0f bytes\n", what, static_cast<double>(bytes) / cameras);
}

// The controller's copy: reports waiting in its queue (nothing takes them out).
long long controller_bytes(int cameras) {
  CSearchCameraController controller(
      CSearchCameraController::SearchFunctions{&no_search_start, &no_search_stop});
  controller.SetQueueLimit(static_cast<std::size_t>(cameras) + 1);
  controller.Start([] { return true; });
  std::vector<unsi_device> reports;
  const long long before = live();
  for (int i = 0; i < cameras; ++i) {
    const unsi_device d = camera(i);
    CSearchCameraController::OnFound(&d, &controller);
  }
  const long long after = live();
  controller.Stop();
  return after - before;
}

// The rows as the device list makes them: from the entries the panel keeps anyway.
long long row_bytes(int cameras) {
  std::vector<std::shared_ptr<const CDeviceEntry>> entries;
  entries.reserve(static_cast<std::size_t>(cameras));
  for (int i = 0; i < cameras; ++i)
    entries.push_back(std::make_shared<CDeviceEntry>(camera(i)));
  CDeviceRowModel model;
  const long long before = live();
  for (const auto& e : entries)
    model.Add(e);
  return live() - before;
}

void pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  QTimer look;  // the loop sleeps while nothing comes, as the window's does
  look.start(5);
  while (!done() && Clock::now() < end)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The panel with everything it keeps, fed through the controller as the search does.
long long panel_bytes(int cameras, const std::string& config, double* feed_ms) {
  win::Window host;
  host.CreateEx(0, nullptr, "", win::WS_POPUP, win::RECT{0, 0, 700, 500}, nullptr, 0);
  host.ShowWindow(win::SW_SHOW);
  auto panel = std::make_unique<CDeviceViewDlg>();
  panel->GetList().SetConfigPath(config);
  panel->Create(host.m_hWnd);
  panel->MoveWindow(0, 0, 690, 490);
  panel->ShowWindow(win::SW_SHOW);
  pump_until([] { return false; }, std::chrono::milliseconds(200));
  const long long before = live();
  const auto begin = Clock::now();
  std::thread worker([&] {
    for (int i = 0; i < cameras; ++i) {
      const unsi_device d = camera(i);
      CSearchCameraController::OnFound(&d, &panel->GetController());
    }
  });
  pump_until([&] { return panel->GetList().GetRows().size() == static_cast<std::size_t>(cameras); },
             std::chrono::seconds(120));
  *feed_ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  worker.join();
  pump_until([] { return false; }, std::chrono::milliseconds(300));  // the status and a paint
  const long long after = live();
  panel.reset();
  host.DestroyWindow();
  return after - before;
}

struct EngineCount {
  std::atomic<int> found{0};
};
void count_found(const unsi_device*, void* user) {
  ++static_cast<EngineCount*>(user)->found;
}
void ignore(const unsi_device*, void*) {}

// The engine's record: the live search with a callback that keeps nothing.
long long engine_bytes(int cameras, int* heard) {
  lorvane::test::Lab lab(1);
  lab.enter_pc();
  auto camsim = lab.start_camsim(1, {"--count", std::to_string(cameras), "--quiet"});
  EngineCount count;
  unsi_address every{};
  every.family = 1;
  const long long before = live();
  unsi_start_search(&every, &count_found, &count, &ignore, nullptr, &ignore, nullptr, nullptr,
                    nullptr);
  const auto end = Clock::now() + std::chrono::seconds(25);
  while (count.found < cameras && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long long after = live();
  *heard = count.found;
  unsi_stop_search();
  lab.leave_pc();
  return after - before;
}

// One resident-set figure: the panel with the real search while `cameras` answer.
int rss_child(int cameras) {
  lorvane::test::Lab lab(1);
  lab.enter_pc();
  auto camsim = lab.start_camsim(1, {"--count", std::to_string(cameras), "--quiet", "--first-ip",
                                     "10.100.0.1", "--mac-prefix", "02-4c-57"});
  win::Window host;
  host.CreateEx(0, nullptr, "", win::WS_POPUP, win::RECT{0, 0, 700, 500}, nullptr, 0);
  host.ShowWindow(win::SW_SHOW);
  auto panel = std::make_unique<CDeviceViewDlg>();
  panel->GetList().SetConfigPath(lab.scratch() + "/config.ini");
  panel->Create(host.m_hWnd);
  panel->MoveWindow(0, 0, 690, 490);
  panel->ShowWindow(win::SW_SHOW);
  pump_until([&] { return panel->GetList().GetRows().size() == static_cast<std::size_t>(cameras); },
             std::chrono::seconds(22));
  pump_until([] { return false; }, std::chrono::milliseconds(1500));
  std::printf("  %9d %9zu %10.1f %10.1f %14.1f\n", cameras, panel->GetList().GetRows().size(),
              status_kib("VmRSS") / 1024.0, status_kib("VmHWM") / 1024.0, live() / 1048576.0);
  std::fflush(stdout);
  const auto close_begin = Clock::now();
  panel.reset();
  std::printf("  %9s closing the panel: %.1f ms\n", "",
              std::chrono::duration<double, std::milli>(Clock::now() - close_begin).count());
  host.DestroyWindow();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int cameras = 10000;
  int rss = 0;
  bool lab_parts = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--cameras" && i + 1 < argc)
      cameras = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--rss" && i + 1 < argc)
      rss = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--no-lab")
      lab_parts = false;
  }
  const lorvane::bench::OffscreenApp app("lorvane_bench_device_memory");
  const CSearchCameraController::SearchFunctions real =
      CSearchCameraController::DefaultSearchFunctions();
  if (rss > 0)
    return rss_child(rss);

  // Nothing in the heap parts may broadcast: the panel gets stand-ins.
  CSearchCameraController::SetDefaultSearchFunctions({&no_search_start, &no_search_stop});
  char scratch[] = "/tmp/lorvane-memory-XXXXXX";
  const std::string dir = mkdtemp(scratch) ? scratch : "/tmp";
  std::printf("sizeof: CDeviceEntry %zu, CKPXDeviceDetail %zu, unsi_device %zu bytes\n",
              sizeof(CDeviceEntry), sizeof(CKPXDeviceDetail), sizeof(unsi_device));
  std::printf("heap bytes per camera, %d cameras (allocator rounding included):\n", cameras);
  print_per_camera("controller's copy (an entry waiting in its queue)", controller_bytes(cameras),
                   cameras);
  print_per_camera("list's row (CDeviceRowModel)", row_bytes(cameras), cameras);
  double feed_ms = 0;
  print_per_camera("device panel, all it keeps (entries, rows, control)",
                   panel_bytes(cameras, dir + "/config.ini", &feed_ms), cameras);
  std::printf(
      "  (the panel listed the %d reports of one feeding thread in %.1f ms: %.0f per second)\n",
      cameras, feed_ms, cameras / feed_ms * 1000.0);
  std::remove((dir + "/config.ini").c_str());
  rmdir(dir.c_str());

  const std::string why = lorvane::test::lab_unavailable_reason();
  if (!lab_parts || !why.empty()) {
    std::printf("(engine record and resident sets need the lab: %s)\n",
                lab_parts ? why.c_str() : "--no-lab");
    return 0;
  }
  CSearchCameraController::SetDefaultSearchFunctions(real);
  try {
    int heard = 0;
    const long long engine = engine_bytes(cameras, &heard);
    std::printf("  %-52s %8.0f bytes (%d heard)\n", "engine's record (live search, lab)",
                static_cast<double>(engine) / std::max(1, heard), heard);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "device_memory_bench: %s\n", e.what());
  }
  std::printf("\nthe device panel offscreen with the real search, a fresh process per count:\n");
  std::printf("  %9s %9s %10s %10s %14s\n", "cameras", "listed", "RSS MB", "peak MB",
              "live heap MB");
  std::fflush(stdout);
  for (const int count : {1000, 10000, 100000}) {
    const pid_t child = fork();
    if (child == 0) {
      const std::string n = std::to_string(count);
      execl("/proc/self/exe", argv[0], "--rss", n.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  return 0;
}
