// How long a network setting takes beside how long the camera takes to answer
// it, for the same camera. Run by hand, as root: it makes its own namespace lab
// and removes it.
//
//   lorvane_bench_set_network_latency
//
// Each run has its own simulator with one new camera, so the cold call never
// finds its model learnt by an earlier run.
// answer: a bare socket sends the setting request and waits for the "ACK:".
// cold:   unsi_set_network to a camera the module has never seen (a new camera
//         each run: the preliminary search learns its model first).
// warm:   unsi_set_network to the same camera again.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bare_socket.h"
#include "discovery/unsi_entry.h"
#include "discovery/vexo/messages.h"
#include "tests/support/netns_lab.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;

double ms_since(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// Camera `camera` is the only one of its simulator: 02-60-<camera>-00-00-01.
std::string prefix_of(int camera) {
  char text[32];
  std::snprintf(text, sizeof text, "02-60-%02x", camera);
  return text;
}

std::string mac_of(int camera) {
  return prefix_of(camera) + "-00-00-01";
}

unsi_network_setting dhcp_setting(int camera) {
  unsi_network_setting s{};
  const std::uint8_t mac[6] = {0x02, 0x60, static_cast<std::uint8_t>(camera), 0, 0, 1};
  std::memcpy(s.mac, mac, 6);
  std::strcpy(s.user, "admin");
  std::strcpy(s.password, "secret1");
  s.flags = UNSI_SET_DHCP | UNSI_SET_DNS_AUTO;
  s.dhcp = 1;
  s.dns_auto = 1;
  return s;
}

// The camera's own time: request out on a bare socket, "ACK:" back.
double answer_ms(const std::string& interface, int camera) {
  unsi::network_setting s;
  const unsi_network_setting entry = dhcp_setting(camera);
  std::memcpy(s.mac, entry.mac, 6);
  s.user = "admin";
  s.password = "secret1";
  s.flags = entry.flags;
  s.dhcp = true;
  s.dns_auto = true;
  std::string request;
  unsi_vexo::build_network_request(s, mac_of(camera), request);

  const int fd = lorvane::bench::open_bare_socket(interface);
  const auto begin = Clock::now();
  lorvane::bench::broadcast_to_cameras(fd, request.data(), request.size());
  double took = -1;
  std::uint8_t buffer[1024];
  while (took < 0) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0)
      break;
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n > 0 && unsi_vexo::match_answer(buffer, static_cast<std::size_t>(n), mac_of(camera)) ==
                     unsi_vexo::answer_ack)
      took = ms_since(begin);
  }
  close(fd);
  return took;
}

double set_network_ms(int camera, int& status) {
  const unsi_address every{UNSI_FAMILY_IPV4, {}};
  const unsi_network_setting s = dhcp_setting(camera);
  const auto begin = Clock::now();
  status = unsi_set_network(&every, &s);
  return ms_since(begin);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  const std::string why = lorvane::test::lab_unavailable_reason();
  if (!why.empty()) {
    std::fprintf(stderr, "set_network_latency: %s\n", why.c_str());
    return 77;
  }
  try {
    lorvane::test::Lab lab(1);
    lab.enter_pc();
    const std::string interface = lab.adapter(1).pc_interface;
    std::printf("one adapter, one simulated camera per run (a new MAC each run); DHCP setting\n");
    std::printf("%-5s %12s %14s %14s   statuses\n", "run", "answer ms", "cold set ms",
                "warm set ms");
    std::vector<double> answers, colds, warms;
    for (int run = 0; run < kRuns; ++run) {
      const int camera = run + 1;
      auto camsim = lab.start_camsim(1, {"--count", "1", "--mac-prefix", prefix_of(camera),
                                         "--admin-user", "admin", "--admin-password", "secret1",
                                         "--quiet"});
      answers.push_back(answer_ms(interface, camera));
      int cold_status = 0, warm_status = 0;
      colds.push_back(set_network_ms(camera, cold_status));
      warms.push_back(set_network_ms(camera, warm_status));
      std::printf("%-5d %12.2f %14.2f %14.2f   %d %d\n", run + 1, answers.back(), colds.back(),
                  warms.back(), cold_status, warm_status);
    }
    std::printf("%-5s %12.2f %14.2f %14.2f\n", "median", median(answers), median(colds),
                median(warms));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "set_network_latency: %s\n", e.what());
    return 1;
  }
  return 0;
}
