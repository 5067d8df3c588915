// The live search through the entry points against lorvane-camsim, over real UDP
// between namespaces.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <map>
#include <thread>

#include "tests/net/search_lab.h"
#include "tests/support/raw_client.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;

// Tallies events by MAC: the map's size is the number of distinct cameras, and a value above 1
// exposes one reported twice. Events for MACs A, B, A give size 2, with A at 2 and B at 1.
std::map<std::string, int> found_per_mac(const std::vector<SearchEvent>& found) {
  std::map<std::string, int> count;
  for (const auto& e : found)
    ++count[e.mac];
  return count;
}

TEST_F(TwoAdapterSearchLab, AnswersByBroadcastOrUnicastArriveThroughTheirOwnAdapter) {
  // "both" sends every reply twice; the camera must still be found once.
  for (const char* mode : {"broadcast", "unicast", "both"}) {
    SCOPED_TRACE(mode);
    // The recorder outlives the round, so it is emptied before the start. Otherwise the 7 found
    // events of the previous mode would satisfy the wait at once and the changed count would reach
    // 14.
    events_.clear();
    auto first = lab().start_camsim(1, {"--count", "3", "--mac-prefix", "02-00-01", "--reply", mode,
                                        "--first-ip", "192.168.50.10"});
    auto second = lab().start_camsim(2, {"--count", "4", "--mac-prefix", "02-00-02", "--reply",
                                         mode, "--first-ip", "172.16.9.20"});
    ASSERT_EQ(0, events_.start(every_adapter_));
    ASSERT_TRUE(events_.wait_count(EventKind::found, 7, 4s))
        << events_.count(EventKind::found) << " found";
    // Give stragglers (the second copy of each reply) time to arrive.
    std::this_thread::sleep_for(500ms);
    const auto found = events_.of(EventKind::found);
    const auto per_mac = found_per_mac(found);
    EXPECT_EQ(7u, per_mac.size());
    for (const auto& [mac, times] : per_mac)
      EXPECT_EQ(1, times) << mac;
    for (const auto& e : found) {
      // The MAC prefix tells which simulator a camera belongs to. Camera addresses share no
      // leading bytes with the adapters' 10.77.x.1, so the expected nic follows the adapter that
      // carried the reply, not the camera's address.
      const bool behind_first = e.mac.starts_with("02-00-01");
      EXPECT_EQ(behind_first ? "10.77.1.1" : "10.77.2.1", e.nic) << e.mac;
      EXPECT_TRUE(e.address.starts_with(behind_first ? "192.168.50." : "172.16.9.")) << e.mac;
    }
    // One changed event goes with each list change: 7 cameras found, 7 changed. A second copy
    // taken for news would show up here or as an update.
    EXPECT_EQ(7u, events_.count(EventKind::changed));
    EXPECT_EQ(0u, events_.count(EventKind::updated));
    // The stop belongs to the round, because a start during a running search is refused with 405.
    EXPECT_EQ(0, unsi_stop_search());
  }
}

TEST_F(SearchLab, IdenticalAnswersGiveNoEventAChangedAnswerGivesOneUpdate) {
  auto camsim = lab().start_camsim(1, {"--count", "5", "--select", "1"});
  ASSERT_EQ(0, events_.start(every_adapter_));
  ASSERT_TRUE(events_.wait_count(EventKind::found, 5, 4s));
  // Two more enquiries go out (5 s apart) and all five cameras answer them alike.
  ASSERT_TRUE(camsim->wait_for_log("enquiry", 3, 12s));
  // The log shows that the enquiry arrived, not that its answers were handled, so the counts wait
  // a little longer.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(5u, events_.count(EventKind::found));
  EXPECT_EQ(5u, events_.count(EventKind::changed));
  EXPECT_EQ(0u, events_.count(EventKind::updated));

  camsim->signal(SIGUSR2);  // the first camera's SOFTVERSION changes
  // The new version can travel only in an answer, and the next enquiry may be up to 5 s away.
  // Hence 7 s.
  ASSERT_TRUE(events_.wait_count(EventKind::updated, 1, 7s));
  const auto updated = events_.of(EventKind::updated);
  EXPECT_EQ("02-4c-56-00-00-01", updated[0].mac);
  EXPECT_EQ("1.0.0-r1", updated[0].version);
  EXPECT_EQ("10.77.1.1", updated[0].nic);
  // Its next, unchanged, answer is quiet again.
  const std::size_t enquiries = camsim->log_of("enquiry").size();
  ASSERT_TRUE(camsim->wait_for_log("enquiry", enquiries + 1, 7s));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(1u, events_.count(EventKind::updated));
  // 5 found plus 1 updated make 6 changed events.
  EXPECT_EQ(6u, events_.count(EventKind::changed));
  EXPECT_EQ(5u, events_.count(EventKind::found));
  EXPECT_EQ(0u, events_.count(EventKind::lost));
}

