// The engine against awkward peers, over real UDP between namespaces: a flood of
// malformed datagrams around a few real replies, an older kernel that refuses to
// tie a socket to its interface, and one-shot sockets that must not outlive
// their call.
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <set>
#include <thread>

#include "discovery/notices.h"
#include "discovery/unsi.h"
#include "discovery/vexo/adapter_socket.h"
#include "discovery/vexo/discover_thread.h"
#include "discovery/vexo/dm_vexo.h"
#include "tests/net/search_lab.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kFloodPerEnquiry = 6000;
const std::set<std::string> kRealMacs = {"02-99-00-00-00-01", "02-99-00-00-00-02",
                                         "02-99-00-00-00-03"};

std::string framed(const std::string& inside) {
  return "\x02" + inside + "\x03";
}

std::string real_reply(int camera) {
  const std::string n = std::to_string(camera);
  return framed("MAC:02-99-00-00-00-0" + n + "\xFFIPADR:10.77.1.5" + n + "\xFFMODEL:FL-1\xFF");
}

// The malformed datagram number i: no framing, no MAC, a MAC that does not read
// (some starting exactly like a real camera's reply), a bare frame, too long.
std::string malformed(int i) {
  const std::string camera = std::to_string(i % 3 + 1);
  switch (i % 7) {
    case 0:
      return std::string(50, static_cast<char>('a' + i % 26));
    case 1:
      return framed("IPADR:10.1.2.3\xFFMODEL:NOMAC\xFF");
    case 2:
      return framed("MAC:zz-zz-zz-zz-zz-zz\xFF");
    case 3:
      return framed("MAC:02-99-00-00-00-0" + camera + std::string("\0\0", 2) + "\xFF");
    case 4:
      return framed("");
    case 5:
      return framed("MAC:02-99-00-00-00-0" + camera + std::string(1100, 'x') + "\xFF");
    default:
      return framed("MAC:02-99-00\xFF");
  }
}

// A peer in the camera namespace that answers each enquiry with the flood, the
// three real replies spread through it, until stop is set or 40 s have passed.
void flood_peer(const std::atomic<bool>& stop, std::atomic<int>& enquiries) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
  const int send_buffer = 4 << 20;
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUFFORCE, &send_buffer, sizeof send_buffer);
  ::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, "lvcam1", 7);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(2380);
  ASSERT_EQ(0, ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local));
  const auto end = Clock::now() + 40s;
  char buffer[2048];
  while (!stop && Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0)
      continue;
    sockaddr_in from{};
    socklen_t from_size = sizeof from;
    const ssize_t n =
        ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_size);
    if (n != 14 || std::memcmp(buffer,
                               "\x02"
                               "ENQ:",
                               5) != 0)
      continue;
    ++enquiries;
    for (int i = 0; i < kFloodPerEnquiry; ++i) {
      if (i % (kFloodPerEnquiry / 4) == kFloodPerEnquiry / 8) {
        const std::string reply = real_reply(i / (kFloodPerEnquiry / 4) + 1);
        if (reply.find("-04") == std::string::npos)
          ::sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<const sockaddr*>(&from),
                   from_size);
      }
      const std::string d = malformed(i);
      ::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&from), from_size);
    }
  }
  ::close(fd);
}

long resident_kib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0)
      return std::stol(line.substr(6));
  }
  return -1;
}

class FloodLab : public SearchLab {
 protected:
  void start_peer() {
    peer_ = std::thread(
        [this] { lab().run_in_camera_namespace(1, [this] { flood_peer(stop_, enquiries_); }); });
  }
  void TearDown() override {
    stop_ = true;
    if (peer_.joinable())
      peer_.join();
    SearchLab::TearDown();
  }
  std::atomic<bool> stop_{false};
  std::atomic<int> enquiries_{0};
  std::thread peer_;
};

