// The host's record of one known camera, kept small: the fixed fields of a
// device_info as they are, and its fifteen texts (model, serial, version, rack, rack
// serial and the ten DNS texts, most of them empty) packed into one string. A camera
// held this way costs about a quarter of a device_info, and the host keeps one per
// camera (100,000 cameras are a burst the live search must hold).
#pragma once

#include <cstdint>
#include <string>

#include "discovery/device_info.h"

namespace unsi {

class stored_device {
 public:
  stored_device(const device_info& info, std::uint64_t order);

  // Replaces the content (the order of first arrival stays).
  void assign(const device_info& info);
  // The record as it was stored.
  void unpack(device_info& out) const;
  // same_device(stored, fresh) (host.h) without unpacking: the NIC address and the
  // last-seen time do not count.
  bool same_content(const device_info& fresh) const;

  const ip_address& nic_address() const { return nic_address_; }
  std::int64_t last_seen() const { return last_seen_; }
  void set_last_seen(std::int64_t when) { last_seen_ = when; }
  std::uint64_t order() const { return order_; }

 private:
  ip_address address_;
  ip_address gateway_;
  ip_address subnet_mask_;
  ip_address ipv6_address_;
  ip_address ipv6_gateway_;
  ip_address nic_address_;
  module_id module_;
  std::int64_t last_seen_ = 0;
  std::uint64_t order_ = 0;
  std::int32_t channel_ = 0;
  std::int32_t slot_ = 0;
  std::int32_t ipv6_prefix_length_ = 0;
  std::uint16_t http_port_ = 0;
  std::uint8_t mac_[6] = {};
  std::uint8_t flags_ = 0;  // dhcp, dns_auto and the four IPv6 flags
  // Each text as a two-byte length and its bytes, in a fixed order.
  std::string texts_;
};

}  // namespace unsi