TEST_F(SearchLab, StartRulesAndStartStopStartBeginsEmpty) {
  auto camsim = lab().start_camsim(1, {"--count", "3"});
  unsi_address ipv6 = every_adapter_;
  // Copies the address that other starts accept and alters the family alone, so the 400 can be put
  // down to the family.
  ipv6.family = UNSI_FAMILY_IPV6;
  EXPECT_EQ(400, unsi_start_search(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr));
  EXPECT_EQ(400, events_.start(ipv6));
  EXPECT_EQ(0, unsi_stop_search()) << "stop without a search";

  ASSERT_EQ(0, events_.start(every_adapter_));
  // The refused second start must leave the first search running: the three cameras are awaited
  // after it.
  EXPECT_EQ(405, events_.start(every_adapter_));
  ASSERT_TRUE(events_.wait_count(EventKind::found, 3, 4s));
  EXPECT_EQ(0, unsi_stop_search());
  EXPECT_EQ(0u, events_.count(EventKind::lost)) << "stop forgets silently";

  // The list starts empty again: every camera is found anew.
  events_.clear();
  ASSERT_EQ(0, events_.start(every_adapter_));
  ASSERT_TRUE(events_.wait_count(EventKind::found, 3, 4s));
  EXPECT_EQ(3u, found_per_mac(events_.of(EventKind::found)).size());
  EXPECT_EQ(0u, events_.count(EventKind::updated));
}

TEST_F(TwoAdapterSearchLab, SearchThroughOneAdapterAddressUsesOnlyThatAdapter) {
  auto first = lab().start_camsim(1, {"--count", "2", "--mac-prefix", "02-00-01"});
  auto second = lab().start_camsim(2, {"--count", "2", "--mac-prefix", "02-00-02"});
  ASSERT_EQ(0, events_.start(ipv4(10, 77, 2, 1)));
  ASSERT_TRUE(events_.wait_count(EventKind::found, 2, 4s));
  // The wait returns at the second event, so the pause gives cameras behind the other adapter a
  // chance to appear and break the count.
  std::this_thread::sleep_for(500ms);
  const auto found = events_.of(EventKind::found);
  EXPECT_EQ(2u, found.size());
  for (const auto& e : found) {
    EXPECT_TRUE(e.mac.starts_with("02-00-02")) << e.mac;
    EXPECT_EQ("10.77.2.1", e.nic);
  }
  EXPECT_TRUE(first->log_of("enquiry").empty()) << "nothing went out of the other adapter";
}