TEST_F(FloodLab, OnlyTheRealCamerasAreListedAndMemoryStaysBounded) {
  start_peer();
  std::this_thread::sleep_for(200ms);
  const long before = resident_kib();
  ASSERT_EQ(0, events_.start(every_adapter_));
  // A real reply lost in the flood comes back with the next enquiry.
  EXPECT_TRUE(events_.wait_count(EventKind::found, 3, 16s));
  std::this_thread::sleep_for(5500ms);  // one more flood after all were found
  EXPECT_GE(enquiries_.load(), 2);
  std::set<std::string> listed;
  for (const auto& e : events_.of(EventKind::found))
    listed.insert(e.mac);
  EXPECT_EQ(kRealMacs, listed);
  EXPECT_EQ(3u, events_.count(EventKind::found));
  EXPECT_EQ(0u, events_.count(EventKind::updated));
  EXPECT_LT(resident_kib() - before, 64 * 1024) << "KiB grown under the flood";
  // The counts tell the flood apart: every enquiry the peer got was counted as sent,
  // and every datagram read off the socket is a reply read, refused as malformed or
  // dropped (once the delivery has caught up).
  unsi_adapter_counters c{};
  std::uint64_t cycles = 0;
  const auto settle_end = Clock::now() + 3s;
  while (Clock::now() < settle_end) {
    ASSERT_EQ(1, unsi_get_search_counters(&c, 1, &cycles));
    if (c.datagrams_received == c.replies_read + c.malformed + c.dropped &&
        c.enquiries_sent == static_cast<std::uint64_t>(enquiries_.load()))
      break;
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(static_cast<std::uint64_t>(enquiries_.load()), c.enquiries_sent);
  EXPECT_EQ(cycles, c.enquiries_sent);
  EXPECT_EQ(c.datagrams_received, c.replies_read + c.malformed + c.dropped);
  EXPECT_GE(c.replies_read, 3u);
  EXPECT_LE(c.replies_read, 3u * c.enquiries_sent);
  // All but the real replies are malformed; the kernel may have dropped some of the
  // flood before we read it, never more than was sent.
  EXPECT_GT(c.malformed, 0u);
  EXPECT_LE(c.datagrams_received, (kFloodPerEnquiry + 3u) * c.enquiries_sent);
  EXPECT_EQ(0, unsi_stop_search());

  // The one-shot search reads the same flood: only the real cameras, each once, although
  // unreadable datagrams with their keys come first. It sends one enquiry, so a real reply
  // the flood pushed out of a slow (sanitized) reader's buffer is not asked again: a few
  // searches together must list all three.
  std::set<std::string> once;
  for (int attempt = 0; attempt < 4 && once != kRealMacs; ++attempt) {
    std::map<std::string, int> seen;
    ASSERT_EQ(0,
              unsi::instance()->search(
                  [](const unsi::device_info& d, void* user) {
                    ++(*static_cast<std::map<std::string, int>*>(user))[unsi_vexo::mac_text(d.mac)];
                    return true;
                  },
                  &seen, unsi::builtin_module_id(), unsi::ip_address{}, 2));
    for (const auto& [mac, times] : seen) {
      EXPECT_EQ(1u, kRealMacs.count(mac)) << mac;
      EXPECT_EQ(1, times) << mac;
      once.insert(mac);
    }
  }
  EXPECT_EQ(kRealMacs, once);
}

// A queue too small for a burst drops what does not fit and counts it; the next
// enquiry brings the dropped replies back. The counts match what the simulator sent.
TEST_F(SearchLab, RepliesDroppedForAFullQueueAreCountedAndComeBack) {
  // Paced, so that only the blocked first report makes the queue overflow.
  auto camsim = lab().start_camsim(1, {"--count", "200", "--rate", "2000", "--quiet"});
  const auto saved_queue = unsi_vexo::live_queue_datagrams.load();
  const auto saved_cycle = unsi_vexo::search_cycle_ms.load();
  unsi_vexo::live_queue_datagrams = 8;
  unsi_vexo::search_cycle_ms = 1000;
  // The first report blocks for a while, so the burst meets a full queue.
  struct Slow {
    std::atomic<int> found{0};
  } slow;
  const int status = unsi_start_search(
      &every_adapter_,
      [](const unsi_device*, void* user) {
        if (static_cast<Slow*>(user)->found.fetch_add(1) == 0)
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
      },
      &slow, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  unsi_vexo::live_queue_datagrams = saved_queue;
  unsi_vexo::search_cycle_ms = saved_cycle;
  ASSERT_EQ(0, status);
  const auto end = Clock::now() + 20s;
  while (slow.found < 200 && Clock::now() < end)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(200, slow.found.load()) << "the next enquiries bring the dropped replies back";
  // Between two enquiries (1 s apart), once the last one's replies are all in.
  unsi_adapter_counters c{};
  const auto settle_end = Clock::now() + 3s;
  std::size_t replies = 0;
  while (Clock::now() < settle_end) {
    ASSERT_EQ(1, unsi_get_search_counters(&c, 1, nullptr));
    replies = 0;
    const auto logged = camsim->log_of("enquiry");
    for (const auto& e : logged)
      replies += e.value("replies", std::size_t{0});
    if (logged.size() == c.enquiries_sent && c.datagrams_received == replies &&
        c.datagrams_received == c.replies_read + c.malformed + c.dropped)
      break;
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(camsim->log_of("enquiry").size(), c.enquiries_sent);
  EXPECT_EQ(replies, c.datagrams_received);
  EXPECT_GT(c.dropped, 0u) << "a queue of 8 cannot hold a burst of 200";
  EXPECT_EQ(0u, c.malformed);
  EXPECT_EQ(c.datagrams_received, c.replies_read + c.dropped);
  EXPECT_EQ(0, unsi_stop_search());
}

std::vector<std::string> g_unicast_only;

void note_unicast_only(const char* name, const char* address) {
  g_unicast_only.push_back(std::string(name) + " " + address);
}

int refuse_device(int, const char*) {
  errno = EPERM;
  return -1;
}

// Before Linux 5.7 an unprivileged process may not tie a socket to an interface:
// the search then hears unicast answers through the adapter's address and says so.
TEST_F(SearchLab, WithoutInterfaceBindingUnicastAnswersStillArrive) {
  const auto saved_bind = unsi_vexo::bind_to_device;
  unsi_vexo::bind_to_device = refuse_device;
  const auto saved_handler = unsi::set_unicast_only_handler(note_unicast_only);
  g_unicast_only.clear();
  std::map<std::string, std::size_t> found;
  for (const char* mode : {"unicast", "broadcast"}) {
    auto camsim = lab().start_camsim(1, {"--count", "3", "--reply", mode});
    std::set<std::string> macs;
    unsi::instance()->search(
        [](const unsi::device_info& d, void* user) {
          static_cast<std::set<std::string>*>(user)->insert(unsi_vexo::mac_text(d.mac));
          return true;
        },
        &macs, unsi::builtin_module_id(), unsi::ip_address{}, 1);
    found[mode] = macs.size();
    camsim->stop();
  }
  unsi_vexo::bind_to_device = saved_bind;
  unsi::set_unicast_only_handler(saved_handler);
  EXPECT_EQ(3u, found["unicast"]);
  EXPECT_EQ(0u, found["broadcast"]) << "broadcast answers cannot reach an address-bound socket";
  ASSERT_FALSE(g_unicast_only.empty());
  EXPECT_EQ("lvpc1 10.77.1.1", g_unicast_only[0]);
}

// One-shot operations release their sockets while their I/O service still exists.
TEST_F(SearchLab, OneShotOperationsLeaveNoSocketBehind) {
  auto camsim = lab().start_camsim(1, {"--count", "2"});
  auto module = std::dynamic_pointer_cast<unsi_vexo::dm_vexo>(
      unsi::instance()->find_module(unsi::builtin_module_id()));
  ASSERT_TRUE(module);
  int calls = 0;
  EXPECT_EQ(0, module->search([&](const unsi::device_info&, void*) { return ++calls > 0; }, nullptr,
                              unsi::ip_address{}, 1));
  EXPECT_EQ(2, calls);
  EXPECT_EQ(0u, module->oneshot_sockets());
  unsi::network_setting reboot;
  const std::uint8_t mac[6] = {0x02, 0x4c, 0x56, 0x00, 0x00, 0x01};
  std::memcpy(reboot.mac, mac, 6);
  reboot.user = "admin";
  reboot.password = "wrong";
  module->reboot(unsi::ip_address{}, reboot);
  EXPECT_EQ(0u, module->oneshot_sockets());
  // A foreign address fails to bind: released as well.
  EXPECT_EQ(unsi::result_bind_failed,
            module->search(nullptr, nullptr, unsi::make_ipv4(192, 0, 2, 1), 1));
  EXPECT_EQ(0u, module->oneshot_sockets());
}

}  // namespace
}  // namespace lorvane::test
