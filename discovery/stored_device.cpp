#include "discovery/stored_device.h"

#include <cstring>

namespace unsi {

namespace {

enum flag : std::uint8_t {
  flag_dhcp = 1,
  flag_dns_auto = 2,
  flag_ipv6_present = 4,
  flag_ipv6_enabled = 8,
  flag_ipv6_auto_address = 16,
  flag_ipv6_dns_auto = 32,
};

// Each boolean has its own bit, so dhcp with ipv6_enabled gives 1 + 8 = 9, and comparing two such
// bytes compares all six at once.
std::uint8_t flags_of(const device_info& d) {
  return static_cast<std::uint8_t>((d.dhcp ? flag_dhcp : 0) | (d.dns_auto ? flag_dns_auto : 0) |
                                   (d.ipv6_present ? flag_ipv6_present : 0) |
                                   (d.ipv6_enabled ? flag_ipv6_enabled : 0) |
                                   (d.ipv6_auto_address ? flag_ipv6_auto_address : 0) |
                                   (d.ipv6_dns_auto ? flag_ipv6_dns_auto : 0));
}

// A reply is under 1 KiB, so every text fits a two-byte length.
void append_text(std::string& out, const std::string& text) {
  // Longer texts are cut at 65,535 bytes, the most that the two length bytes can express. The low
  // byte comes first: a length of 300 is written as 0x2C, 0x01.
  const std::size_t size = text.size() > 0xFFFF ? 0xFFFF : text.size();
  out += static_cast<char>(size & 0xFF);
  out += static_cast<char>(size >> 8);
  out.append(text, 0, size);
}

void pack_texts(const device_info& d, std::string& out) {
  // Fifteen two-byte lengths plus the texts themselves, so the string is allocated at most once
  // while it is filled.
  std::size_t size = 2 * 15 + d.model.size() + d.serial.size() + d.software_version.size() +
                     d.rack.size() + d.rack_serial.size();
  for (int i = 0; i < 5; ++i) {
    size += d.dns[i].size() + d.ipv6_dns[i].size();
  }
  out.clear();
  out.reserve(size);
  for (const std::string* text :
       {&d.model, &d.serial, &d.software_version, &d.rack, &d.rack_serial}) {
    append_text(out, *text);
  }
  for (int i = 0; i < 5; ++i) {
    append_text(out, d.dns[i]);
  }
  for (int i = 0; i < 5; ++i) {
    append_text(out, d.ipv6_dns[i]);
  }
}

}  // namespace

// The order is set here alone; assign leaves it untouched, so an updated camera keeps its place.
stored_device::stored_device(const device_info& info, std::uint64_t order) : order_(order) {
  assign(info);
}

void stored_device::assign(const device_info& d) {
  address_ = d.address;
  gateway_ = d.gateway;
  subnet_mask_ = d.subnet_mask;
  ipv6_address_ = d.ipv6_address;
  ipv6_gateway_ = d.ipv6_gateway;
  nic_address_ = d.nic_address;
  module_ = d.module;
  last_seen_ = d.last_seen;
  channel_ = d.channel;
  slot_ = d.slot;
  ipv6_prefix_length_ = d.ipv6_prefix_length;
  http_port_ = d.http_port;
  std::memcpy(mac_, d.mac, 6);
  flags_ = flags_of(d);
  // Clearing alone would keep the old capacity, and a record that once held long texts would go on
  // occupying that memory.
  std::string().swap(texts_);  // packed anew at its own size
  pack_texts(d, texts_);
}

void stored_device::unpack(device_info& d) const {
  d.address = address_;
  d.gateway = gateway_;
  d.subnet_mask = subnet_mask_;
  d.ipv6_address = ipv6_address_;
  d.ipv6_gateway = ipv6_gateway_;
  d.nic_address = nic_address_;
  d.module = module_;
  d.last_seen = last_seen_;
  d.channel = channel_;
  d.slot = slot_;
  d.ipv6_prefix_length = ipv6_prefix_length_;
  d.http_port = http_port_;
  std::memcpy(d.mac, mac_, 6);
  d.dhcp = (flags_ & flag_dhcp) != 0;
  d.dns_auto = (flags_ & flag_dns_auto) != 0;
  d.ipv6_present = (flags_ & flag_ipv6_present) != 0;
  d.ipv6_enabled = (flags_ & flag_ipv6_enabled) != 0;
  d.ipv6_auto_address = (flags_ & flag_ipv6_auto_address) != 0;
  d.ipv6_dns_auto = (flags_ & flag_ipv6_dns_auto) != 0;
  std::size_t at = 0;
  // Reads one text and moves past it, so the calls below must follow the order in pack_texts
  // exactly. The casts to unsigned char matter where char is signed: a length byte of 0xC8 would
  // otherwise extend to a huge size.
  const auto next = [&](std::string& text) {
    const std::size_t size = static_cast<unsigned char>(texts_[at]) |
                             static_cast<std::size_t>(static_cast<unsigned char>(texts_[at + 1]))
                                 << 8;
    text.assign(texts_, at + 2, size);
    at += 2 + size;
  };
  for (std::string* text : {&d.model, &d.serial, &d.software_version, &d.rack, &d.rack_serial}) {
    next(*text);
  }
  for (int i = 0; i < 5; ++i) {
    next(d.dns[i]);
  }
  for (int i = 0; i < 5; ++i) {
    next(d.ipv6_dns[i]);
  }
}

bool stored_device::same_content(const device_info& f) const {
  // The fixed fields are compared first, so a difference there avoids packing the texts.
  if (!(same_address(address_, f.address) && http_port_ == f.http_port && channel_ == f.channel &&
        slot_ == f.slot && std::memcmp(mac_, f.mac, 6) == 0 && same_address(gateway_, f.gateway) &&
        same_address(subnet_mask_, f.subnet_mask) && flags_ == flags_of(f) &&
        same_address(ipv6_address_, f.ipv6_address) &&
        ipv6_prefix_length_ == f.ipv6_prefix_length &&
        same_address(ipv6_gateway_, f.ipv6_gateway) && module_ == f.module)) {
    return false;
  }
  // The fresh texts packed the same way: equal exactly when every text is equal.
  thread_local std::string packed;
  pack_texts(f, packed);
  return packed == texts_;
}

}  // namespace unsi
