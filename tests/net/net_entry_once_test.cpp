// The one-shot entry points against lorvane-camsim over real UDP between
// namespaces: the search that hands its cameras over once it has ended, with its
// counts per adapter; the look-up of one camera; reboot and time from their records.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/command_lab.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string mac_of(const std::uint8_t mac[6]) {
  // Six two-digit groups, five hyphens and the terminating zero make 12 + 5 + 1 = 18 characters.
  char text[18];
  std::snprintf(text, sizeof text, "%02x-%02x-%02x-%02x-%02x-%02x", mac[0], mac[1], mac[2], mac[3],
                mac[4], mac[5]);
  return text;
}

std::string dotted(const unsi_address& a) {
  return std::to_string(a.bytes[0]) + "." + std::to_string(a.bytes[1]) + "." +
         std::to_string(a.bytes[2]) + "." + std::to_string(a.bytes[3]);
}

struct Reported {
  // Taken when the struct is built, so a Reported has to be created on the same thread that then
  // calls the search.
  std::thread::id caller = std::this_thread::get_id();
  bool on_another_thread = false;
  std::vector<std::string> cameras;  // "MAC via NIC"
};

void report(const unsi_device* device, void* user) {
  auto* r = static_cast<Reported*>(user);
  // The flag is set and not cleared again, so a single report from a foreign thread among many is
  // enough to fail the test.
  if (std::this_thread::get_id() != r->caller)
    r->on_another_thread = true;
  r->cameras.push_back(mac_of(device->mac) + " via " + dotted(device->nic_address));
}

class OnceLab : public CommandLab {
 protected:
  int adapters() const override { return 2; }
};

TEST_F(OnceLab, SearchHandsOverEveryCameraOnTheCallingThreadAndCountsEachAdapter) {
  auto first = lab().start_camsim(1, {"--count", "3", "--mac-prefix", "02-20-01"});
  auto second = lab().start_camsim(2, {"--count", "2", "--mac-prefix", "02-20-02"});

  Reported reported;
  // Room for more records than the two adapters expected; the check that adapters is 2 comes
  // before the loop and keeps its index inside this array.
  unsi_adapter_counters counts[4];
  int adapters = 0;
  ASSERT_EQ(UNSI_OK, unsi_search_once(&every_adapter_, 2, report, &reported, counts, 4, &adapters));
  EXPECT_FALSE(reported.on_another_thread);
  // Cameras on two adapters may answer in any order, so the list is sorted to match the text order
  // of the expected one.
  std::sort(reported.cameras.begin(), reported.cameras.end());
  const std::vector<std::string> expected = {
      "02-20-01-00-00-01 via 10.77.1.1", "02-20-01-00-00-02 via 10.77.1.1",
      "02-20-01-00-00-03 via 10.77.1.1", "02-20-02-00-00-01 via 10.77.2.1",
      "02-20-02-00-00-02 via 10.77.2.1"};
  EXPECT_EQ(expected, reported.cameras);
  ASSERT_EQ(2, adapters);
  for (int i = 0; i < adapters; ++i) {
    const unsi_adapter_counters& c = counts[i];
    SCOPED_TRACE(c.adapter);
    // No order of the records is assumed: the adapter's name picks the expected values, and the
    // next check rejects a name that is neither of the two.
    const bool is_first = std::string(c.adapter) == "lvpc1";
    EXPECT_TRUE(is_first || std::string(c.adapter) == "lvpc2");
    EXPECT_EQ(is_first ? "10.77.1.1" : "10.77.2.1", dotted(c.address));
    EXPECT_EQ(0, c.open) << "the search has ended";
    EXPECT_EQ(1u, c.enquiries_sent);
    // One enquiry per adapter and one reply per simulated camera: 3 on the first, 2 on the second.
    EXPECT_EQ(is_first ? 3u : 2u, c.replies_read);
    EXPECT_EQ(0u, c.malformed);
    EXPECT_EQ(0u, c.dropped);
  }

  // Room for one record: the count still tells both adapters.
  unsi_adapter_counters one[1];
  // The callback may be null when just the counts are wanted. Here adapters becomes 2 although the
  // array holds one record, so a caller must not use it unchecked as the bound for reading the
  // array.
  EXPECT_EQ(UNSI_OK, unsi_search_once(&every_adapter_, 1, nullptr, nullptr, one, 1, &adapters));
  EXPECT_EQ(2, adapters);
}

// A peer on the camera side of adapter 1 that answers the first enquiry it hears
// (within 5 s) with these datagrams, in this order, to the enquiry's sender.
void answer_first_enquiry(const std::string& interface, const std::vector<Bytes>& datagrams,
                          std::atomic<bool>& ready) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  ::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, interface.c_str(),
               static_cast<socklen_t>(interface.size() + 1));
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(2380);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
  ready = true;
  const auto end = Clock::now() + 5s;
  char buffer[2048];
  while (bound && Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0)
      continue;
    sockaddr_in from{};
    socklen_t from_size = sizeof from;
    const ssize_t n =
        ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_size);
    if (n < 5 || std::memcmp(buffer,
                             "\x02"
                             "ENQ:",
                             5) != 0)
      continue;
    for (const Bytes& d : datagrams)
      ::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&from), from_size);
    break;
  }
  ::close(fd);
  ASSERT_TRUE(bound);
}

