// The rules a typed setting must pass before it is sent. The first failing check
// decides the result; its code is also the number of the message shown.
#include <vector>

#include "app/inet_address.h"
#include "app/text_utils.h"
#include "settings/device_operation.h"

#include <algorithm>
#include <iterator>

namespace {

// Both limits are inclusive: 5 and 28 characters pass, 4 and 29 do not.
constexpr std::size_t kMinCredential = 5;
constexpr std::size_t kMaxCredential = 28;
// This range binds a custom port only; port 80 has its own flag and skips the check.
constexpr int kMinPort = 1024;
constexpr int kMaxPort = 65534;

// Plain ASCII ranges, so the locale has no influence. An empty text passes, which is why the
// length is checked first.
bool only_letters_and_digits(const std::string& text) {
  for (char c : text) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!ok)
      return false;
  }
  return true;
}

bool length_ok(const std::string& text) {
  return text.size() >= kMinCredential && text.size() <= kMaxCredential;
}

// An exact text comparison, so an empty text is not an edge address. DNS texts are normalised
// before they get here.
bool is_edge_address(const std::string& text) {
  return text == "0.0.0.0" || text == "255.255.255.255";
}

std::string normalised(const std::string& text) {
  return InetNtoa(InetAddr(text));
}

// Without a dot, npos + 1 wraps to 0 and the whole normalised text comes back.
std::string last_octet_text(const std::string& text) {
  const std::string n = normalised(text);
  return n.substr(n.rfind('.') + 1);
}

// As many leading characters of the text as the normalised text has before its
// first dot.
std::string first_octet_text(const std::string& text) {
  return text.substr(0, normalised(text).find('.'));
}

// Checks 1-5 shared by addresses and DNS servers; `failure` is the code to report.
int check_host_address(const std::string& text, int failure) {
  const std::string last = last_octet_text(text);
  if (last == "0" || last == "255")
    return failure;
  const std::string first = first_octet_text(text);
  const long long first_value = LeadingNumber(first);
  // 224 and up are the multicast and reserved ranges, which no single host can use.
  if (first_value >= 224 && first_value <= 255)
    return failure;
  const std::uint32_t value = AddressValue(text);
  // The link-local range. The bounds are exclusive, but both ends were already refused above for
  // their last octet, 0 or 255.
  if (value > AddressValue("169.254.0.0") && value < AddressValue("169.254.255.255")) {
    return failure;
  }
  // Network 0, again without its two ends, which the last octet has already caught.
  if (value > 0 && value < AddressValue("0.255.255.255"))
    return failure;
  // The loopback network.
  if (first == "127")
    return failure;
  return SETTING_OK;
}

// The decimal reading of an address text, which is what is sent; empty stays empty.
std::string as_sent(const std::string& text) {
  // Gives the checks the same decimal reading that store_ipv4 gets from %d, so the address judged
  // is the address sent.
  return text.empty() ? text : CDeviceOperation::NormalizeAddressText(text);
}

}  // namespace

std::string CDeviceOperation::NormalizeAddressText(const std::string& text) {
  // 15 characters is the longest dotted IPv4 text, and the limit also keeps the sum below from
  // overflowing.
  if (text.size() > 15)
    return {};
  std::vector<std::string> pieces;
  SplitText(text, '.', pieces);
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0)
      out += '.';
    // A piece that starts with no digit counts as 0 and anything after the digits is dropped:
    // 10.a1.12x.3 becomes 10.0.12.3.
    unsigned long long value = 0;
    for (char c : pieces[i]) {
      if (c < '0' || c > '9')
        break;
      value = value * 10 + static_cast<unsigned>(c - '0');  // at most 15 digits
    }
    out += std::to_string(value);
  }
  return out;
}

int CDeviceOperation::CompareAddressValues(const std::string& a, const std::string& b) {
  const std::uint32_t x = AddressValue(a);
  const std::uint32_t y = AddressValue(b);
  if (x > y)
    return 1;
  return x == y ? 0 : -1;
}

int CDeviceOperation::CheckTypedSetting(const DeviceStruct& setting, bool same_address) const {
  const int selection = CheckSelectionAndCredentials(setting);
  return selection != SETTING_OK ? selection : CheckSetting(setting, same_address);
}

int CDeviceOperation::CheckSetting(const std::shared_ptr<DeviceStruct>& setting) const {
  if (!setting)
    return 0;
  const int code = CheckSetting(*setting, sameAddress);
  // The field checks rewrite the manual DNS texts once they reach them (after the names,
  // the password and the fixed address have passed).
  static constexpr int kBeforeDns[] = {SETTING_NAME_LENGTH,     SETTING_PASSWORD_LENGTH,
                                       SETTING_NAME_CHARACTERS, SETTING_PASSWORD_CHARACTERS,
                                       SETTING_BAD_ADDRESS,     SETTING_BAD_MASK,
                                       SETTING_BAD_GATEWAY};
  if (setting->dnsManual &&
      std::find(std::begin(kBeforeDns), std::end(kBeforeDns), code) == std::end(kBeforeDns)) {
    setting->primaryDns = as_sent(setting->primaryDns);
    setting->secondaryDns = as_sent(setting->secondaryDns);
  }
  return code;
}

