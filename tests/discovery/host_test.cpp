// The live list's rules with a stand-in module and a clock the test sets.
#include "discovery/host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "discovery/local_async_host.h"
#include "discovery/vexo/messages.h"

namespace {

// Records what the host asks of the module; runs no search.
class fake_module : public unsi::dm {
 public:
  // Each start hands back the current next_id unchanged, so two starts get the same id unless a
  // test alters it. With report_on_start set, the host hears of a camera while its own call into
  // the module is still on the stack.
  unsigned start_discover(unsi::async_host_interface* host, const unsi::ip_address& nic) override {
    last_host = host;
    last_nic = nic;
    starts.push_back(next_id);
    if (report_on_start)
      host->on_found(*report_on_start);  // a reply that comes before the start returns
    return next_id;
  }
  void stop_discover(unsigned id) override { stops.push_back(id); }
  int search(unsi::search_callback, void*, const unsi::ip_address&, int) override { return 0; }
  int reboot(const unsi::ip_address&, const unsi::network_setting&) override { return 0; }
  int set_network(const unsi::ip_address&, const unsi::network_setting&) override { return 0; }
  int set_time(const unsi::ip_address&, const unsi::time_setting&) override { return 0; }

  // The id is what stop_discover should later receive; a test sets it to 0 to play a module that
  // could not start.
  unsigned next_id = 7;
  // Not owned: the record a test points to must live until the start has returned. Null means the
  // start reports nothing.
  const unsi::device_info* report_on_start = nullptr;
  unsi::async_host_interface* last_host = nullptr;
  unsi::ip_address last_nic;
  // One id per call that reached the module, in call order, so the sizes of these two lists count
  // starts and stops.
  std::vector<unsigned> starts;
  std::vector<unsigned> stops;
};

// Writes every event as one line: "found 00-..-01", "changed", ...
class recording_host : public unsi::async_discover_host {
 public:
  recording_host(unsi::clock_function clock, unsi::module_source source)
      : async_discover_host(std::move(clock), std::move(source)) {}
  void on_found(const unsi::device_info& d) override { add("found", d); }
  void on_lost(const unsi::device_info& d) override { add("lost", d); }
  void on_updated(const unsi::device_info& d) override { add("updated", d); }
  void on_changed() override { events.push_back("changed"); }

  // The two lists do not run in step: "changed" adds an event but no record. After found, changed,
  // updated, changed there are four events and two records, so use records.back() rather than an
  // event's index.
  std::vector<std::string> events;
  std::vector<unsi::device_info> records;

 private:
  // The record is copied whole, which lets a test look at fields the event line leaves out, such
  // as the NIC address or the last-seen time.
  void add(const std::string& what, const unsi::device_info& d) {
    events.push_back(what + " " + unsi_vexo::mac_text(d.mac));
    records.push_back(d);
  }
};

// Cameras made here differ in identity only by the last MAC byte; two calls with the same byte and
// another address describe one camera that moved. The NIC address is the same for each, so tests
// about adapters overwrite it.
unsi::device_info camera(std::uint8_t last_mac_byte, const std::string& address,
                         std::int64_t seen) {
  unsi::device_info d;
  const std::uint8_t mac[6] = {0, 0x1a, 0x2b, 0x3c, 0x4d, last_mac_byte};
  std::memcpy(d.mac, mac, 6);
  unsi::parse_ip_address(address, d.address);
  unsi::parse_ip_address("10.0.0.100", d.nic_address);
  d.model = "VX-1";
  d.last_seen = seen;
  return d;
}

// Both lambdas read the fixture's members at the time they are called, so a test moves time by
// assigning now_ and no real waiting takes place.
class HostTest : public ::testing::Test {
 protected:
  HostTest()
      : module_(std::make_shared<fake_module>()),
        host_([this] { return now_; }, [this] { return module_; }) {}

