// unsi_set_network against lorvane-camsim over real UDP: statuses, the exact
// request bytes as camsim logged them, the model rule and the model cache.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "tests/net/command_lab.h"

namespace lorvane::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Base64 of "installer:pw", worked out by hand.
constexpr const char* kIdPass = "aW5zdGFsbGVyOnB3";

// Command line for three cameras numbered prefix-00-00-01 to -03, which accept the login
// installer:pw. Models are handed out in list order: with "PLR-300,LV-100" camera 1 is the PLR and
// camera 2 the LV.
std::vector<std::string> options(const char* prefix, const char* models) {
  return {"--count",      "3",         "--mac-prefix",     prefix, "--models", models,
          "--admin-user", "installer", "--admin-password", "pw"};
}

TEST_F(CommandLab, AcceptedSettingsGoOutAsExactlyTheseBytes) {
  auto camsim = lab().start_camsim(1, options("02-10-01", "LV-100"));
  struct Case {
    const char* name;
    unsi_network_setting setting;
    // Kept as readable text; wire_hex turns it into the form in which the simulator logs a
    // request.
    std::string expected;
  };
  std::vector<Case> cases;
  {
    auto s = dhcp_setting("02-10-01-00-00-01", "installer", "pw");
    s.flags |= UNSI_SET_HTTP_PORT | UNSI_SET_IPV4_ADDRESS;
    s.http_port = 8080;
    s.ipv4_address = ipv4(10, 77, 1, 99);  // DHCP on: no address is sent
    cases.push_back({"DHCP on", s,
                     std::string("SETMAC:02-10-01-00-00-01|IDPASS:") + kIdPass +
                         "|DHCP:ON|WEBPORT:8080|DNSAUTO:ON|"});
  }
  {
    auto s = setting_for("02-10-01-00-00-02", "installer", "pw");
    // Assigned whole rather than added to, so exactly these fields are in play. The expected text
    // shows that their order on the wire is fixed by the module, not by the flags.
    s.flags = UNSI_SET_DHCP | UNSI_SET_IPV4_ADDRESS | UNSI_SET_MASK | UNSI_SET_GATEWAY |
              UNSI_SET_DNS_AUTO;
    s.dhcp = 0;
    s.ipv4_address = ipv4(10, 77, 1, 50);
    s.subnet_mask = ipv4(255, 255, 255, 0);
    s.gateway = ipv4(10, 77, 1, 254);
    s.dns_auto = 1;
    cases.push_back({"fixed address with mask and gateway", s,
                     std::string("SETMAC:02-10-01-00-00-02|IDPASS:") + kIdPass +
                         "|DHCP:OFF|IPADR:10.77.1.50|MASK:255.255.255.0|GATEWAY:10.77.1.254|"
                         "DNSAUTO:ON|"});
  }
  {
    auto s = dhcp_setting("02-10-01-00-00-03", "installer", "pw");
    s.dns_auto = 0;
    s.dns_count = 2;
    std::strcpy(s.dns[0], "8.8.8.8");
    std::strcpy(s.dns[1], "0.0.0.0");
    cases.push_back({"manual DNS", s,
                     std::string("SETMAC:02-10-01-00-00-03|IDPASS:") + kIdPass +
                         "|DHCP:ON|DNSAUTO:OFF|DNS1:8.8.8.8|DNS2:0.0.0.0|"});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto begin = Clock::now();
    EXPECT_EQ(0, unsi_set_network(&every_adapter_, &c.setting));
    // The preliminary search ends with the camera's answer, not after 5 s (the
    // margin is for a loaded or sanitized build).
    EXPECT_LT(Clock::now() - begin, 2500ms);
    // The log grows by one network request per round, so back() is the request of this case.
    const auto requests = camsim->log_of("network");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(wire_hex(c.expected), requests.back()["hex"]);
    EXPECT_EQ("ACK", requests.back()["answer"]);
  }
  // Each preliminary search taught the module every model that answered before
  // its camera did: at most one enquiry per camera.
  const std::size_t enquiries = camsim->log_of("enquiry").size();
  EXPECT_GE(enquiries, 1u);
  EXPECT_LE(enquiries, 3u);

  // A second request to a known camera goes out without an enquiry first.
  const auto again = dhcp_setting("02-10-01-00-00-01", "installer", "pw");
  EXPECT_EQ(0, unsi_set_network(&every_adapter_, &again));
  EXPECT_EQ(enquiries, camsim->log_of("enquiry").size());
  // Three cases plus the repeated request make 4.
  EXPECT_EQ(4u, camsim->log_of("network").size());

  // The camera took the fixed address: a bare enquiry shows it.
  RawClient client(lab().adapter(1).pc_interface);
  client.send(frame({{"ENQ", "allinfo"}}));
  // The address checks run only for a reply from camera 2. Without this flag the test would pass
  // if that camera stayed quiet.
  bool seen = false;
  for (const auto& r : client.collect(3, 1500ms)) {
    const std::string text = text_of(r.bytes);
    if (text.find("MAC:02-10-01-00-00-02") != std::string::npos) {
      seen = true;
      // 0xFF ends a field, so including it makes the match cover the whole value and not just its
      // beginning.
      EXPECT_NE(std::string::npos, text.find("IPADR:10.77.1.50\xFF"));
      EXPECT_NE(std::string::npos, text.find("GATEWAY:10.77.1.254\xFF"));
    }
  }
  EXPECT_TRUE(seen);
}

