// The device panel offscreen with the real live search, inside a namespace lab with
// lorvane-camsim answering: rows, updates, the initial sort, status texts, the silent
// camera, and destroying the panel while cameras answer. The rows and their updates run on the
// real clock (the window's 5 s cycle end to end); the silent camera and the adapter that
// arrives run on a search clock ten times faster.
#include <gtest/gtest.h>
#include <signal.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

#include "app/device_messages.h"
#include "discovery/search_time.h"
#include "discovery/unsi_entry.h"
#include "platform/ui/commctrl.h"
#include "platform/ui/detail/qt_bridge.h"
#include "tests/support/netns_lab.h"
#include "tests/support/process_threads.h"
#include "tests/support/scratch_files.h"
#include "tests/support/window/panel_host.h"
#include "tests/support/window/ui_test_support.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Runs the window thread's loop until done() or the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end)
      return false;
    ProcessEvents(10);
  }
  return true;
}

const char* kAllColumns =
    "[ColumnTextOrder]\r\nDevice address(IPv4)=0\r\nMAC address=1\r\nDHCP/Fixed IP(IPv4)=2\r\n"
    "HTTP Port No.=3\r\nModel=4\r\nSerial No.=5\r\nVersion No.=6\r\nIP address of NIC=7\r\n"
    "[ColumnTextVisible]\r\nDevice address(IPv4)=1\r\nMAC address=1\r\nDHCP/Fixed IP(IPv4)=1\r\n"
    "HTTP Port No.=1\r\nModel=1\r\nSerial No.=1\r\nVersion No.=1\r\nIP address of NIC=1\r\n";

class PanelLab : public NetnsLab {
 protected:
  int adapters() const override { return 2; }
  void SetUp() override {
    NetnsLab::SetUp();
    if (IsSkipped())
      return;
    CSearchCameraController::SetDefaultSearchFunctions({});  // the real search
    host_ = std::make_unique<PanelHost>();
  }
  void TearDown() override {
    host_.reset();  // destroys the panel: stops the search
    NetnsLab::TearDown();
  }
  std::size_t Rows() { return host_->list().GetRows().size(); }
  int RowOf(const std::string& mac) {
    const auto& rows = host_->list().GetRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i]->GetMacText() == mac)
        return static_cast<int>(i);
    return -1;
  }
  void Click(int row, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(host_->ListWidget(), Qt::LeftButton, mods, host_->RowPoint(row));
    ProcessEvents(20);
  }

  std::unique_ptr<PanelHost> host_;
};

// The same on a search clock ten times faster: the program's enquiry and expiry periods, each
// passing in a tenth of the time. Waits for the window (and a loaded machine) stay real.
class QuickPanelLab : public PanelLab {
 protected:
  static constexpr int kRate = 10;
  void SetUp() override {
    unsi::set_search_time_rate(kRate);
    PanelLab::SetUp();
  }
  void TearDown() override {
    PanelLab::TearDown();
    unsi::set_search_time_rate(1);
  }
  static std::chrono::milliseconds Quick(std::chrono::milliseconds program_time) {
    return program_time / kRate;
  }
};

