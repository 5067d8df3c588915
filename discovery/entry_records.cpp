#include "discovery/entry_records.h"

#include <cstdio>
#include <cstring>

#include "discovery/result_codes.h"

namespace unsi {
namespace {

// strnlen bounds the scan by the array, so a field filled to its last byte without a NUL yields
// all N characters instead of reading on into the next field.
template <std::size_t N>
std::string text_of(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Cuts text to N - 1 characters to keep room for the NUL: 130 characters going into a 128-byte
// field leave 127. Bytes after the NUL are not touched, so the record has to be cleared
// beforehand.
template <std::size_t N>
void copy_text(const std::string& text, char (&field)[N]) {
  const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

// Clamps a caller's count for use as a loop bound: -1 gives 0, and anything above max_dns_servers
// gives max_dns_servers.
int text_count(std::int32_t count) {
  if (count < 0) {
    return 0;
  }
  return count > max_dns_servers ? max_dns_servers : count;
}

}  // namespace

int status_of(int result) {
  // The reboot, network and time variants of a refusal or time-out share one status; the caller
  // knows which operation it asked for.
  switch (result) {
    case result_ok:
      return UNSI_OK;
    case result_bind_failed:
      return UNSI_BIND_FAILED;
    case result_reboot_refused:
    case result_network_refused:
    case result_time_refused:
      return UNSI_REFUSED;
    case result_reboot_timeout:
    case result_network_timeout:
    case result_time_timeout:
      return UNSI_TIMEOUT;
    case result_bad_request:
      return UNSI_BAD_REQUEST;
    default:
      return UNSI_NO_USABLE_ANSWER;
  }
}

ip_address from_entry(const unsi_address& address) {
  ip_address out;
  out.family = address.family == UNSI_FAMILY_IPV6 ? family_ipv6 : family_ipv4;
  std::memcpy(out.bytes, address.bytes, 16);
  return out;
}

unsi_address to_entry(const ip_address& address) {
  unsi_address out{};
  out.family = address.family == family_ipv6 ? UNSI_FAMILY_IPV6 : UNSI_FAMILY_IPV4;
  std::memcpy(out.bytes, address.bytes, 16);
  return out;
}

network_setting from_entry(const unsi_network_setting& in) {
  network_setting out;
  std::memcpy(out.mac, in.mac, 6);
  out.user = text_of(in.user);
  // Copied in place: a moved short text would leave the password in the temporary.
  out.password.assign(in.password, strnlen(in.password, sizeof in.password));
  out.flags = in.flags;
  if ((in.flags & set_ipv4_address) != 0) {
    out.ipv4_address = from_entry(in.ipv4_address);
  }
  if ((in.flags & set_http_port) != 0) {
    out.http_port = in.http_port;
  }
  if ((in.flags & set_second_port) != 0) {
    out.second_port = in.second_port;
  }
  if ((in.flags & set_gateway) != 0) {
    out.gateway = from_entry(in.gateway);
  }
  if ((in.flags & set_mask) != 0) {
    out.subnet_mask = from_entry(in.subnet_mask);
  }
  if ((in.flags & set_dhcp) != 0) {
    out.dhcp = in.dhcp != 0;
  }
  if ((in.flags & set_dns_auto) != 0) {
    out.dns_auto = in.dns_auto != 0;
  }
  out.dns_count = in.dns_count;
  for (int i = 0; i < text_count(in.dns_count); ++i) {
    out.dns[i] = text_of(in.dns[i]);
  }
  out.ipv6_present = in.ipv6_present != 0;
  if (out.ipv6_present) {
    if ((in.flags & set_ipv6_enabled) != 0) {
      out.ipv6_enabled = in.ipv6_enabled != 0;
    }
    if ((in.flags & set_ipv6_address) != 0) {
      out.ipv6_address = from_entry(in.ipv6_address);
    }
    if ((in.flags & set_ipv6_prefix) != 0) {
      out.ipv6_prefix_length = in.ipv6_prefix_length;
    }
    if ((in.flags & set_ipv6_gateway) != 0) {
      out.ipv6_gateway = from_entry(in.ipv6_gateway);
    }
    if ((in.flags & set_ipv6_auto_address) != 0) {
      out.ipv6_auto_address = in.ipv6_auto_address != 0;
    }
    if ((in.flags & set_ipv6_dns_auto) != 0) {
      out.ipv6_dns_auto = in.ipv6_dns_auto != 0;
    }
    out.ipv6_dns_count = in.ipv6_dns_count;
    for (int i = 0; i < text_count(in.ipv6_dns_count); ++i) {
      out.ipv6_dns[i] = text_of(in.ipv6_dns[i]);
    }
  }
  return out;
}

void to_entry(const device_info& info, unsi_device& out) {
  // memset also zeroes the tails of the text fields, which copy_text leaves alone.
  std::memset(&out, 0, sizeof out);
  out.address = to_entry(info.address);
  out.http_port = info.http_port;
  copy_text(info.model, out.model);
  copy_text(info.serial, out.serial);
  copy_text(info.software_version, out.software_version);
  out.channel = info.channel;
  out.slot = info.slot;
  copy_text(info.rack, out.rack);
  copy_text(info.rack_serial, out.rack_serial);
  std::memcpy(out.mac, info.mac, 6);
  out.gateway = to_entry(info.gateway);
  out.subnet_mask = to_entry(info.subnet_mask);
  out.dhcp = info.dhcp ? 1 : 0;
  out.dns_auto = info.dns_auto ? 1 : 0;
  for (int i = 0; i < 5; ++i) {
    copy_text(info.dns[i], out.dns[i]);
    copy_text(info.ipv6_dns[i], out.ipv6_dns[i]);
  }
  out.ipv6_present = info.ipv6_present ? 1 : 0;
  out.ipv6_enabled = info.ipv6_enabled ? 1 : 0;
  out.ipv6_address = to_entry(info.ipv6_address);
  out.ipv6_prefix_length = info.ipv6_prefix_length;
  out.ipv6_gateway = to_entry(info.ipv6_gateway);
  out.ipv6_auto_address = info.ipv6_auto_address ? 1 : 0;
  out.ipv6_dns_auto = info.ipv6_dns_auto ? 1 : 0;
  out.nic_address = to_entry(info.nic_address);
  for (int i = 0; i < 4; ++i) {
    out.module_id[i] = info.module.words[i];
  }
}

void to_entry(const adapter_counters& counts, unsi_adapter_counters& out) {
  out = unsi_adapter_counters{};
  std::snprintf(out.adapter, sizeof out.adapter, "%s", counts.name.c_str());
  out.address = to_entry(counts.address);
  out.open = counts.open ? 1 : 0;
  out.enquiries_sent = counts.enquiries_sent;
  out.datagrams_received = counts.datagrams_received;
  out.replies_read = counts.replies_read;
  out.malformed = counts.malformed;
  out.dropped = counts.dropped;
}

void to_entry(const adapter_info& adapter, unsi_adapter& out) {
  out = unsi_adapter{};
  std::snprintf(out.name, sizeof out.name, "%s", adapter.name.c_str());
  out.index = adapter.index;
  std::memcpy(out.mac, adapter.mac, 6);
  out.address = to_entry(adapter.address);
  out.subnet_mask = to_entry(adapter.mask);
  out.gateway = to_entry(adapter.gateway);
}

}  // namespace unsi

// The one entry point that only converts lives beside the conversions: code that
// links them without the engine (the fuzz targets) has it too.
int unsi_parse_address(const char* text, unsi_address* out) {
  unsi::ip_address address;
  // The null tests come first, so parsing never sees a null text. It works on a local value,
  // leaving *out unchanged on failure.
  if (text == nullptr || out == nullptr || !unsi::parse_ip_address(text, address)) {
    return UNSI_BAD_REQUEST;
  }
  *out = unsi::to_entry(address);
  return UNSI_OK;
}