// Malformed datagrams among the replies are counted as malformed, not as replies,
// and list no camera.
TEST_F(CommandLab, SearchCountsMalformedDatagramsAmongTheRepliesApart) {
  const auto reply = [](const char* mac) {
    return frame({{"MAC", mac}, {"IPADR", "10.77.1.50"}, {"MODEL", "VX-1"}});
  };
  const std::vector<Bytes> datagrams = {
      reply("02-20-05-00-00-01"),
      bytes_of("not framed at all"),
      frame({{"IPADR", "10.77.1.51"}, {"MODEL", "NOMAC"}}),
      frame({{"MAC", "zz-zz-zz-zz-zz-zz"}}),
      reply("02-20-05-00-00-02"),
  };
  std::atomic<bool> ready{false};
  std::thread peer([&] {
    lab().run_in_camera_namespace(
        1, [&] { answer_first_enquiry(lab().adapter(1).camera_interface, datagrams, ready); });
  });
  for (int i = 0; i < 200 && !ready; ++i)
    std::this_thread::sleep_for(10ms);

  Reported reported;
  unsi_adapter_counters counts[2];
  int adapters = 0;
  const int status = unsi_search_once(&every_adapter_, 1, report, &reported, counts, 2, &adapters);
  peer.join();
  ASSERT_EQ(UNSI_OK, status);
  EXPECT_EQ(2u, reported.cameras.size());
  ASSERT_EQ(1, adapters);
  EXPECT_EQ(5u, counts[0].datagrams_received);
  EXPECT_EQ(2u, counts[0].replies_read);
  EXPECT_EQ(3u, counts[0].malformed);
}

TEST_F(CommandLab, FindDeviceEndsWithItsCameraOrGivesTimeout) {
  auto camsim = lab().start_camsim(1, {"--count", "3", "--mac-prefix", "02-20-03"});
  std::uint8_t mac[6];
  parse_mac("02-20-03-00-00-02", mac);
  unsi_device device{};
  const auto begin = Clock::now();
  // The limit of 20 is well above the 15 s allowed below, so a look-up that waited out its whole
  // limit would fail the test.
  ASSERT_EQ(UNSI_OK, unsi_find_device(&every_adapter_, mac, 20, &device));
  EXPECT_LT(Clock::now() - begin, 15s) << "ends as soon as the camera has answered";
  EXPECT_EQ("02-20-03-00-00-02", mac_of(device.mac));
  EXPECT_EQ("10.77.1.1", dotted(device.nic_address));

  // The simulator was started with three cameras, and the one it did find ended in 02; nothing
  // answers for 09, so the look-up runs into its limit.
  parse_mac("02-20-03-00-00-09", mac);
  EXPECT_EQ(UNSI_TIMEOUT, unsi_find_device(&every_adapter_, mac, 1, &device));
}

// The credentials go by pointer and length: a password longer than the network
// setting's field reaches the camera whole.
TEST_F(CommandLab, RebootSendsCredentialsOfAnyLengthAndTimeItsRecord) {
  const std::string password(200, 'p');
  auto camsim = lab().start_camsim(1, {"--count", "1", "--mac-prefix", "02-20-04", "--admin-user",
                                       "installer", "--admin-password", password});
  const std::string user = "installer";
  unsi_reboot_request request{};
  parse_mac("02-20-04-00-00-01", request.mac);
  // The request holds bare pointers into these two strings, so both must stay alive and unchanged
  // until the last reboot call.
  request.user = user.data();
  request.user_length = user.size();
  request.password = password.data();
  request.password_length = password.size();
  EXPECT_EQ(UNSI_OK, unsi_reboot(&every_adapter_, &request));
  // Same buffer, shorter length: 127 of the 200 characters no longer match the camera's password.
  // The refusal shows that the length decides what is sent, not the end of the string.
  request.password_length = 127;
  EXPECT_EQ(UNSI_REFUSED, unsi_reboot(&every_adapter_, &request));
  // The refused request is logged too, so the refusal came after the request had reached the
  // camera.
  EXPECT_EQ(2u, camsim->log_of("reboot").size());

  unsi_time_setting time{};
  parse_mac("02-20-04-00-00-01", time.mac);
  // The record is filled with a MAC, a time and a zone in minutes (540 is UTC+9), and no user or
  // password, although this camera was given both.
  time.time = 1614801967;
  time.time_zone = 540;
  EXPECT_EQ(UNSI_OK, unsi_set_time(&every_adapter_, &time));
  EXPECT_EQ(1u, camsim->log_of("time").size());
}

}  // namespace
}  // namespace lorvane::test