  // The order of these members matters: they are destroyed in reverse, so host_ goes first, while
  // the clock value and the module its lambdas reach still exist.
  std::int64_t now_ = 1000;
  std::shared_ptr<fake_module> module_;
  recording_host host_;
};

TEST_F(HostTest, UnchangedRepliesGiveOneFoundAndOneChanged) {
  for (int i = 0; i < 5; ++i) {
    // The replies carry times 1000, 1005, 1010, 1015 and 1020 and are otherwise equal. A newer
    // time alone is no change of content, so only the first reply gives events.
    host_.impl().on_found(camera(1, "192.168.0.10", 1000 + 5 * i));
  }
  EXPECT_EQ((std::vector<std::string>{"found 00-1a-2b-3c-4d-01", "changed"}), host_.events);
}

TEST_F(HostTest, ChangedContentGivesUpdatedThenChanged) {
  // One edit to a copied record, and whether the host must treat the result as different content.
  struct change_case {
    std::string name;
    std::function<void(unsi::device_info&)> change;
    bool updated;
  };
  const std::vector<change_case> cases = {
      {"address", [](unsi::device_info& d) { unsi::parse_ip_address("192.168.0.11", d.address); },
       true},
      {"IPv6 automatic address alone", [](unsi::device_info& d) { d.ipv6_auto_address = true; },
       true},
      {"fifth DNS text", [](unsi::device_info& d) { d.dns[4] = "x"; }, true},
      {"second IPv6 DNS text", [](unsi::device_info& d) { d.ipv6_dns[1] = "::1"; }, true},
      {"model", [](unsi::device_info& d) { d.model = "VX-2"; }, true},
      {"module id", [](unsi::device_info& d) { d.module.words[2] = 1; }, true},
      {"IPv4 bytes beyond the fourth", [](unsi::device_info& d) { d.address.bytes[9] = 1; }, false},
      {"NIC address",
       [](unsi::device_info& d) { unsi::parse_ip_address("10.9.9.9", d.nic_address); }, false},
      {"last seen", [](unsi::device_info& d) { d.last_seen += 100; }, false},
  };
  for (const change_case& c : cases) {
    SCOPED_TRACE(c.name);
    // on_found needs neither a started search nor a module, so a constant clock and a null module
    // are enough. A new host for each row keeps an earlier row's camera out of the list.
    recording_host host([] { return 0; }, [] { return nullptr; });
    const unsi::device_info first = camera(1, "192.168.0.10", 1000);
    unsi::device_info second = first;
    c.change(second);
    // Two comparisons exist, one between plain records and one against the packed form. They must
    // give the same answer in each row, or the host would report by a different rule than
    // same_device states.
    EXPECT_EQ(unsi::same_device(first, second), unsi::stored_device(first, 0).same_content(second));
    host.impl().on_found(first);
    host.impl().on_found(second);
    if (c.updated) {
      EXPECT_EQ((std::vector<std::string>{"found 00-1a-2b-3c-4d-01", "changed",
                                          "updated 00-1a-2b-3c-4d-01", "changed"}),
                host.events);
      ASSERT_EQ(1u, host.impl().devices().size());
      // The list must hold the second record, not just announce it; otherwise the next identical
      // reply would count as an update again.
      EXPECT_TRUE(unsi::same_device(second, host.impl().devices()[0]));
    } else {
      // The two events are the found and changed of the first reply; the second added none.
      EXPECT_EQ(2u, host.events.size());
    }
  }
}

// The host keeps each camera packed; what it reports lost is the record it stored,
// field for field, texts with any bytes and lengths included. Every field differs
// from its default, so a field the unpacking drops shows.
TEST(StoredDevice, GivesBackTheRecordItStoredAndComparesAsSameDevice) {
  unsi::device_info d = camera(9, "192.168.0.10", 1234);
  d.http_port = 8080;
  d.serial = std::string("S\0N", 3) + std::string(300, 'x');
  d.software_version = "1.2.3";
  d.rack = "r";
  d.rack_serial = "RS-1";
  d.channel = -3;
  d.slot = 7;
  unsi::parse_ip_address("192.168.0.1", d.gateway);
  unsi::parse_ip_address("255.255.255.0", d.subnet_mask);
  d.dhcp = true;
  d.dns_auto = true;
  d.ipv6_present = true;
  d.ipv6_enabled = true;
  d.ipv6_auto_address = true;
  d.ipv6_dns_auto = true;
  d.ipv6_prefix_length = 64;
  unsi::parse_ip_address("fe80::1", d.ipv6_address);
  unsi::parse_ip_address("fe80::fe", d.ipv6_gateway);
  for (int i = 0; i < 5; ++i) {
    d.dns[i] = "9.9.9." + std::to_string(i);
    d.ipv6_dns[i] = "2001:db8::" + std::to_string(i);
  }
  d.module.words[3] = 5;
  const unsi::stored_device stored(d, 42);
  unsi::device_info back;
  stored.unpack(back);
  EXPECT_TRUE(unsi::same_device(d, back));
  EXPECT_EQ(d.serial, back.serial);
  EXPECT_EQ("192.168.0.10", unsi::to_text(back.address));
  EXPECT_EQ("10.0.0.100", unsi::to_text(back.nic_address));
  EXPECT_EQ(1234, back.last_seen);
  EXPECT_EQ(42u, stored.order());
  EXPECT_TRUE(stored.same_content(d));
  // A text moved from one field to the next is a different record.
  unsi::device_info moved = d;
  moved.dns[4] = moved.dns[3] + moved.dns[4];
  moved.dns[3].clear();
  EXPECT_FALSE(stored.same_content(moved));
  EXPECT_EQ(unsi::same_device(d, moved), stored.same_content(moved));
}

TEST_F(HostTest, CameraHeardThroughTwoAdaptersStaysOneWithTheFirstNic) {
  unsi::device_info through_a = camera(1, "192.168.0.10", 1000);
  unsi::device_info through_b = through_a;
  unsi::parse_ip_address("10.1.1.1", through_b.nic_address);
  host_.impl().on_found(through_a);
  host_.impl().on_found(through_b);
  ASSERT_EQ(1u, host_.impl().devices().size());
  // The second reply differs only in its NIC address, which is not content, so the stored record
  // keeps the adapter it was first heard through.
  EXPECT_EQ("10.0.0.100", unsi::to_text(host_.impl().devices()[0].nic_address));
  EXPECT_EQ(2u, host_.events.size());
}

// When the search closes the socket of the adapter a camera was stored through (the
// adapter went or its address changed), the camera's next reply through another
// adapter takes it over as an update, so its NIC address is the current one.
TEST_F(HostTest, CameraWhoseAdapterWentIsTakenOverByItsReplyThroughAnother) {
  unsi::device_info through_old = camera(1, "192.168.0.10", 1000);
  unsi::device_info through_new = through_old;
  unsi::parse_ip_address("10.1.1.1", through_new.nic_address);
  host_.impl().on_found(through_old);
  // Closing an adapter neither drops its cameras nor reports anything. It only opens the way for a
  // later reply through another adapter to replace the stored NIC address.
  host_.impl().on_adapter_closed(through_old.nic_address);
  host_.impl().on_found(through_old);  // a reply queued before the close: nothing new
  EXPECT_EQ(2u, host_.events.size());
  host_.impl().on_found(through_new);
  host_.impl().on_found(through_new);  // once taken over, the same content is no event
  EXPECT_EQ((std::vector<std::string>{"found 00-1a-2b-3c-4d-01", "changed",
                                      "updated 00-1a-2b-3c-4d-01", "changed"}),
            host_.events);
  ASSERT_EQ(1u, host_.impl().devices().size());
  EXPECT_EQ("10.1.1.1", unsi::to_text(host_.impl().devices()[0].nic_address));
  // The record passed to on_updated already carries the new adapter, so a receiver need not ask
  // the list for it.
  EXPECT_EQ("10.1.1.1", unsi::to_text(host_.records.back().nic_address));

  // An adapter that is open again keeps its cameras, as two open adapters do.
  host_.impl().on_adapter_closed(through_new.nic_address);
  host_.impl().on_adapter_opened(through_new.nic_address);
  host_.impl().on_found(through_old);
  EXPECT_EQ(4u, host_.events.size());
}

TEST_F(HostTest, SilentForMoreThanSixtySecondsIsLost) {
  host_.impl().on_found(camera(1, "192.168.0.10", 1000));
  host_.impl().on_found(camera(2, "192.168.0.11", 1001));
  // Clearing here leaves only what the two expiry checks report.
  host_.events.clear();
  now_ = 1060;  // camera 1 silent for exactly 60 s: kept
  host_.impl().on_expire(60);
  EXPECT_TRUE(host_.events.empty());
  now_ = 1061;  // camera 1 silent for 61 s: lost; camera 2 for 60 s: kept
  host_.impl().on_expire(60);
  EXPECT_EQ((std::vector<std::string>{"lost 00-1a-2b-3c-4d-01", "changed"}), host_.events);
  ASSERT_EQ(1u, host_.impl().devices().size());
  // The remaining camera is told by its last MAC byte, the one given to camera().
  EXPECT_EQ(2, host_.impl().devices()[0].mac[5]);
}

TEST_F(HostTest, IdenticalReplyRefreshesTheLastSeenTime) {
  host_.impl().on_found(camera(1, "192.168.0.10", 1000));
  // This reply gives no event, yet it must move the stored time from 1000 to 1050, because expiry
  // is measured from the latest reply.
  host_.impl().on_found(camera(1, "192.168.0.10", 1050));
  now_ = 1100;  // 50 s after the refresh, 100 s after the first reply
  host_.impl().on_expire(60);
  EXPECT_EQ(2u, host_.events.size()) << "refreshed camera must not be lost";
  // 1111 - 1050 is 61, one second past the limit.
  now_ = 1111;
  host_.impl().on_expire(60);
  EXPECT_EQ("lost 00-1a-2b-3c-4d-01", host_.events[2]);
  // The lost record shows the refreshed time, so the host updated its stored copy and not just a
  // separate timer.
  EXPECT_EQ(1050, host_.records.back().last_seen);
}

TEST_F(HostTest, LostCameraComesBackAsFound) {
  host_.impl().on_found(camera(1, "192.168.0.10", 1000));
  // 2000 - 1000 is far above 60, so the camera leaves the list. Once it is gone, nothing remembers
  // it, and the next reply counts as a first one.
  now_ = 2000;
  host_.impl().on_expire(60);
  host_.impl().on_found(camera(1, "192.168.0.10", 2000));
  EXPECT_EQ(
      (std::vector<std::string>{"found 00-1a-2b-3c-4d-01", "changed", "lost 00-1a-2b-3c-4d-01",
                                "changed", "found 00-1a-2b-3c-4d-01", "changed"}),
      host_.events);
}

TEST_F(HostTest, StatesAndModuleCalls) {
  EXPECT_EQ(unsi::host_never_started, host_.impl().state());
  unsi::ip_address nic;
  unsi::parse_ip_address("10.0.0.100", nic);
  EXPECT_EQ(0, host_.impl().start(nic));
  EXPECT_EQ(unsi::host_running, host_.impl().state());
  // The module is given the inner object from impl(), so its reports enter there and not at the
  // recording_host itself.
  EXPECT_EQ(&host_.impl(), module_->last_host);
  EXPECT_EQ("10.0.0.100", unsi::to_text(module_->last_nic));
  host_.impl().on_found(camera(1, "192.168.0.10", 1000));
  host_.impl().stop();
  EXPECT_EQ(unsi::host_stopped, host_.impl().state());
  // The host must hand back the id that start_discover returned, here 7, for the module to know
  // which search to end.
  EXPECT_EQ((std::vector<unsigned>{7}), module_->stops);
  EXPECT_TRUE(host_.impl().devices().empty());
  EXPECT_EQ(2u, host_.events.size()) << "stop forgets the cameras without reports";
}

// --- the application host behind the entry points ---------------------------

struct collected {
  // Callbacks receive this through their user pointer, so it must outlive the search it is passed
  // to.
  std::vector<std::string> events;
};

// This line also carries the model, which the other collectors leave out; expected texts for found
// therefore end in " VX-1".
void collect_found(const unsi_device* d, void* user) {
  static_cast<collected*>(user)->events.push_back("found " + unsi_vexo::mac_text(d->mac) + " " +
                                                  d->model);
}
void collect_updated(const unsi_device* d, void* user) {
  static_cast<collected*>(user)->events.push_back("updated " + unsi_vexo::mac_text(d->mac));
}
void collect_lost(const unsi_device* d, void* user) {
  static_cast<collected*>(user)->events.push_back("lost " + unsi_vexo::mac_text(d->mac));
}
// The changed callback gets no device: it says only that the list is different.
void collect_changed(void* user) {
  static_cast<collected*>(user)->events.push_back("changed");
}

class LocalHostTest : public ::testing::Test {
 protected:
  LocalHostTest()
      : module_(std::make_shared<fake_module>()),
        host_([this] { return now_; }, [this] { return module_; }) {}

