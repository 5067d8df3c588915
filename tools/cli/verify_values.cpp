// The values a checked setting waits for: pure comparisons, no sockets.
#include "tools/cli/verify.h"

#include "app/text_utils.h"
#include "settings/device_operation.h"

namespace lorvane::cli {
namespace {

std::string dotted(const std::string& text) {
  return CDeviceOperation::NormalizeAddressText(text);
}

// A DNS server as the request carries it: the form sends "0.0.0.0" for an empty one.
std::string dns_text(const std::string& text) {
  return text.empty() ? "0.0.0.0" : dotted(text);
}

bool same_dns(const std::string& seen, const std::string& expected) {
  return dns_text(seen) == expected;
}

}  // namespace

ExpectedValues ExpectedOf(const DeviceStruct& sent) {
  ExpectedValues expected;
  expected.dhcp = sent.useDhcp;
  // With DHCP the address, mask and gateway stay empty, and ShowsValues does not read them.
  if (!sent.useDhcp) {
    expected.ip = dotted(sent.ipAddress);
    expected.mask = dotted(sent.subnetMask);
    if (!sent.defaultGateway.empty())
      expected.gateway = dotted(sent.defaultGateway);
  }
  expected.dns_auto = sent.dnsAuto;
  // Automatic DNS leaves both servers empty; ShowsValues then compares only the flag.
  if (!sent.dnsAuto) {
    expected.primary_dns = dns_text(sent.primaryDns);
    expected.secondary_dns = dns_text(sent.secondaryDns);
  }
  // The port-80 choice is tested first, as BuildDeviceStruct leaves httpPort unfilled for it.
  expected.port = sent.port80 ? 80 : static_cast<std::uint16_t>(LeadingNumber(sent.httpPort));
  return expected;
}

// Compares step by step and gives up at the first difference; WaitForValues calls it for each
// reply and asks again on false.
bool ShowsValues(const CDeviceEntry& seen, const ExpectedValues& expected) {
  const std::string address = MakeAddressText(seen.GetAddress());
  if (expected.dhcp) {
    if (seen.GetDhcp() != 1 || address == "0.0.0.0")
      return false;
  } else {
    // A flag value other than 1 counts as a fixed address, the counterpart of the DHCP test above.
    if (seen.GetDhcp() == 1 || address != expected.ip ||
        MakeAddressText(seen.GetSubnetMask()) != expected.mask)
      return false;
    if (!expected.gateway.empty() && MakeAddressText(seen.GetGateway()) != expected.gateway)
      return false;
  }
  if ((seen.GetDnsAuto() == 1) != expected.dns_auto)
    return false;
  if (!expected.dns_auto && (!same_dns(seen.GetPrimaryDns(), expected.primary_dns) ||
                             !same_dns(seen.GetSecondaryDns(), expected.secondary_dns)))
    return false;
  return seen.GetHttpPort() == expected.port;
}

}  // namespace lorvane::cli