TEST_F(CommandLab, PlrModelGetsUpperCaseMacOthersLowerCase) {
  // The prefix contains letters on purpose: a MAC of digits alone, as in the other tests, looks
  // the same in both cases and could not show the rule.
  auto camsim = lab().start_camsim(1, options("0a-bc-de", "PLR-300,LV-100"));
  const auto plr = dhcp_setting("0a-bc-de-00-00-01", "installer", "pw");
  const auto other = dhcp_setting("0a-bc-de-00-00-02", "installer", "pw");
  EXPECT_EQ(0, unsi_set_network(&every_adapter_, &plr));
  EXPECT_EQ(0, unsi_set_network(&every_adapter_, &other));
  const auto requests = camsim->log_of("network");
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ("0A-BC-DE-00-00-01", requests[0]["target"]);
  EXPECT_EQ("0a-bc-de-00-00-02", requests[1]["target"]);
}

// Older firmware leaves MODEL out of its reply. The preliminary search ends on that
// reply (it used to wait out its 5 s for a model), the camera is cached without a
// model (it used to be searched for again every time), and its requests carry the
// lower-case MAC.
TEST_F(CommandLab, CameraWithoutModelIsSearchedOnceAndNotWaitedFor) {
  const std::string cameras = lab().scratch() + "/cameras.json";
  std::ofstream(cameras) << R"({"cameras": [
      {"mac": "0A-BC-E0-00-00-01", "model": null},
      {"mac": "0a-bc-e0-00-00-02", "model": "LV-100"}]})";
  auto camsim = lab().start_camsim(
      1, {"--cameras", cameras, "--admin-user", "installer", "--admin-password", "pw"});
  const auto setting = dhcp_setting("0a-bc-e0-00-00-01", "installer", "pw");
  EXPECT_EQ(0, unsi_set_network(&every_adapter_, &setting));
  EXPECT_EQ(0, unsi_set_network(&every_adapter_, &setting));
  const auto enquiries = camsim->log_of("enquiry");
  const auto requests = camsim->log_of("network");
  ASSERT_EQ(1u, enquiries.size()) << "the second request searched again";
  ASSERT_EQ(2u, requests.size());
  for (const auto& r : requests) {
    EXPECT_EQ("0a-bc-e0-00-00-01", r["target"]);
    EXPECT_EQ("ACK", r["answer"]);
  }
  // In camsim's own times: the request followed the enquiry's answer, not the end of
  // the search's 5-s time-out.
  const std::int64_t gap =
      requests[0]["unix_ms"].get<std::int64_t>() - enquiries[0]["unix_ms"].get<std::int64_t>();
  EXPECT_LT(gap, 4000) << "the preliminary search waited for a model";
}