  // All four callbacks share one sink, so the events vector shows their order across kinds.
  // Passing null for changed leaves that one out.
  int start(collected& sink, unsi_changed_callback changed = collect_changed) {
    return host_.start_search(&nic_, collect_found, &sink, collect_updated, &sink, collect_lost,
                              &sink, changed, &sink);
  }

  std::int64_t now_ = 1000;
  std::shared_ptr<fake_module> module_;
  unsi::local_async_host host_;
  // The C structure counts families differently from unsi::ip_address: here 1 is IPv4 and 2 is
  // IPv6, while the parsed addresses use 0 and 1.
  unsi_address nic_{1, {10, 0, 0, 100}};
};

TEST_F(LocalHostTest, SecondStartWhileRunningIsRefusedAndKeepsTheFirstCallbacks) {
  collected first;
  collected second;
  ASSERT_EQ(0, start(first));
  // 405 means the call is refused in the present state. The refusal must come before anything is
  // stored, or the second sink would replace the first.
  EXPECT_EQ(405, start(second));
  host_.impl().on_found(camera(1, "192.168.0.10", 1000));
  EXPECT_EQ(2u, first.events.size());
  EXPECT_TRUE(second.events.empty());
  EXPECT_EQ(1u, module_->starts.size());
}

TEST_F(LocalHostTest, StartStopStartBeginsWithAnEmptyList) {
  collected sink;
  ASSERT_EQ(0, start(sink));
  host_.impl().on_found(camera(1, "192.168.0.10", 1000));
  // Stopping empties the list silently, which is why the same camera is found anew after the next
  // start instead of being taken as a known, unchanged one.
  EXPECT_EQ(0, host_.stop_search());
  EXPECT_EQ(2u, sink.events.size()) << "stop reports nothing";
  ASSERT_EQ(0, start(sink));
  host_.impl().on_found(camera(1, "192.168.0.10", 1000));
  EXPECT_EQ((std::vector<std::string>{"found 00-1a-2b-3c-4d-01 VX-1", "changed",
                                      "found 00-1a-2b-3c-4d-01 VX-1", "changed"}),
            sink.events);
}

TEST_F(LocalHostTest, StopWithoutSearchReportsNothing) {
  // Stopping when nothing runs succeeds with 0, and the module is not called, as there is no id to
  // give it.
  EXPECT_EQ(0, host_.stop_search());
  EXPECT_TRUE(module_->stops.empty());
}

TEST_F(LocalHostTest, NullAndIpv6AddressesChangeNothing) {
  collected sink;
  unsi_address v6{2, {}};
  EXPECT_EQ(400, host_.start_search(nullptr, collect_found, &sink, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr));
  EXPECT_EQ(400, host_.start_search(&v6, collect_found, &sink, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr));
  // A refused address must leave the state as it was; a later valid start is then still the first.
  EXPECT_EQ(unsi::host_never_started, host_.impl().state());
}

TEST_F(LocalHostTest, FamilyZeroAdapterIsTakenAsIpv4) {
  collected sink;
  nic_.family = 0;
  ASSERT_EQ(0, start(sink));
  // The value 0 is accepted as well as 1, and both reach the module as family_ipv4.
  EXPECT_EQ(unsi::family_ipv4, module_->last_nic.family);
  EXPECT_EQ("10.0.0.100", unsi::to_text(module_->last_nic));
}

TEST_F(LocalHostTest, ModuleThatCannotStartStillCountsAsRunning) {
  module_->next_id = 0;
  collected sink;
  ASSERT_EQ(0, start(sink));
  EXPECT_EQ(unsi::host_running, host_.impl().state());
  // The host does not look at the id to decide whether it runs. With id 0 it still refuses a
  // second start, and the stop passes that 0 on to the module.
  EXPECT_EQ(405, start(sink));
  EXPECT_EQ(0, host_.stop_search());
  EXPECT_EQ((std::vector<unsigned>{0}), module_->stops);
}

TEST_F(LocalHostTest, NullChangedCallbackLeavesTheOthers) {
  collected sink;
  ASSERT_EQ(0, start(sink, nullptr));
  host_.impl().on_found(camera(1, "192.168.0.10", 1000));
  // A new address under the same MAC makes this an update. The lost report follows because 2000 -
  // 1001 is above 60.
  unsi::device_info moved = camera(1, "192.168.0.20", 1001);
  host_.impl().on_found(moved);
  now_ = 2000;
  host_.impl().on_expire(60);
  EXPECT_EQ((std::vector<std::string>{"found 00-1a-2b-3c-4d-01 VX-1", "updated 00-1a-2b-3c-4d-01",
                                      "lost 00-1a-2b-3c-4d-01"}),
            sink.events);
}

// A callback that stops the search from inside would join its own thread: the stop
// is refused with 405 and nothing changes, whichever callback tries.
struct stopping_sink {
  // The host is reached through this pointer because the callbacks are captureless lambdas, which
  // convert to plain function pointers and can carry no state of their own.
  unsi::local_async_host* host;
  std::string where;
  std::vector<int> statuses;
};

// Each of the four callbacks comes through here, and only the kind named in where tries to stop.
// The status is stored and checked later, outside the callback.
void stop_inside(const char* kind, void* user) {
  auto* sink = static_cast<stopping_sink*>(user);
  if (sink->where == kind)
    sink->statuses.push_back(sink->host->stop_search());
}

TEST_F(LocalHostTest, StopFromInsideAnyCallbackIsRefused) {
  for (const char* where : {"found", "updated", "lost", "changed"}) {
    SCOPED_TRACE(where);
    stopping_sink sink{&host_, where, {}};
    ASSERT_EQ(0, host_.start_search(
                     &nic_, [](const unsi_device*, void* u) { stop_inside("found", u); }, &sink,
                     [](const unsi_device*, void* u) { stop_inside("updated", u); }, &sink,
                     [](const unsi_device*, void* u) { stop_inside("lost", u); }, &sink,
                     [](void* u) { stop_inside("changed", u); }, &sink));
    // These calls set off each kind at least once: found, then updated through the new address,
    // then lost after 100 seconds, each followed by changed. The "changed" round therefore
    // collects three refusals and the others one.
    host_.impl().on_found(camera(1, "192.168.0.10", now_));
    host_.impl().on_found(camera(1, "192.168.0.11", now_));
    now_ += 100;
    host_.impl().on_expire(60);
    ASSERT_FALSE(sink.statuses.empty());
    for (int status : sink.statuses)
      EXPECT_EQ(405, status);
    EXPECT_EQ(unsi::host_running, host_.impl().state());
    // From outside, the same call succeeds. It also empties the list, so the next round begins
    // with a found again.
    EXPECT_EQ(0, host_.stop_search());
    EXPECT_EQ(unsi::host_stopped, host_.impl().state());
  }
  EXPECT_EQ(4u, module_->stops.size()) << "only the stops from outside reached the module";
}

TEST_F(LocalHostTest, StopFromInsideAReportThatComesBeforeTheStartReturnsIsRefused) {
  const unsi::device_info quick = camera(1, "192.168.0.10", now_);
  module_->report_on_start = &quick;
  stopping_sink sink{&host_, "found", {}};
  ASSERT_EQ(0, host_.start_search(
                   &nic_, [](const unsi_device*, void* u) { stop_inside("found", u); }, &sink,
                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  // The callback ran before the host had received the module's id, so a stop accepted here would
  // have had no id to pass on. The refusal leaves the start to finish normally.
  EXPECT_EQ((std::vector<int>{405}), sink.statuses);
  EXPECT_EQ(unsi::host_running, host_.impl().state());
  EXPECT_TRUE(module_->stops.empty()) << "the refused stop did not reach the module";
  EXPECT_EQ(0, host_.stop_search());
  EXPECT_EQ((std::vector<unsigned>{7}), module_->stops);
}

// A lost callback that throws ends only its own report: the camera is forgotten
// all the same (not reported lost again), and the next check reports the rest.
TEST_F(LocalHostTest, ThrowingLostCallbackLosesOnlyItsOwnReport) {
  collected sink;
  ASSERT_EQ(0, host_.start_search(
                   &nic_, collect_found, &sink, nullptr, nullptr,
                   [](const unsi_device* d, void* user) {
                     collect_lost(d, user);
                     throw std::runtime_error("lost callback fails");
                   },
                   &sink, nullptr, nullptr));
  host_.impl().on_found(camera(1, "192.168.0.10", 1000));
  host_.impl().on_found(camera(2, "192.168.0.11", 1000));
  now_ = 2000;
  // The exception leaves on_expire right after camera 1, before camera 2 is looked at. Camera 1 is
  // already out of the list by then, so the second check starts with camera 2.
  EXPECT_THROW(host_.impl().on_expire(60), std::runtime_error);
  EXPECT_EQ(1u, host_.impl().devices().size());
  EXPECT_THROW(host_.impl().on_expire(60), std::runtime_error);
  EXPECT_TRUE(host_.impl().devices().empty());
  // With the list empty no callback runs, so this check neither throws nor adds an event.
  host_.impl().on_expire(60);
  EXPECT_EQ(
      (std::vector<std::string>{"found 00-1a-2b-3c-4d-01 VX-1", "found 00-1a-2b-3c-4d-02 VX-1",
                                "lost 00-1a-2b-3c-4d-01", "lost 00-1a-2b-3c-4d-02"}),
      sink.events);
}

}  // namespace
