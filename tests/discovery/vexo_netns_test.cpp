// The camera module over real UDP: our side in one private network namespace, a
// small stand-in responder in another, joined by a veth pair. Nothing leaves the
// namespaces, and both end with the test's child processes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "discovery/async_host_interface.h"
#include "discovery/result_codes.h"
#include "discovery/unsi.h"
#include "discovery/unsi_entry.h"
#include "tests/support/netns_child.h"
#include "tests/support/netns_peer.h"

namespace {

using lorvane::test::run_program;

// --- the responder (its own tiny codec: it shares no code with the module) ---

struct stand_in_camera {
  // Lower case is what the responder compares with, after lower() has folded the MAC of a request.
  std::string mac;  // lower case
  std::string model;
  std::string address;
  bool broadcast_reply;  // answer the enquiry by broadcast instead of unicast
  // When false, the camera still answers enquiries and is found, but a SETMAC request for it gets
  // no answer at all.
  bool answers_requests;
};

// One camera per path: a PLR model that wants upper case and answers by unicast, a VX that answers
// by broadcast, and a VX that is found but stays silent to requests. Each MAC holds a hex letter,
// because one made of digits alone would read the same in both cases and could not test the case
// rule.
const std::vector<stand_in_camera> cameras = {
    {"02-00-00-00-0a-01", "PLR-200", "10.210.0.50", false, true},
    {"02-00-00-00-0b-01", "VX-1", "10.210.0.51", true, true},
    {"02-00-00-00-0c-01", "VX-2", "10.210.0.52", false, false},
};

std::string lower(std::string s) {
  for (char& c : s) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return s;
}

std::string enquiry_reply(const stand_in_camera& c) {
  std::string r = "\x02";
  for (const std::string& f : {"MAC:" + c.mac, "IPADR:" + c.address, "MODEL:" + c.model,
                               std::string("WEBPORT:80"), std::string("DHCP:OFF")}) {
    r += f;
    r += '\xFF';
  }
  r += '\x03';
  return r;
}

// Answers until killed: enquiries with every camera's reply; requests with ACK
// when the SETMAC digits have the case the camera's model asks for, NAK otherwise
// and for every reboot.
[[noreturn]] void run_responder(int fd) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 1000) <= 0) {
      continue;
    }
    char buffer[2048];
    sockaddr_in from{};
    socklen_t from_size = sizeof from;
    const ssize_t n =
        ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_size);
    if (n <= 0) {
      continue;
    }
    const std::string request(buffer, static_cast<std::size_t>(n));
    // The literal is split after \x02 because a hex escape takes every hex digit that follows, so
    // the E of ENQ would become part of it.
    if (request == std::string("\x02"
                               "ENQ:allinfo\xFF\x03")) {
      for (const stand_in_camera& c : cameras) {
        const std::string r = enquiry_reply(c);
        // The copy keeps the sender's port, so a broadcast reply still goes to the port the
        // enquiry came from; only the address is replaced.
        sockaddr_in to = from;
        if (c.broadcast_reply) {
          to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
        }
        ::sendto(fd, r.data(), r.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        // Both searches must report this camera once: found stays at 3 and oneshot_PLR-200 at 1.
        if (c.model == "PLR-200") {  // the same reply twice
          ::sendto(fd, r.data(), r.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        }
      }
      // The shortest well-formed reply: no fields, shorter than a MAC field's key.
      ::sendto(fd, "\x02\x03", 2, 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
      continue;
    }
    // The 0x02 and "SETMAC:" take 8 bytes and the MAC text 17, so 25 bytes is the least that lets
    // substr(8, 17) return a whole MAC.
    if (request.rfind("\x02SETMAC:", 0) != 0 || request.size() < 25) {
      continue;
    }
    const std::string mac = request.substr(8, 17);
    for (const stand_in_camera& c : cameras) {
      // Matching ignores case, so a MAC in the wrong case still finds its camera and earns a NAK.
      // An unknown MAC or a silent camera gets nothing, which the caller can only see as a
      // time-out.
      if (lower(mac) != c.mac || !c.answers_requests) {
        continue;
      }
      // For PLR-200, "02-00-00-00-0A-01" is acknowledged and "02-00-00-00-0a-01" refused; for VX-1
      // only the lower-case form is acknowledged.
      const bool wants_upper = c.model.rfind("PLR", 0) == 0;
      const bool ok = mac == (wants_upper ? [&] {
        std::string u = c.mac;
        for (char& ch : u) {
          ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
        return u;
      }()
                                          : c.mac) &&
                      request.find("REBOOT:ON") == std::string::npos;
      // The MAC goes back exactly as it was received, in the sender's case.
      const std::string answer = std::string("\x02") + (ok ? "ACK:" : "NAK:") + mac + "\xFF\x03";
      ::sendto(fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from),
               sizeof from);
    }
  }
}

// --- our side ------------------------------------------------------------------

struct found_list {
  // Guards devices: replies are delivered while exercise() merely sleeps and polls, so on_found
  // runs on another thread.
  std::mutex lock;
  std::vector<unsi_device> devices;
};
found_list found;

void on_found(const unsi_device* d, void*) {
  std::lock_guard<std::mutex> guard(found.lock);
  // Stores a copy of the record, so the list does not depend on the pointer once the callback has
  // returned.
  found.devices.push_back(*d);
}

std::string ip_text(const unsi_address& a) {
  return std::to_string(a.bytes[0]) + "." + std::to_string(a.bytes[1]) + "." +
         std::to_string(a.bytes[2]) + "." + std::to_string(a.bytes[3]);
}

long long ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

unsi_network_setting dhcp_setting(const std::uint8_t mac[6]) {
  unsi_network_setting s;
  // Every field not filled in below stays zero, including any address; the set_incomplete step
  // relies on that.
  std::memset(&s, 0, sizeof s);
  std::memcpy(s.mac, mac, 6);
  std::strcpy(s.user, "admin");
  std::strcpy(s.password, "pw");
  s.flags = UNSI_SET_DHCP | UNSI_SET_DNS_AUTO;
  s.dhcp = 1;
  s.dns_auto = 1;
  return s;
}

// Builds the two namespaces, then runs every check; one "key value" line each.
std::string exercise() {
  // This text is all that reaches the test. A setup failure is returned as a line starting with
  // ERROR, and values must hold no spaces because the test reads them back word by word.
  std::ostringstream out;
  for (const auto& command : std::vector<std::vector<std::string>>{
           {"ip", "link", "set", "lo", "up"},
           {"ip", "link", "add", "lv0", "type", "veth", "peer", "name", "lv1"},
           {"ip", "addr", "add", "10.210.0.1/24", "dev", "lv0"},
           {"ip", "link", "set", "lv0", "up"}}) {
    if (!run_program(command)) {
      return "ERROR: " + command[2] + " " + command[3];
    }
  }
  // The responder takes lv1 into a namespace of its own and listens there.
  int fd = -1;
  const lorvane::test::netns_peer responder(
      "lv1", "10.210.0.2/24",
      [&] {
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        // Without SO_BROADCAST the kernel refuses a send to 255.255.255.255. The length 4 given
        // for the device name counts "lv1" and its closing zero.
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        ::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, "lv1", 4);
        sockaddr_in any{};
        // The address stays zero, the wildcard: on Linux a socket bound to one unicast address
        // would not receive broadcast enquiries.
        any.sin_family = AF_INET;
        any.sin_port = htons(2380);
        return ::bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0;
      },
      [&] { run_responder(fd); });
  if (!responder.ready()) {
    return "ERROR: responder " + responder.failure();
  }
  // A veth end has carrier only while its other end is up, so this wait has to follow the creation
  // of the responder.
  if (!lorvane::test::wait_until_link_runs("lv0")) {
    return "ERROR: lv0 never came up";
  }

  // Live search through every adapter.
  const unsi_address every{1, {}};
  auto start = std::chrono::steady_clock::now();
  out << "start "
      << unsi_start_search(&every, on_found, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr)
      << "\n";
  // A second start while the first search runs must be refused with 405 and leave the first one
  // delivering to on_found.
  out << "start_again "
      << unsi_start_search(&every, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr)
      << "\n";
  // The three cameras, then a moment more for anything that should not be there (the
  // bare reply); a lost first enquiry is made good by the next one, 5 s later.
  long long first_found_ms = -1;
  // Both times use -1 for "not yet". If the third camera arrives at 40 ms, settled_ms becomes 540
  // and the loop ends soon after; with fewer than three it runs the full 12 s and the found line
  // shows the shortage.
  long long settled_ms = -1;
  while (ms_since(start) < 12000) {
    {
      // The lock is released before the sleep below, so on_found is not held up between two looks.
      std::lock_guard<std::mutex> guard(found.lock);
      if (first_found_ms < 0 && !found.devices.empty()) {
        first_found_ms = ms_since(start);
      }
      if (settled_ms < 0 && found.devices.size() >= 3) {
        settled_ms = ms_since(start) + 500;
      }
    }
    if (settled_ms >= 0 && ms_since(start) >= settled_ms) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  out << "first_found_ms " << first_found_ms << "\n";
  {
    // Still needed here, as the search runs until unsi_stop_search() below.
    std::lock_guard<std::mutex> guard(found.lock);
    out << "found " << found.devices.size() << "\n";
    for (const unsi_device& d : found.devices) {
      out << "device_" << d.model << " " << ip_text(d.address) << "/" << ip_text(d.nic_address)
          << "\n";
    }
  }
  start = std::chrono::steady_clock::now();
  out << "stop " << unsi_stop_search() << "\n";
  out << "stop_ms " << ms_since(start) << "\n";

  // The same MACs as in cameras, as bytes; the last one, ending 0d-01, belongs to no camera.
  const std::uint8_t plr[6] = {2, 0, 0, 0, 0x0a, 1};
  const std::uint8_t vx[6] = {2, 0, 0, 0, 0x0b, 1};
  const std::uint8_t silent[6] = {2, 0, 0, 0, 0x0c, 1};
  const std::uint8_t unknown[6] = {2, 0, 0, 0, 0x0d, 1};

  // These commands must come after the live search, which has taught the module each camera's
  // model; set_vx_ms checks that no further search is made.
  unsi_network_setting s = dhcp_setting(plr);
  start = std::chrono::steady_clock::now();
  out << "set_plr " << unsi_set_network(&every, &s) << "\n";
  out << "set_plr_ms " << ms_since(start) << "\n";
  s = dhcp_setting(vx);
  start = std::chrono::steady_clock::now();
  out << "set_vx " << unsi_set_network(&every, &s) << "\n";
  out << "set_vx_ms " << ms_since(start) << "\n";
  const unsi_address lv0{1, {10, 210, 0, 1}};
  out << "set_vx_one_adapter " << unsi_set_network(&lv0, &s) << "\n";
  s.flags = UNSI_SET_DHCP | UNSI_SET_DNS_AUTO;
  s.dhcp = 0;  // fixed address without one
  out << "set_incomplete " << unsi_set_network(&every, &s) << "\n";
  // Its model is known from the live search too, so the expected 409 comes from the unanswered
  // request itself.
  s = dhcp_setting(silent);
  out << "set_silent " << unsi_set_network(&every, &s) << "\n";

  const std::shared_ptr<unsi::unsi> framework = unsi::instance();
  const unsi::module_id id = unsi::builtin_module_id();
  unsi::ip_address any;

  // One-shot search: each distinct camera reply once; the bare one is no camera.
  std::map<std::string, int> seen;
  out << "oneshot "
      << framework->search(
             [](const unsi::device_info& d, void* user) {
               // The lambda captures nothing and reaches the map through the user pointer. An
               // empty model is counted under "-", so a bare reply that got through would show as
               // oneshot_-.
               ++(*static_cast<std::map<std::string, int>*>(user))[d.model.empty() ? "-" : d.model];
               return true;
             },
             &seen, id, any, 1)
      << "\n";
  for (const auto& [model, count] : seen) {
    out << "oneshot_" << model << " " << count << "\n";
  }

  // A freed search id is not handed out again at once.
  struct quiet_host : unsi::async_host_interface {
    void on_found(const unsi::device_info&) override {}
    void on_expire(std::int64_t) override {}
  } quiet;
  const std::shared_ptr<unsi::dm> module = framework->find_module(id);
  // The live search had id 1, so these two give 2 and 3; reusing a freed id would print the same
  // number twice.
  const unsigned first_id = module->start_discover(&quiet, any);
  module->stop_discover(first_id);
  const unsigned second_id = module->start_discover(&quiet, any);
  module->stop_discover(second_id);
  out << "ids " << first_id << "," << second_id << "\n";
  unsi::network_setting reboot;
  // VX-1 does answer requests, and the responder refuses any that holds REBOOT:ON, so the result
  // must be a refusal and not a time-out.
  std::memcpy(reboot.mac, vx, 6);
  out << "reboot_vx " << framework->reboot(id, any, reboot) << "\n";
  unsi::time_setting time;
  std::memcpy(time.mac, unknown, 6);
  out << "time_unknown " << framework->set_time(id, any, time) << "\n";
  unsi::ip_address foreign;
  // No adapter in this namespace has this address, so binding to it must fail.
  unsi::parse_ip_address("10.99.0.1", foreign);
  out << "search_foreign "
      << framework->search([](const unsi::device_info&, void*) { return true; }, nullptr, id,
                           foreign, 1)
      << "\n";
  return out.str();
}

TEST(VexoInNamespaces, SearchAndCommandsOverUdp) {
  if (!lorvane::test::running_as_root()) {
    GTEST_SKIP() << "needs root to create network namespaces and a veth pair";
  }
  // The 90 s limit covers every search and time-out in exercise() together.
  const std::string text = lorvane::test::in_new_netns(exercise, std::chrono::seconds(90));
  ASSERT_EQ(std::string::npos, text.find("ERROR")) << text;
  std::map<std::string, std::string> result;
  std::istringstream in(text);
  std::string key;
  std::string value;
  // Reads pairs of words, so "found 3" becomes result["found"] == "3".
  while (in >> key >> value) {
    result[key] = value;
  }
  std::printf("%s", text.c_str());
  std::printf("live search: first replies after %s ms, stop took %s ms\n",
              result["first_found_ms"].c_str(), result["stop_ms"].c_str());
  // A line that is absent reads as an empty string here and fails the comparison.
  EXPECT_EQ("0", result["start"]);
  EXPECT_EQ("405", result["start_again"]);
  EXPECT_EQ("3", result["found"]) << "three cameras; the bare reply has no MAC: no camera";
  EXPECT_EQ("10.210.0.50/10.210.0.1", result["device_PLR-200"]) << "unicast answer";
  EXPECT_EQ("10.210.0.51/10.210.0.1", result["device_VX-1"]) << "broadcast answer";
  EXPECT_EQ("0", result["stop"]);
  EXPECT_LT(std::stoll(result["stop_ms"]), 6000);
  EXPECT_EQ("0", result["set_plr"]) << "PLR camera must get upper-case SETMAC";
  EXPECT_EQ("0", result["set_vx"]);
  EXPECT_LT(std::stoll(result["set_vx_ms"]), 4500) << "cached model: no preliminary search";
  EXPECT_EQ("0", result["set_vx_one_adapter"]);
  EXPECT_EQ("400", result["set_incomplete"]);
  EXPECT_EQ("409", result["set_silent"]) << "known camera that never answers: time-out";
  EXPECT_EQ(std::to_string(unsi::result_reboot_refused), result["reboot_vx"]);
  EXPECT_EQ("0", result["oneshot"]);
  EXPECT_EQ("1", result["oneshot_PLR-200"]) << "a repeated reply reaches the callback once";
  EXPECT_EQ("1", result["oneshot_VX-1"]);
  EXPECT_EQ("1", result["oneshot_VX-2"]);
  // count() is used because operator[] would insert the key it looks up.
  EXPECT_EQ(0u, result.count("oneshot_-")) << "the bare reply is dropped";
  EXPECT_EQ("2,3", result["ids"]) << "the live search held id 1";
  EXPECT_EQ(std::to_string(unsi::result_time_timeout), result["time_unknown"]);
  EXPECT_EQ(std::to_string(unsi::result_bind_failed), result["search_foreign"]);
}

}  // namespace