TEST_F(CommandLab, RefusalSilenceAndUnknownCamera) {
  const std::string cameras = lab().scratch() + "/cameras.json";
  // The temporary stream is closed at the end of this statement, so the list is complete on disk
  // before the simulator is told to read it. The second camera answers enquiries but keeps quiet
  // on commands.
  std::ofstream(cameras) << R"({"cameras": [
      {"mac": "02-10-02-00-00-01", "model": "LV-100"},
      {"mac": "02-10-02-00-00-02", "model": "LV-200", "mute_commands": true}]})";
  auto camsim = lab().start_camsim(
      1, {"--cameras", cameras, "--admin-user", "installer", "--admin-password", "pw"});

  const auto wrong = dhcp_setting("02-10-02-00-00-01", "installer", "wrong");
  // A camera's refusal gives 447, while no answer at all gives 409, so callers can tell a wrong
  // password from silence.
  EXPECT_EQ(447, unsi_set_network(&every_adapter_, &wrong));
  ASSERT_EQ(1u, camsim->log_of("network").size());
  EXPECT_EQ("NAK", camsim->log_of("network")[0]["answer"]);

  const auto muted = dhcp_setting("02-10-02-00-00-02", "installer", "pw");
  auto begin = Clock::now();
  EXPECT_EQ(409, unsi_set_network(&every_adapter_, &muted));
  EXPECT_GE(Clock::now() - begin, 9s) << "the answer window is about 10 s";
  EXPECT_EQ(2u, camsim->log_of("network").size()) << "the request did go out";

  const std::size_t enquiries = camsim->log_of("enquiry").size();
  const auto unknown = dhcp_setting("02-10-02-00-00-09", "installer", "pw");
  begin = Clock::now();
  // The status is the same 409 as for the muted camera. What differs is the time taken and the
  // request log, which stays at 2.
  EXPECT_EQ(409, unsi_set_network(&every_adapter_, &unknown));
  // An unknown camera still waits out the whole preliminary search.
  EXPECT_GE(Clock::now() - begin, 4900ms);
  // The upper bound rules out an added answer window: 5 s of search plus about 10 s of waiting
  // would take some 15 s.
  EXPECT_LT(Clock::now() - begin, 7s);
  EXPECT_EQ(enquiries + 1, camsim->log_of("enquiry").size()) << "one preliminary search";
  EXPECT_EQ(2u, camsim->log_of("network").size()) << "no request for an unknown camera";
}

// The live search teaches the module every camera it lists: setting one of them
// sends no enquiry of its own, and the PLR rule uses the model the list read.
TEST_F(CommandLab, CameraListedByTheLiveSearchIsSetWithoutAnEnquiry) {
  auto camsim = lab().start_camsim(1, options("0a-bc-df", "PLR-300,LV-100"));
  SearchEvents events;
  // Locals are destroyed in reverse order, so this stop runs before events goes, even when an
  // ASSERT leaves the test early. Otherwise callbacks could write into a destroyed recorder.
  struct Stop {
    ~Stop() { unsi_stop_search(); }
  } stop_before_events_go;
  ASSERT_EQ(0, events.start(every_adapter_));
  ASSERT_TRUE(events.wait_count(EventKind::found, 3, 5s));
  const auto live = camsim->log_of("enquiry");
  ASSERT_FALSE(live.empty());
  // The source address and port identify the live search's socket. An enquiry from a preliminary
  // search would come from a different source and fail the comparison below.
  const std::string live_source = live[0]["source"];

  const auto plr = dhcp_setting("0a-bc-df-00-00-01", "installer", "pw");
  const auto other = dhcp_setting("0a-bc-df-00-00-02", "installer", "pw");
  auto begin = Clock::now();
  EXPECT_EQ(0, unsi_set_network(&every_adapter_, &plr));
  EXPECT_EQ(0, unsi_set_network(&every_adapter_, &other));
  EXPECT_LT(Clock::now() - begin, 2500ms) << "a preliminary search would take 5 s";
  // Stopping here keeps the enquiry log still while it is read. The second stop in the destructor
  // does no harm, since a stop without a search returns 0.
  unsi_stop_search();

  for (const auto& enquiry : camsim->log_of("enquiry"))
    EXPECT_EQ(live_source, enquiry["source"]) << "only the live search's enquiries";
  const auto requests = camsim->log_of("network");
  ASSERT_EQ(2u, requests.size());
  EXPECT_EQ("0A-BC-DF-00-00-01", requests[0]["target"]);
  EXPECT_EQ("0a-bc-df-00-00-02", requests[1]["target"]);
}

