#include "tools/cli/setting_options.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace lorvane::cli {
namespace {

std::string without_blanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

}  // namespace

std::string DnsAsShown(const std::string& reported) {
  const std::string dns = without_blanks(reported);
  return dns == "0.0.0.0" ? std::string() : dns;
}

std::optional<std::string> CheckNetworkOptions(const NetworkOptions& options) {
  if (options.dhcp && (options.ip || options.mask || options.gateway))
    return "--dhcp excludes --ip, --mask and --gateway";
  if (!options.dhcp && !options.ip)
    return "give --dhcp, or --ip with --mask";
  // From here on exactly one of dhcp and ip is given; the two tests above have refused both and
  // neither.
  if (options.ip && !options.mask)
    return "--ip needs --mask";
  if (!options.ip && (options.mask || options.gateway))
    return "--mask and --gateway need --ip";
  if (options.ip && options.dns && without_blanks(*options.dns) == "auto")
    return "a fixed address comes with typed DNS servers: --dns PRIMARY[,SECONDARY]";
  // One comma is the limit: "a,b" passes, "a,b,c" counts two and is refused.
  if (options.dns && std::count(options.dns->begin(), options.dns->end(), ',') > 1)
    return "--dns takes at most two servers: PRIMARY[,SECONDARY]";
  return std::nullopt;
}

bool NeedsCurrentSettings(const NetworkOptions& options) {
  return options.ip && (options.ping_check || !options.dns);
}

BuiltSetting BuildDeviceStruct(const NetworkOptions& options,
                               const std::optional<CurrentSettings>& current) {
  BuiltSetting built;
  DeviceStruct& s = built.setting;
  s.macAddress = options.mac;
  if (options.ip) {
    s.useFixedIp = true;
    s.ipAddress = without_blanks(*options.ip);
    built.same_address = current && KeepsCurrentAddress(s, current->ip);
    s.subnetMask = without_blanks(options.mask.value_or(""));
    s.defaultGateway = without_blanks(options.gateway.value_or(""));
    s.skipIfPingAnswers = options.ping_check;
  } else {
    s.useDhcp = true;
  }

  const std::string dns = without_blanks(options.dns.value_or(options.ip ? "" : "auto"));
  if (dns == "auto") {
    s.dnsAuto = true;
  } else {
    s.dnsManual = true;
    if (options.dns) {
      const std::size_t comma = dns.find(',');
      s.primaryDns = dns.substr(0, comma);
      s.secondaryDns = comma == std::string::npos ? "" : dns.substr(comma + 1);
    } else if (current) {
      s.primaryDns = DnsAsShown(current->primary_dns);
      s.secondaryDns = DnsAsShown(current->secondary_dns);
    }
  }

  const std::string port = without_blanks(options.port);
  if (port == "80") {
    s.port80 = true;
  } else {
    s.portCustom = true;
    s.httpPort = port;
  }
  s.adminName = options.user;
  return built;
}

std::optional<std::string> MacArgument(const std::string& text) {
  if (text.size() != 17)
    return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Indexes 2, 5, 8, 11 and 14 hold the separators; the two kinds may be mixed and both come out
    // as "-".
    if (i % 3 == 2) {
      if (c != '-' && c != ':')
        return std::nullopt;
      out += '-';
    } else {
      if (!std::isxdigit(c))
        return std::nullopt;
      out += static_cast<char>(std::tolower(c));
    }
  }
  return out;
}

void MacBytes(const std::string& text, std::uint8_t mac[6]) {
  unsigned bytes[6] = {};
  std::sscanf(text.c_str(), "%02x-%02x-%02x-%02x-%02x-%02x", &bytes[0], &bytes[1], &bytes[2],
              &bytes[3], &bytes[4], &bytes[5]);
  for (int i = 0; i < 6; ++i)
    mac[i] = static_cast<std::uint8_t>(bytes[i]);
}

std::optional<unsi_address> NicArgument(const std::string& text) {
  // The entry point reads up to a NUL: a text with one inside is no address.
  if (text.empty() || text.find(':') != std::string::npos || text.find('\0') != std::string::npos)
    return std::nullopt;
  unsi_address address{};
  if (unsi_parse_address(text.c_str(), &address) != UNSI_OK || address.family != UNSI_FAMILY_IPV4)
    return std::nullopt;
  return address;
}

}  // namespace lorvane::cli
