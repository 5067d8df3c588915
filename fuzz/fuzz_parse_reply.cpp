// Enquiry-reply parsing on arbitrary datagrams. Beyond memory safety: the verdict
// depends on the framing alone, a reused record gives the same result as a fresh
// one, every text field is a piece of the datagram, and address values stay sound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "discovery/vexo/messages.h"
#include "fuzz/fuzz_check.h"

namespace {

using lorvane_fuzz::require;

// All sixteen bytes are compared even for IPv4, so leftovers behind the first four bytes count as
// a difference.
bool same(const unsi::ip_address& a, const unsi::ip_address& b) {
  return a.family == b.family && std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

// Field-by-field equality for a whole record. A field added to device_info has to be added here
// and in used_record(), or a stale value in it would go unnoticed.
bool same(const unsi::device_info& a, const unsi::device_info& b) {
  bool equal = same(a.address, b.address) && a.http_port == b.http_port && a.model == b.model &&
               a.serial == b.serial && a.software_version == b.software_version &&
               a.channel == b.channel && a.slot == b.slot && a.rack == b.rack &&
               a.rack_serial == b.rack_serial && std::memcmp(a.mac, b.mac, sizeof a.mac) == 0 &&
               same(a.gateway, b.gateway) && same(a.subnet_mask, b.subnet_mask) &&
               a.dhcp == b.dhcp && a.dns_auto == b.dns_auto && a.ipv6_present == b.ipv6_present &&
               a.ipv6_enabled == b.ipv6_enabled && same(a.ipv6_address, b.ipv6_address) &&
               a.ipv6_prefix_length == b.ipv6_prefix_length &&
               same(a.ipv6_gateway, b.ipv6_gateway) && a.ipv6_auto_address == b.ipv6_auto_address &&
               a.ipv6_dns_auto == b.ipv6_dns_auto;
  for (std::size_t i = 0; i < 5; ++i) {
    equal = equal && a.dns[i] == b.dns[i] && a.ipv6_dns[i] == b.ipv6_dns[i];
  }
  return equal;
}

// A record that holds another camera, as the receive loop's record does after a
// previous reply.
unsi::device_info used_record() {
  // Fields are filled with recognisable old values, so one that parse_reply neither overwrites nor
  // resets differs from the fresh record and fails same().
  unsi::device_info info;
  info.address = unsi::make_ipv4(10, 1, 2, 3);
  info.http_port = 8080;
  info.model = "stale model";
  info.serial = "stale serial";
  info.software_version = "stale version";
  info.channel = 7;
  info.slot = 8;
  info.rack = "stale rack";
  info.rack_serial = "stale rack serial";
  std::fill(std::begin(info.mac), std::end(info.mac), std::uint8_t{0xAB});
  info.gateway = unsi::make_ipv4(10, 1, 2, 1);
  info.subnet_mask = unsi::make_ipv4(255, 255, 255, 0);
  info.dhcp = true;
  info.dns_auto = true;
  for (auto& dns : info.dns) {
    dns = "stale dns";
  }
  info.ipv6_present = true;
  info.ipv6_enabled = true;
  info.ipv6_address.family = unsi::family_ipv6;
  std::fill(std::begin(info.ipv6_address.bytes), std::end(info.ipv6_address.bytes),
            std::uint8_t{0xFE});
  info.ipv6_prefix_length = 64;
  // Copied after the family and bytes are set, so the gateway is a complete IPv6 value too.
  info.ipv6_gateway = info.ipv6_address;
  info.ipv6_auto_address = true;
  info.ipv6_dns_auto = true;
  for (auto& dns : info.ipv6_dns) {
    dns = "stale v6 dns";
  }
  return info;
}

// IPv6 uses all sixteen bytes, so its family is enough. IPv4 must leave bytes 4 to 15 zero, and a
// value of any other family fails.
bool sound(const unsi::ip_address& a) {
  if (a.family == unsi::family_ipv6) {
    return true;
  }
  return a.family == unsi::family_ipv4 &&
         std::all_of(a.bytes + 4, a.bytes + 16, [](std::uint8_t b) { return b == 0; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The size test comes first because data[size - 1] needs at least one byte. A single byte cannot
  // pass, as it would have to be 0x02 and 0x03 at once, and a datagram of exactly max_datagram
  // bytes counts as unframed.
  const bool framed =
      size > 0 && size < unsi_vexo::max_datagram && data[0] == 0x02 && data[size - 1] == 0x03;

  unsi::device_info fresh;
  const bool ok = unsi_vexo::parse_reply(data, size, fresh);
  require(ok == framed);
  if (!ok) {
    return 0;
  }

  // The second parse starts from stale contents. Comparing it with the first shows that the result
  // comes from the datagram and not from what the record held before.
  unsi::device_info reused = used_record();
  require(unsi_vexo::parse_reply(data, size, reused));
  require(same(fresh, reused));

  const std::string_view datagram(reinterpret_cast<const char*>(data), size);
  for (const std::string* text :
       {&fresh.model, &fresh.serial, &fresh.software_version, &fresh.rack, &fresh.rack_serial}) {
    // An empty field passes, since an empty string is found at position 0 of any datagram.
    require(datagram.find(*text) != std::string_view::npos);
    // A 0xFF byte inside a text would mean that the field ran past its end.
    require(text->find('\xFF') == std::string::npos);
  }
  for (std::size_t i = 0; i < 5; ++i) {
    require(datagram.find(fresh.dns[i]) != std::string_view::npos);
    require(datagram.find(fresh.ipv6_dns[i]) != std::string_view::npos);
  }
  // At most four IPv4 and two IPv6 name servers are filled; the remaining slots must be empty even
  // though the arrays hold five.
  require(fresh.dns[4].empty());
  for (std::size_t i = 2; i < 5; ++i) {
    require(fresh.ipv6_dns[i].empty());
  }
  for (const unsi::ip_address* a : {&fresh.address, &fresh.gateway, &fresh.subnet_mask,
                                    &fresh.ipv6_address, &fresh.ipv6_gateway}) {
    require(sound(*a));
  }
  return 0;
}
