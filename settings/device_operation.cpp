/*
 * Turns a discovered camera's entry into the texts and flags of the settings form, and a typed
 * setting back into the framework's binary request. SendSetting parses the texts without reporting
 * a bad one, so CheckSetting belongs before it. The ping probe and the send call are held as
 * replaceable function objects, which the constructor points at PingAddressFree and
 * unsi_set_network.
 */
#include "settings/device_operation.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/text_utils.h"
#include "comlib/number_prefix.h"

namespace {

constexpr std::uint16_t kDefaultHttpPort = 80;

// Cuts the text to N - 1 bytes so that the field always ends in a zero: a 40-character text in a
// 32-byte field keeps its first 31.
template <std::size_t N>
void copy_text(char (&field)[N], const std::string& text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// "%d.%d.%d.%d" into the first four bytes, in the order written (network order).
void store_ipv4(unsi_address& field, const std::string& text) {
  // Pieces that sscanf cannot read stay 0, so "10.1" is stored as 10.1.0.0. %d reads decimal even
  // after a leading zero.
  int parts[4] = {0, 0, 0, 0};
  std::sscanf(text.c_str(), "%d.%d.%d.%d ", &parts[0], &parts[1], &parts[2], &parts[3]);
  field.family = UNSI_FAMILY_IPV4;
  for (int i = 0; i < 4; ++i)
    field.bytes[i] = static_cast<std::uint8_t>(parts[i]);
}

// The port as atoi reads it, as an unsigned 16-bit number.
std::uint16_t port_value(const std::string& text) {
  const comlib::number_prefix prefix = comlib::scan_number_prefix(text);
  long value = 0;
  // Reducing at each digit keeps the low 16 bits without overflow, however long the text: 65616
  // gives 80, and -1 gives 65535.
  for (const char digit : prefix.digits)
    value = (value * 10 + (digit - '0')) % 65536;
  return static_cast<std::uint16_t>(prefix.negative ? (65536 - value) % 65536 : value);
}

}  // namespace

CDeviceOperation::CDeviceOperation()
    : ping_probe_(PingAddressFree), set_network_(unsi_set_network) {}

std::shared_ptr<DeviceStruct> CDeviceOperation::MakeDeviceStruct(
    const std::shared_ptr<CDeviceEntry>& entry) const {
  if (!entry)
    return nullptr;
  auto s = std::make_shared<DeviceStruct>();
  s->macAddress = MakeMacText(entry->GetMac(), '-');
  s->useDhcp = entry->GetDhcp() != 0;
  s->useFixedIp = !s->useDhcp;
  s->ipAddress = MakeAddressText(entry->GetAddress());
  s->subnetMask = MakeAddressText(entry->GetSubnetMask());
  s->defaultGateway = MakeAddressText(entry->GetGateway());
  s->dnsAuto = entry->GetDnsAuto() != 0;
  s->dnsManual = !s->dnsAuto;
  s->primaryDns = entry->GetPrimaryDns();
  s->secondaryDns = entry->GetSecondaryDns();
  s->httpPort = std::to_string(entry->GetHttpPort());
  // Decided on the text just made, so flag and text cannot disagree.
  s->port80 = s->httpPort == "80";
  s->portCustom = !s->port80;
  return s;
}

int CDeviceOperation::SendSetting(const DeviceStruct& setting) const {
  unsi_network_setting request;
  std::memset(&request, 0, sizeof request);

  unsigned mac[6] = {0, 0, 0, 0, 0, 0};
  // The dashes must match the separator that MakeDeviceStruct gives to MakeMacText.
  std::sscanf(setting.macAddress.c_str(), "%02X-%02X-%02X-%02X-%02X-%02X", &mac[0], &mac[1],
              &mac[2], &mac[3], &mac[4], &mac[5]);
  for (int i = 0; i < 6; ++i)
    request.mac[i] = static_cast<std::uint8_t>(mac[i]);

  copy_text(request.user, setting.adminName);
  copy_text(request.password, setting.adminPassword);

  // These three are sent with every request; an address part gets its flag only below, when it is
  // fixed and not empty.
  request.flags = UNSI_SET_DHCP | UNSI_SET_HTTP_PORT | UNSI_SET_DNS_AUTO;
  request.ipv4_address.family = UNSI_FAMILY_IPV4;
  request.dhcp = setting.useDhcp ? 1 : 0;
  if (!setting.useDhcp) {
    if (!setting.ipAddress.empty()) {
      request.flags |= UNSI_SET_IPV4_ADDRESS;
      store_ipv4(request.ipv4_address, setting.ipAddress);
    }
    if (!setting.subnetMask.empty()) {
      request.flags |= UNSI_SET_MASK;
      store_ipv4(request.subnet_mask, setting.subnetMask);
    }
    if (!setting.defaultGateway.empty()) {
      request.flags |= UNSI_SET_GATEWAY;
      store_ipv4(request.gateway, setting.defaultGateway);
    }
  }

  // The flag wins over the text, which the form leaves empty when port 80 is chosen.
  request.http_port = setting.port80 ? kDefaultHttpPort : port_value(setting.httpPort);

  if (setting.dnsAuto) {
    request.dns_auto = 1;
  } else {
    request.dns_auto = 0;
    // Both slots are counted even when a server is empty; an empty one goes out as 0.0.0.0.
    request.dns_count = 2;
    copy_text(request.dns[0], setting.primaryDns.empty() ? "0.0.0.0" : setting.primaryDns);
    copy_text(request.dns[1], setting.secondaryDns.empty() ? "0.0.0.0" : setting.secondaryDns);
  }

  unsi_address every_adapter{};
  every_adapter.family = UNSI_FAMILY_IPV4;
  const int status = set_network_ ? set_network_(&every_adapter, &request) : UNSI_NO_USABLE_ANSWER;

  // The request held the password; it leaves no copy behind on the stack.
  ::explicit_bzero(&request, sizeof request);
  return status;
}
