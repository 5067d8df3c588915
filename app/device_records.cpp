#include "app/device_records.h"

#include <cstring>

#include "app/text_utils.h"
#include "res/strings/string_ids.h"

namespace {

// The framework terminates its texts, but the copy never reads past the field.
template <std::size_t N>
std::string text_of(const char (&field)[N]) {
  return std::string(field, ::strnlen(field, N));
}

}  // namespace

CDeviceEntry::CDeviceEntry(const unsi_device& device) {
  std::memcpy(mac_, device.mac, sizeof mac_);
  address_ = device.address;
  http_port_ = device.http_port;
  nic_address_ = device.nic_address;
  model_ = text_of(device.model);
  serial_ = text_of(device.serial);
  version_ = text_of(device.software_version);
  subnet_mask_ = device.subnet_mask;
  gateway_ = device.gateway;
  primary_dns_ = text_of(device.dns[0]);
  secondary_dns_ = text_of(device.dns[1]);
  dhcp_ = device.dhcp;
  dns_auto_ = device.dns_auto;
  ipv6_enabled_ = device.ipv6_enabled;
  ipv6_present_ = device.ipv6_present;
  if (ipv6_present_ != 0) {
    ipv6_address_ = device.ipv6_address;
    ipv6_prefix_length_ = device.ipv6_prefix_length;
    ipv6_gateway_ = device.ipv6_gateway;
    ipv6_primary_dns_ = text_of(device.ipv6_dns[0]);
    ipv6_secondary_dns_ = text_of(device.ipv6_dns[1]);
    ipv6_auto_address_ = device.ipv6_auto_address;
    ipv6_dns_auto_ = device.ipv6_dns_auto;
  }
}

std::string CDeviceEntry::GetMacText() const {
  return MakeMacText(mac_, '-');
}

std::string DhcpFixedText(std::uint8_t flag) {
  return LoadTextById(flag == 1 ? lorvane::res::IDS_DHCP : lorvane::res::IDS_FIXED_IP);
}

void FillDeviceDetail(CKPXDeviceDetail& detail, const CDeviceEntry& entry) {
  detail.SetAddressText(MakeAddressText(entry.GetAddress()));
  detail.SetMacText(entry.GetMacText());
  detail.SetHttpPortText(std::to_string(entry.GetHttpPort()));
  detail.SetDhcpText(DhcpFixedText(entry.GetDhcp()));
  detail.SetModel(entry.GetModel());
  detail.SetSerial(entry.GetSerial());
  detail.SetVersion(entry.GetVersion());
  detail.SetNicAddressText(MakeAddressText(entry.GetNicAddress()));
  detail.SetDhcp(entry.GetDhcp());
  if (entry.GetIPv6Present() != 0) {
    detail.SetIPv6AddressText(MakeAddressText(entry.GetIPv6Address()));
    detail.SetIPv6AutoAddress(entry.GetIPv6AutoAddress());
    detail.SetIPv6DhcpText(DhcpFixedText(entry.GetIPv6AutoAddress()));
  }
}

bool IsSameDevice(const CDeviceEntry& a, const CDeviceEntry& b) {
  return a.GetMacText() == b.GetMacText();
}

bool IsSameDevice(const CKPXDeviceDetail& a, const CDeviceEntry& b) {
  return a.GetMacText() == b.GetMacText();
}