TEST_F(PanelLab, CamerasBecomeRowsChangeSortAndCount) {
  write_file(host_->config_path(), kAllColumns);
  host_->OpenPanel();
  const auto opened = Clock::now();
  // No camera answers yet.
  EXPECT_EQ("0 entries(Check firewall and network environment)", host_->panel().GetStatusText(0));
  // The first enquiry goes out on both adapters before camsim listens (a loaded machine
  // may start the search's thread late), so the cameras answer the next one, 5 s later.
  ASSERT_TRUE(PumpUntil(
      [] {
        unsi_adapter_counters counters[4] = {};
        const int adapters = unsi_get_search_counters(counters, 4, nullptr);
        int sent = 0;
        for (int i = 0; i < adapters && i < 4; ++i)
          sent += counters[i].enquiries_sent > 0 ? 1 : 0;
        return sent >= 2;
      },
      5s));
  auto camsim = lab().start_camsim(
      1, {"--count", "3", "--select", "1", "--http-port", "8000", "--http-port-step", "1"});
  ASSERT_TRUE(PumpUntil([&] { return Rows() == 3; }, 8s));

  const int first = RowOf("02-4c-56-00-00-01");
  ASSERT_GE(first, 0);
  EXPECT_EQ((std::vector<std::string>{"192.168.0.100", "02-4c-56-00-00-01", "Fixed IP", "8000",
                                      "LV-100", "SN000001", "1.0.0", "10.77.1.1"}),
            host_->RowTexts(first));
  EXPECT_EQ("3 entries", host_->panel().GetStatusText(0));

  ASSERT_GT(Clock::now() - opened, 1s);

  // Select the first camera, then change its reply: its row is replaced and the main
  // window hears of it with wparam 0.
  Click(RowOf("02-4c-56-00-00-01"));
  ASSERT_FALSE(host_->log().selected.empty());
  EXPECT_EQ(1u, host_->log().selected.back().wp);
  host_->log().Clear();
  camsim->signal(SIGUSR2);
  ASSERT_TRUE(PumpUntil([&] { return !host_->log().selected.empty(); }, 8s));
  EXPECT_EQ(0u, host_->log().selected.back().wp);
  EXPECT_EQ("02-4c-56-00-00-01", host_->log().selected.back().mac);
  EXPECT_EQ("1.0.0-r1", host_->RowTexts(RowOf("02-4c-56-00-00-01"))[6]);
  EXPECT_EQ(3u, Rows());

  // Two selected, then a camera found on the second adapter.
  Click(0);
  Click(2, Qt::ControlModifier);
  EXPECT_EQ("2 entries selected", host_->panel().GetStatusText(1));
  auto second = lab().start_camsim(2, {"--count", "1", "--mac-prefix", "02-00-02"});
  host_->log().Clear();
  ASSERT_TRUE(PumpUntil([&] { return Rows() == 4; }, 8s));
  ProcessEvents(20);
  ASSERT_FALSE(host_->log().status.empty());
  EXPECT_EQ(STATUS_TOTAL, host_->log().status.back());
  EXPECT_EQ("4 entries", host_->panel().GetStatusText(host_->log().status.back()));
  EXPECT_EQ("10.77.2.1", host_->RowTexts(3)[7]);
  SaveSnapshot("device_panel_lab_four_cameras", win::RenderWindow(host_->panel().m_hWnd));
}

// The ports 9998, 9999 and 10000 arrive in that order and sort as texts the other way
// round; "HTTP Port No." is the first shown column of this configuration.
TEST_F(PanelLab, TheListIsSortedByItsFirstShownColumnOneSecondAfterStart) {
  write_file(host_->config_path(),
             "[ColumnTextOrder]\r\nHTTP Port No.=0\r\nDevice address(IPv4)=1\r\nMAC address=2\r\n"
             "DHCP/Fixed IP(IPv4)=3\r\nModel=4\r\nSerial No.=5\r\nVersion No.=6\r\n"
             "IP address of NIC=7\r\n[ColumnTextVisible]\r\nHTTP Port No.=1\r\n"
             "Device address(IPv4)=1\r\nMAC address=1\r\nDHCP/Fixed IP(IPv4)=1\r\nModel=1\r\n"
             "Serial No.=1\r\nVersion No.=1\r\nIP address of NIC=0\r\n");
  auto camsim =
      lab().start_camsim(1, {"--count", "3", "--http-port", "9998", "--http-port-step", "1"});
  const auto opened = Clock::now();  // the timer starts inside
  host_->OpenPanel();
  ASSERT_EQ("HTTP Port No.", host_->HeaderTexts()[0]);
  ASSERT_TRUE(PumpUntil([&] { return Rows() == 3; }, 3s));
  if (Clock::now() - opened < 950ms) {
    EXPECT_EQ("9998", host_->RowTexts(0)[0]);  // arrival order until the timer
  }
  const auto ports = [&] {
    std::vector<std::string> texts;
    for (int row = 0; row < 3; ++row)
      texts.push_back(host_->RowTexts(row)[0]);
    return texts;
  };
  const std::vector<std::string> sorted{"10000", "9998", "9999"};
  // The timer is due at one second; a loaded machine may deliver it a little late.
  EXPECT_TRUE(PumpUntil([&] { return ports() == sorted; }, 3s));
  EXPECT_GE(Clock::now() - opened, 1s);
  EXPECT_EQ(sorted, ports());
}

TEST_F(QuickPanelLab, ASilentCameraIsRemovedAfterAMinute) {
  auto camsim = lab().start_camsim(1, {"--count", "3", "--select", "1"});
  host_->OpenPanel();
  ASSERT_TRUE(PumpUntil([&] { return Rows() == 3; }, 8s));
  camsim->signal(SIGUSR1);
  const auto silent_since = Clock::now();
  ASSERT_TRUE(PumpUntil([&] { return Rows() == 2; }, 75s));
  EXPECT_GT(Clock::now() - silent_since, Quick(54s));
  EXPECT_EQ(-1, RowOf("02-4c-56-00-00-01"));
  EXPECT_EQ("2 entries", host_->panel().GetStatusText(0));
}