int CDeviceOperation::CheckSetting(const DeviceStruct& s, bool same_address) const {
  // All lengths before any characters; the name before the password.
  if (!length_ok(s.adminName))
    return SETTING_NAME_LENGTH;
  if (!length_ok(s.adminPassword))
    return SETTING_PASSWORD_LENGTH;
  if (!only_letters_and_digits(s.adminName))
    return SETTING_NAME_CHARACTERS;
  if (!only_letters_and_digits(s.adminPassword))
    return SETTING_PASSWORD_CHARACTERS;

  if (s.useFixedIp) {
    if (s.ipAddress.empty() || !IsValidIPv4Text(s.ipAddress) || is_edge_address(s.ipAddress)) {
      return SETTING_BAD_ADDRESS;
    }
    if (s.subnetMask.empty() || !IsValidIPv4Text(s.subnetMask) || is_edge_address(s.subnetMask)) {
      return SETTING_BAD_MASK;
    }
    if (!s.defaultGateway.empty() &&
        (!IsValidIPv4Text(s.defaultGateway) || is_edge_address(s.defaultGateway))) {
      return SETTING_BAD_GATEWAY;
    }
  }

  // The DNS rules read the servers in decimal; the setting keeps them as typed.
  const std::string primary_dns = as_sent(s.primaryDns);
  const std::string secondary_dns = as_sent(s.secondaryDns);
  if (s.dnsManual) {
    if (!s.primaryDns.empty() && (!IsValidIPv4Text(primary_dns) || is_edge_address(primary_dns))) {
      return SETTING_BAD_PRIMARY_DNS;
    }
    if (!s.secondaryDns.empty() &&
        (!IsValidIPv4Text(secondary_dns) || is_edge_address(secondary_dns))) {
      return SETTING_BAD_SECONDARY_DNS;
    }
  }

  if (s.portCustom) {
    const long long port = LeadingNumber(s.httpPort);
    if (s.httpPort.empty() || port < kMinPort || port > kMaxPort)
      return SETTING_BAD_PORT;
  }

  return CheckAddressPlan(s, same_address, primary_dns, secondary_dns);
}

int CDeviceOperation::CheckAddressPlan(const DeviceStruct& s, bool same_address,
                                       const std::string& primary_dns,
                                       const std::string& secondary_dns) const {
  if (!s.useDhcp) {
    // The address is sent as read in decimal, so the plan and the probe look at
    // that reading too (a leading zero would otherwise read as octal here).
    const std::string address = as_sent(s.ipAddress);
    const std::string mask = as_sent(s.subnetMask);
    const std::string gateway = as_sent(s.defaultGateway);
    const int plan = gateway.empty() ? CheckAddressAndMask(address, mask)
                                     : CheckAddressMaskGateway(address, mask, gateway);
    if (plan != SETTING_OK)
      return plan;

    if (s.skipIfPingAnswers && !same_address) {
      const std::string candidate =
          gateway.empty() ? CheckCandidateAddress(ping_probe_, address, mask)
                          : CheckCandidateAddress(ping_probe_, address, gateway, mask);
      if (candidate.empty())
        return SETTING_ADDRESS_TAKEN;
    }
  }

  if (s.dnsManual) {
    if (!primary_dns.empty()) {
      const int primary = CheckDnsAddress(primary_dns, 1);
      if (primary != SETTING_OK)
        return primary;
    }
    if (!secondary_dns.empty()) {
      const int secondary = CheckDnsAddress(secondary_dns, 2);
      if (secondary != SETTING_OK)
        return secondary;
    }
  }
  return SETTING_OK;
}

int CDeviceOperation::CheckAddressAndMask(const std::string& address,
                                          const std::string& mask) const {
  const int host = check_host_address(address, SETTING_BAD_ADDRESS);
  if (host != SETTING_OK)
    return host;
  if (IsInvalidSubnetMaskText(mask) != 0)
    return SETTING_BAD_MASK;
  // The address must not be its own network address (host part zero).
  if (CompareAddressValues(NetworkAddressText(address, mask), address) != -1) {
    return SETTING_BAD_MASK;
  }
  return SETTING_OK;
}

// Address and gateway must lie in one network. When they do not, the first octets of the mask,
// address and gateway decide which field is reported.
int CDeviceOperation::CheckAddressMaskGateway(const std::string& address, const std::string& mask,
                                              const std::string& gateway) const {
  const int host = check_host_address(address, SETTING_BAD_ADDRESS);
  if (host != SETTING_OK)
    return host;
  if (IsInvalidSubnetMaskText(mask) != 0)
    return SETTING_BAD_MASK;

  const std::string mask_first = first_octet_text(mask);
  const std::string address_network = NetworkAddressText(address, mask);
  const std::string gateway_network = NetworkAddressText(gateway, mask);
  const bool same_first = (AddressValue(address) >> 24) == (AddressValue(gateway) >> 24);
  if (same_first) {
    if (mask_first != "255")
      return SETTING_BAD_MASK;
    if (address_network != gateway_network)
      return SETTING_BAD_GATEWAY;
    return SETTING_OK;
  }
  if (mask_first == "255")
    return SETTING_BAD_GATEWAY;
  if (address_network != gateway_network)
    return SETTING_BAD_MASK;
  return SETTING_OK;
}

// Any number other than 1 reports the secondary server.
int CDeviceOperation::CheckDnsAddress(const std::string& address, int number) const {
  return check_host_address(address,
                            number == 1 ? SETTING_BAD_PRIMARY_DNS : SETTING_BAD_SECONDARY_DNS);
}

// An empty MAC text stands for "no camera selected". It is tested first, so a missing camera is
// reported before a missing name or password.
int CheckSelectionAndCredentials(const DeviceStruct& setting) {
  if (setting.macAddress.empty())
    return SETTING_NO_CAMERA;
  if (setting.adminName.empty())
    return SETTING_NAME_EMPTY;
  if (setting.adminPassword.empty())
    return SETTING_PASSWORD_EMPTY;
  return SETTING_OK;
}