TEST_F(CommandLab, IncompleteSettingsAreRefusedWithoutSendingAnything) {
  auto camsim = lab().start_camsim(1, options("02-10-04", "LV-100"));
  const char* mac = "02-10-04-00-00-01";
  // Teach the module the camera first, so that nothing at all needs to be sent.
  const auto known = dhcp_setting(mac, "installer", "pw");
  ASSERT_EQ(0, unsi_set_network(&every_adapter_, &known));
  // Counts log entries of all kinds, so a stray enquiry would be noticed as well as a network
  // request.
  const std::size_t logged = camsim->log().size();

  // Builds a setting that is complete apart from the address passed in, so an address case is
  // refused for its address alone. The accepted call at the end uses the same helper.
  const auto fixed = [&](unsi_address address) {
    auto s = setting_for(mac, "installer", "pw");
    s.flags = UNSI_SET_DHCP | UNSI_SET_IPV4_ADDRESS | UNSI_SET_DNS_AUTO;
    s.ipv4_address = address;
    s.dns_auto = 1;
    return s;
  };
  struct Case {
    const char* name;
    unsi_network_setting setting;
  };
  std::vector<Case> cases = {
      {"DHCP off without an address",
       [&] {
         auto s = fixed(ipv4(10, 0, 0, 1));
         // The address bytes stay in place and just the flag goes: a field without its flag counts
         // as not given.
         s.flags &= ~UNSI_SET_IPV4_ADDRESS;
         return s;
       }()},
      {"loopback address", fixed(ipv4(127, 0, 0, 5))},
      {"multicast address", fixed(ipv4(224, 0, 0, 1))},
      {"first byte zero", fixed(ipv4(0, 1, 2, 3))},
      {"fourth byte zero", fixed(ipv4(10, 0, 0, 0))},
      {"DNS-automatic bit missing",
       [&] {
         auto s = dhcp_setting(mac, "installer", "pw");
         s.flags &= ~UNSI_SET_DNS_AUTO;
         return s;
       }()},
      {"DNS text not an address",
       [&] {
         auto s = dhcp_setting(mac, "installer", "pw");
         s.dns_auto = 0;
         // Announces one DNS entry, but no text is written into dns[0] here, so there is no
         // address to send.
         s.dns_count = 1;
         return s;
       }()},
      {"only the port, no DHCP bit, no IPv6",
       [&] {
         auto s = setting_for(mac, "installer", "pw");
         s.flags = UNSI_SET_HTTP_PORT;
         s.http_port = 81;
         return s;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(400, unsi_set_network(&every_adapter_, &c.setting));
  }
  // A datagram sent by mistake would need a moment to reach the simulator and its log.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(logged, camsim->log().size()) << "nothing reached the camera";

  // The lowest accepted address of the same form goes out.
  const auto accepted = fixed(ipv4(10, 0, 0, 1));
  EXPECT_EQ(0, unsi_set_network(&every_adapter_, &accepted));
}

// Raises the adapter count to two, so a second simulator can listen behind an adapter of its own.
class TwoAdapterCommandLab : public CommandLab {
 protected:
  int adapters() const override { return 2; }
};

TEST_F(TwoAdapterCommandLab, RequestGoesOutThroughEveryAdapter) {
  auto target = lab().start_camsim(1, options("02-10-07", "LV-100"));
  auto others = lab().start_camsim(2, options("02-20-07", "LV-100"));
  const auto s = dhcp_setting("02-10-07-00-00-01", "installer", "pw");
  EXPECT_EQ(0, unsi_set_network(&every_adapter_, &s));
  // The other adapter's copy may still be on its way when the answer ends the wait.
  ASSERT_TRUE(others->wait_for_log("network", 1, 2s));
  const auto answered = target->log_of("network");
  const auto overheard = others->log_of("network");
  ASSERT_EQ(1u, answered.size());
  ASSERT_EQ(1u, overheard.size());
  // Both adapters must carry the same bytes. The second simulator has no camera with the target
  // MAC, so it logs the request with a reason instead of acting on it.
  EXPECT_EQ(answered[0]["hex"], overheard[0]["hex"]);
  EXPECT_EQ("lvcam2", overheard[0]["interface"]);
  EXPECT_EQ("no camera with this MAC", overheard[0]["reason"]);
}

TEST_F(CommandLab, NullArgumentsAreRefused) {
  // A complete setting, so that the 400s below come from the null pointers and the address family.
  const auto s = dhcp_setting("02-10-05-00-00-01", "installer", "pw");
  unsi_address ipv6 = every_adapter_;
  ipv6.family = UNSI_FAMILY_IPV6;
  EXPECT_EQ(400, unsi_set_network(nullptr, &s));
  EXPECT_EQ(400, unsi_set_network(&every_adapter_, nullptr));
  EXPECT_EQ(400, unsi_set_network(&ipv6, &s));
}

}  // namespace
}  // namespace lorvane::test