// The window's list follows the PC's adapter as the user plugs it in: an address that arrives
// after the panel started lists its cameras within one enquiry cycle (5 s), and when the
// address changes, "IP address of NIC" shows the new one for every camera.
TEST_F(QuickPanelLab, AnAddressThatArrivesOrChangesAfterTheStartIsFollowed) {
  const auto ip = [](const std::string& args) {
    // A child starts in this thread's namespace: the lab's pc.
    return std::system(("ip " + args + " 2>/dev/null").c_str());
  };
  write_file(host_->config_path(), kAllColumns);
  auto camsim = lab().start_camsim(1, {"--count", "3", "--quiet"});
  ASSERT_EQ(0, ip("addr flush dev lvpc1"));
  host_->OpenPanel();
  // Enquiries go out through the other adapter, which has no cameras behind it.
  PumpUntil([] { return false; }, 1500ms);
  EXPECT_EQ(0u, Rows());
  EXPECT_EQ("0 entries(Check firewall and network environment)", host_->panel().GetStatusText(0));

  ASSERT_EQ(0, ip("addr add 10.77.1.1/24 dev lvpc1"));
  const auto added = Clock::now();
  // One cycle, with room for a loaded machine and a sanitizer build.
  ASSERT_TRUE(PumpUntil([&] { return Rows() == 3; }, Quick(5s) + 3s)) << Rows() << " rows";
  const auto took = std::chrono::duration<double>(Clock::now() - added).count();
  std::printf("cameras behind the new address listed %.2f s after it arrived\n", took);
  EXPECT_EQ("3 entries", host_->panel().GetStatusText(0));
  const auto nic_texts = [&] {
    std::vector<std::string> texts;
    for (int row = 0; row < static_cast<int>(Rows()); ++row)
      texts.push_back(host_->RowTexts(row)[7]);  // "IP address of NIC", header item 7
    return texts;
  };
  EXPECT_EQ(std::vector<std::string>(3, "10.77.1.1"), nic_texts());

  // The address changes: the cameras now answer through the new one, and the list says so.
  ASSERT_EQ(0, ip("addr del 10.77.1.1/24 dev lvpc1"));
  ASSERT_EQ(0, ip("addr add 10.77.1.9/24 dev lvpc1"));
  const std::vector<std::string> moved(3, "10.77.1.9");
  EXPECT_TRUE(PumpUntil([&] { return nic_texts() == moved; }, Quick(5s) + 3s))
      << "NIC texts: " << ::testing::PrintToString(nic_texts());
  EXPECT_EQ(3u, Rows()) << "the same cameras, not new ones";
  for (const auto& row : host_->list().GetRows()) {
    const auto& entry = row->GetEntry();
    ASSERT_NE(nullptr, entry);
    const auto& nic = entry->GetNicAddress();
    EXPECT_EQ(1, nic.family);
    EXPECT_EQ(9, nic.bytes[3]) << entry->GetMacText();
  }
}

// Destroying the panel while 1,000 cameras answer, 50 times. In every other run the queue
// holds only 16 events and the window thread does not run, so the receive thread is caught
// waiting inside a delivery when the panel goes; the controller counts such waits.
TEST_F(PanelLab, DestroyingThePanelWhileCamerasAnswerReturnsPromptly) {
  auto camsim = lab().start_camsim(1, {"--count", "1000", "--quiet"});
  host_->OpenPanel();  // warm-up: the window layer's own threads start here
  PumpUntil([&] { return Rows() > 0; }, 7s);
  host_->ClosePanel();
  const int baseline = baseline_thread_count();

  std::mt19937 random(12);
  int caught = 0;
  for (int run = 0; run < 50; ++run) {
    const bool catch_worker = run % 2 == 1;
    host_->OpenPanel([catch_worker](CDeviceViewDlg& panel) {
      if (catch_worker)
        panel.GetController().SetQueueLimit(16);
    });
    const auto wait = std::chrono::milliseconds(200 + random() % 800);
    if (catch_worker)
      std::this_thread::sleep_for(wait);
    else
      PumpUntil([] { return false; }, wait);

    const auto begin = Clock::now();
    win::DestroyWindow(host_->panel().m_hWnd);
    const auto counters = host_->panel().GetController().GetCounters();
    host_->ClosePanel();
    const auto took = Clock::now() - begin;
    EXPECT_LT(took, 6s) << "run " << run;
    EXPECT_EQ(baseline, settled_thread_count(baseline))
        << "run " << run << ": " << process_thread_list();
    caught += counters.waits_released_by_stop > 0;
  }
  std::printf("runs with a worker caught inside a delivery: %d of 50\n", caught);
  EXPECT_GE(caught, 10);
}

}  // namespace
}  // namespace lorvane::test
