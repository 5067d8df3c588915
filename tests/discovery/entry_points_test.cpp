// The entry points lorvane-cli uses, where they decide something themselves:
// refusals before anything is sent, the adapter and count records, address texts
// and the notice hook. Nothing here sends a datagram.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "discovery/entry_records.h"
#include "discovery/notices.h"
#include "discovery/unsi.h"
#include "discovery/unsi_entry.h"

namespace {

// An address no adapter of this machine has: even a request that got past the
// checks could not bind a socket there, so nothing would leave.
const unsi_address kNowhere{UNSI_FAMILY_IPV4, {192, 0, 2, 1}};
// This is the well-formed address fe80::, with the unlisted bytes zero, so only its family makes
// it unfit as an adapter.
const unsi_address kIpv6{UNSI_FAMILY_IPV6, {0xfe, 0x80}};
const std::uint8_t kMac[6] = {0x02, 0x10, 0x01, 0x00, 0x00, 0x01};

// Each call is stored with a name and run in the loop at the end, so a failure shows which request
// was let through. The lambdas may hold the local records by reference because they run before the
// test returns.
TEST(EntryPoints, MissingRecordsAndIpv6AdaptersAreBadRequests) {
  unsi_device device{};
  const char user[] = "installer";
  unsi_reboot_request reboot{};
  unsi_reboot_request no_user{};
  no_user.user_length = 3;  // a length without its text
  // The user part is complete here, so the refusal has to come from the password, which has a
  // length of 2 and a null pointer.
  unsi_reboot_request no_password{};
  no_password.user = user;
  // sizeof counts the closing NUL, which isn't part of the length: the array has 10 bytes and the
  // name 9.
  no_password.user_length = sizeof user - 1;
  no_password.password_length = 2;
  const unsi_time_setting time{};
  struct Case {
    const char* name;
    std::function<int()> call;
  };
  const std::vector<Case> cases = {
      {"search: no adapter",
       [] { return unsi_search_once(nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr); }},
      {"search: IPv6 adapter",
       [] { return unsi_search_once(&kIpv6, 0, nullptr, nullptr, nullptr, 0, nullptr); }},
      {"find: no adapter", [&] { return unsi_find_device(nullptr, kMac, 0, &device); }},
      {"find: IPv6 adapter", [&] { return unsi_find_device(&kIpv6, kMac, 0, &device); }},
      {"find: no MAC", [&] { return unsi_find_device(&kNowhere, nullptr, 0, &device); }},
      {"find: nowhere to put it", [] { return unsi_find_device(&kNowhere, kMac, 0, nullptr); }},
      {"reboot: no adapter", [&] { return unsi_reboot(nullptr, &reboot); }},
      {"reboot: IPv6 adapter", [&] { return unsi_reboot(&kIpv6, &reboot); }},
      {"reboot: no request", [] { return unsi_reboot(&kNowhere, nullptr); }},
      {"reboot: user length without text", [&] { return unsi_reboot(&kNowhere, &no_user); }},
      {"reboot: password length without text",
       [&] { return unsi_reboot(&kNowhere, &no_password); }},
      {"time: no adapter", [&] { return unsi_set_time(nullptr, &time); }},
      {"time: IPv6 adapter", [&] { return unsi_set_time(&kIpv6, &time); }},
      {"time: no setting", [] { return unsi_set_time(&kNowhere, nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UNSI_BAD_REQUEST, c.call());
  }
}

TEST(EntryPoints, ARefusedSearchCountsNoAdapterAndReportsNoCamera) {
  unsi_adapter_counters counts[2];
  // Both records are filled with 0x5a so that a write into the first one can be seen afterwards.
  std::memset(counts, 0x5a, sizeof counts);
  // A wrong start value: the refused call must set it to 0 itself, while reported starts at 0 and
  // must stay there.
  int adapters = 7;
  int reported = 0;
  // A lambda without captures converts to a plain function pointer, so the counter has to travel
  // through the user pointer.
  const auto count = [](const unsi_device*, void* user) { ++*static_cast<int*>(user); };
  EXPECT_EQ(UNSI_BAD_REQUEST, unsi_search_once(&kIpv6, 0, count, &reported, counts, 2, &adapters));
  EXPECT_EQ(0, adapters);
  EXPECT_EQ(0, reported);
  EXPECT_EQ(0x5a, counts[0].adapter[0]) << "no record is written";
}

TEST(EntryAdapter, CopiesTheAdapterAndCutsALongName) {
  unsi::adapter_info info;
  // The name has 80 characters and changes letter before the cut: 40 a and 23 b make the 63 that
  // fit beside the NUL.
  info.name = std::string(40, 'a') + std::string(40, 'b');
  info.description = "veth";
  info.index = 17;
  const std::uint8_t mac[6] = {0x02, 0x4c, 0x56, 0x0a, 0xbc, 0xff};
  std::memcpy(info.mac, mac, 6);
  unsi::parse_ip_address("10.77.1.1", info.address);
  unsi::parse_ip_address("255.255.255.0", info.mask);
  unsi::parse_ip_address("10.77.1.254", info.gateway);

  unsi_adapter out;
  std::memset(&out, 0x7f, sizeof out);  // stale bytes must not show through
  unsi::to_entry(info, out);
  EXPECT_EQ(std::string(40, 'a') + std::string(23, 'b'), out.name) << "cut to 63 and a NUL";
  EXPECT_EQ(17u, out.index);
  EXPECT_EQ(0, std::memcmp(mac, out.mac, 6));
  EXPECT_EQ(UNSI_FAMILY_IPV4, out.address.family);
  EXPECT_EQ(10, out.address.bytes[0]);
  EXPECT_EQ(1, out.address.bytes[3]);
  // An IPv4 address fills just the first four bytes; the fifth must be zero, not the stale 0x7f.
  EXPECT_EQ(0, out.address.bytes[4]);
  EXPECT_EQ(UNSI_FAMILY_IPV4, out.subnet_mask.family);
  EXPECT_EQ(255, out.subnet_mask.bytes[2]);
  EXPECT_EQ(0, out.subnet_mask.bytes[3]);
  EXPECT_EQ(254, out.gateway.bytes[3]);
}

// The five figures all differ, so two that were swapped in the copy would fail their checks.
TEST(EntryAdapter, CountsKeepEveryFigureAndCutALongName) {
  unsi::adapter_counters counts;
  counts.name = std::string(70, 'n');
  unsi::parse_ip_address("10.77.2.1", counts.address);
  counts.open = true;
  counts.enquiries_sent = 3;
  counts.datagrams_received = 5'000'000'000ULL;  // past 32 bits
  counts.replies_read = 75;
  counts.malformed = 2;
  counts.dropped = 1;

  unsi_adapter_counters out;
  std::memset(&out, 0x7f, sizeof out);
  unsi::to_entry(counts, out);
  EXPECT_EQ(std::string(63, 'n'), out.adapter);
  EXPECT_EQ(UNSI_FAMILY_IPV4, out.address.family);
  EXPECT_EQ(2, out.address.bytes[2]);
  EXPECT_EQ(0, out.address.bytes[15]);
  EXPECT_EQ(1, out.open);
  EXPECT_EQ(3u, out.enquiries_sent);
  EXPECT_EQ(5'000'000'000ULL, out.datagrams_received);
  EXPECT_EQ(75u, out.replies_read);
  EXPECT_EQ(2u, out.malformed);
  EXPECT_EQ(1u, out.dropped);
}

// The system's adapter list (read only): the count is the engine's, and no more
// records than there is room for are written.
TEST(EntryAdapter, ListFillsAtMostItsRoomAndTellsTheWholeCount) {
  std::vector<unsi::adapter_info> engine;
  const int expected = unsi::instance()->get_adapters(engine);
  // With no array and no room, the call just counts.
  ASSERT_EQ(expected, unsi_get_adapters(nullptr, 0));
  if (expected < 1)
    GTEST_SKIP() << "this machine has no adapter with a hardware address";
  // The array holds one more record than the call is told about, so a write past the given room
  // lands in out[1], where the last check finds it.
  unsi_adapter out[2];
  std::memset(out, 0x5a, sizeof out);
  // The return value is the number of adapters found, not of records written: with three adapters
  // it is 3 although one record is filled.
  EXPECT_EQ(expected, unsi_get_adapters(out, 1));
  EXPECT_EQ(engine[0].name.substr(0, 63), out[0].name);
  EXPECT_EQ(unsi::to_entry(engine[0].address).bytes[3], out[0].address.bytes[3]);
  EXPECT_EQ(0x5a, out[1].name[0]) << "the second record is past the room given";
}

TEST(EntryAddress, TextsReadAsTheEngineReadsThem) {
  struct Case {
    const char* text;
    int status;
    std::int32_t family;
    std::uint8_t first;
    std::uint8_t last;
  };
  const std::vector<Case> cases = {
      {"10.77.1.1", UNSI_OK, UNSI_FAMILY_IPV4, 10, 0},
      {"0.0.0.0", UNSI_OK, UNSI_FAMILY_IPV4, 0, 0},
      {"fe80::1", UNSI_OK, UNSI_FAMILY_IPV6, 0xfe, 1},
      {"", UNSI_BAD_REQUEST, 0, 0, 0},
      {"10.77.1", UNSI_BAD_REQUEST, 0, 0, 0},
      {"10.77.1.256", UNSI_BAD_REQUEST, 0, 0, 0},
      {"eth0", UNSI_BAD_REQUEST, 0, 0, 0},
      {"fe80::1::2", UNSI_BAD_REQUEST, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // 99 and the 0x5a below are stale values. A good text must replace both, even byte 15 of an
    // IPv4 address, and a refused one must leave both.
    unsi_address out{99, {}};
    out.bytes[15] = 0x5a;
    ASSERT_EQ(c.status, unsi_parse_address(c.text, &out));
    if (c.status != UNSI_OK) {
      EXPECT_EQ(99, out.family) << "left alone";
      EXPECT_EQ(0x5a, out.bytes[15]);
      continue;
    }
    EXPECT_EQ(c.family, out.family);
    EXPECT_EQ(c.first, out.bytes[0]);
    EXPECT_EQ(c.last, out.bytes[15]);
  }
  unsi_address out{};
  EXPECT_EQ(UNSI_BAD_REQUEST, unsi_parse_address(nullptr, &out));
  EXPECT_EQ(UNSI_BAD_REQUEST, unsi_parse_address("10.0.0.1", nullptr));
}

// The handler gets no user pointer, so it leaves its results in a global, which the test empties
// before use.
std::vector<std::string> g_noticed;

void note(const char* name, const char* address) {
  g_noticed.push_back(std::string(name) + " " + address);
}

TEST(EntryNotices, TheHandlerHearsTheEngineAndIsHandedBack) {
  g_noticed.clear();
  // Setting a handler returns the one before it. This first null holds only if nothing else in the
  // process has left a handler set.
  EXPECT_EQ(nullptr, unsi_set_unicast_only_handler(note));
  unsi::report_unicast_only("lvpc1", "10.77.1.1");
  // Passing null removes the handler and returns note. Without this step the second report would
  // be recorded too, and the handler would outlive the test.
  EXPECT_EQ(note, unsi_set_unicast_only_handler(nullptr));
  unsi::report_unicast_only("lvpc2", "10.77.2.1");  // nobody listens any more
  EXPECT_EQ(std::vector<std::string>{"lvpc1 10.77.1.1"}, g_noticed);
}

TEST(EntrySocket, TyingNeedsAnAdapterName) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  // errno is cleared before each call, since calls that succeed need not reset it and an old error
  // could pass for a new one.
  errno = 0;
  EXPECT_EQ(-1, unsi_tie_to_adapter(fd, nullptr));
  EXPECT_EQ(EINVAL, errno);
  errno = 0;
  // The name is short enough for a Linux interface name. Any non-zero errno passes, so the test
  // doesn't depend on which reason the system gives.
  EXPECT_EQ(-1, unsi_tie_to_adapter(fd, "lv-no-such-if"));
  EXPECT_NE(0, errno) << "the system's reason is kept for the user";
  ::close(fd);
}

}  // namespace
