/*
 * Builds and opens a camera's home page address, and checks whether an address could be given to a
 * camera. A check first rewrites the address in canonical form, then applies the cheap text rules,
 * and sends a probe only when those pass. The forms without a probe delegate to those with one.
 */
#include "app/home_page.h"

#include <chrono>

#include "app/inet_address.h"
#include "platform/net/icmp_echo.h"
#include "platform/sys/open_url.h"

namespace {

// The echo's data: the text and its terminating NUL.
constexpr char kEchoData[] = "Data Buffer";
constexpr std::chrono::milliseconds kEchoTimeout{1000};

bool last_number_excluded(const std::string& canonical) {
  const std::string last = canonical.substr(canonical.rfind('.') + 1);
  return last == "0" || last == "255";
}

}  // namespace

std::string HomePageUrl(const std::string& address, const std::string& port) {
  std::string url = "http://" + address;
  if (!port.empty() && port != "80")
    url += ":" + port;
  return url;
}

void OpenHomePage(const std::string& address, const std::string& port) {
  lorvane::platform::open_url(HomePageUrl(address, port));
}

bool PingAddressFree(const std::string& address) {
  const std::uint32_t value = InetAddr(address);
  if (value == NO_ADDRESS)
    return false;
  using lorvane::platform::echo_result;
  const echo_result result =
      lorvane::platform::icmp_echo(value, kEchoData, sizeof kEchoData, kEchoTimeout);
  // Silence alone counts as free; every other result, an answer or a failure, gives false.
  return result == echo_result::silent;
}

std::string CheckCandidateAddress(const PingProbe& probe, const std::string& address,
                                  const std::string& mask) {
  (void)mask;  // the mask plays no part without a gateway
  const std::string canonical = InetNtoa(InetAddr(address));
  if (last_number_excluded(canonical))
    return {};
  return probe(canonical) ? canonical : std::string();
}

std::string CheckCandidateAddress(const PingProbe& probe, const std::string& address,
                                  const std::string& gateway, const std::string& mask) {
  const std::string canonical = InetNtoa(InetAddr(address));
  if (last_number_excluded(canonical))
    return {};
  if (NetworkAddressText(canonical, mask) != NetworkAddressText(gateway, mask))
    return {};
  return probe(canonical) ? canonical : std::string();
}

std::string CheckCandidateAddress(const std::string& address, const std::string& mask) {
  return CheckCandidateAddress(PingProbe(PingAddressFree), address, mask);
}

std::string CheckCandidateAddress(const std::string& address, const std::string& gateway,
                                  const std::string& mask) {
  return CheckCandidateAddress(PingProbe(PingAddressFree), address, gateway, mask);
}