TEST_F(SearchLab, MalformedRepliesAreDroppedAndTheSearchGoesOn) {
  auto camsim = lab().start_camsim(1, {"--count", "2"});
  ASSERT_EQ(0, events_.start(every_adapter_));
  ASSERT_TRUE(events_.wait_count(EventKind::found, 2, 4s));
  // The search's socket, as the camera saw it.
  const std::string source = camsim->log_of("enquiry").at(0)["source"];
  const auto port = static_cast<std::uint16_t>(std::stoi(source.substr(source.find(':') + 1)));

  // A reply carrying MAC 02-99-00-00-00-0<n>, padded with INFO to size bytes.
  const auto reply = [](int n, std::size_t size) {
    Bytes bytes = frame({{"MAC", "02-99-00-00-00-0" + std::to_string(n)}, {"INFO", ""}});
    // The frame's last two bytes close it, so the padding goes in before them and becomes part of
    // INFO's value. The size must not be below the unpadded length, since the subtraction is
    // unsigned.
    bytes.insert(bytes.end() - 2, size - bytes.size(), 'x');
    return bytes;
  };
  struct Case {
    const char* name;
    Bytes datagram;
    bool found;
  };
  // The digit in each MAC ties a found event to its case. The last two cases pin the limit: 1023
  // bytes are accepted, 1024 are not.
  std::vector<Case> cases = {{"first byte not 0x02", reply(1, 100), false},
                             {"last byte not 0x03", reply(2, 100), false},
                             {"1024 bytes", reply(3, 1024), false},
                             {"1023 bytes", reply(4, 1023), true}};
  cases[0].datagram.front() = 0x01;
  cases[1].datagram.back() = 0x04;
  lab().run_in_camera_namespace(1, [&] {
    RawClient camera(lab().adapter(1).camera_interface);
    for (const auto& c : cases)
      camera.send(c.datagram, "10.77.1.1", port);
  });
  // Two simulated cameras plus the one good datagram make 3. The good one is sent last, so its
  // event also shows that the search outlived the bad ones.
  ASSERT_TRUE(events_.wait_count(EventKind::found, 3, 3s));
  std::this_thread::sleep_for(300ms);
  const auto per_mac = found_per_mac(events_.of(EventKind::found));
  for (int n = 1; n <= 4; ++n) {
    const auto& c = cases[static_cast<std::size_t>(n - 1)];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.found ? 1u : 0u, per_mac.count("02-99-00-00-00-0" + std::to_string(n)));
  }
  EXPECT_EQ(3u, per_mac.size());
}

TEST_F(SearchLab, AcceptedSettingShowsAsOneUpdateOfTheLiveList) {
  auto camsim = lab().start_camsim(
      1, {"--count", "2", "--admin-user", "installer", "--admin-password", "pw"});
  ASSERT_EQ(0, events_.start(every_adapter_));
  ASSERT_TRUE(events_.wait_count(EventKind::found, 2, 4s));
  unsi_network_setting setting{};
  // The second simulated camera: the simulator's default prefix 02-4c-56 followed by 00-00-02.
  const std::uint8_t mac[6] = {0x02, 0x4c, 0x56, 0x00, 0x00, 0x02};
  std::memcpy(setting.mac, mac, 6);
  std::strcpy(setting.user, "installer");
  std::strcpy(setting.password, "pw");
  // The flags say which fields count. dhcp keeps the zero from the initialiser, so the DHCP flag
  // here means off and the fixed address takes effect.
  setting.flags = UNSI_SET_DHCP | UNSI_SET_IPV4_ADDRESS | UNSI_SET_DNS_AUTO | UNSI_SET_HTTP_PORT;
  setting.ipv4_address = ipv4(10, 77, 1, 77);
  setting.http_port = 8088;
  setting.dns_auto = 1;
  ASSERT_EQ(0, unsi_set_network(&every_adapter_, &setting));
  ASSERT_TRUE(events_.wait_count(EventKind::updated, 1, 7s));
  const auto updated = events_.of(EventKind::updated);
  EXPECT_EQ("02-4c-56-00-00-02", updated[0].mac);
  EXPECT_EQ("10.77.1.77", updated[0].address);
  EXPECT_EQ(8088, updated[0].http_port);
  // A known MAC with a new address is an update of its entry, not a further camera.
  EXPECT_EQ(2u, events_.count(EventKind::found));
}

TEST_F(SearchLab, StopWhileAThousandCamerasAnswerEndsSoon) {
  // Replies are spread over about 3 s so that the stop lands while they flow.
  auto camsim = lab().start_camsim(1, {"--count", "1000", "--rate", "300"});
  ASSERT_EQ(0, events_.start(every_adapter_));
  // At 300 replies a second, 50 cameras are in after roughly 0.2 s, which leaves most of the 1000
  // still to come when the stop is called.
  ASSERT_TRUE(events_.wait_count(EventKind::found, 50, 4s));
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(0, unsi_stop_search());
  const auto took = std::chrono::steady_clock::now() - begin;
  EXPECT_LT(took, 8s) << "stop took "
                      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                      << " ms";
  // Nothing arrives after the stop returned.
  const std::size_t events = events_.all().size();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(events, events_.all().size());
}

}  // namespace
}  // namespace lorvane::test
