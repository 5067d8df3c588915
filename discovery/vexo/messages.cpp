#include "discovery/vexo/messages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "comlib/base64.h"
#include "comlib/comlib_excpt.h"
#include "comlib/datetime_format.h"
#include "comlib/hex.h"
#include "comlib/wipe_text.h"
#include "discovery/result_codes.h"
#include "discovery/text_parts.h"

namespace unsi_vexo {
namespace {

// A request holds the administrator's credentials: every buffer it outgrows, and
// the writer's own at the end, is wiped before it is given back.
class request_writer {
 public:
  request_writer() { append(std::string_view(&frame_start_char, 1)); }
  ~request_writer() { comlib::wipe_text(text_); }
  request_writer(const request_writer&) = delete;
  request_writer& operator=(const request_writer&) = delete;

  void field(std::string_view key, std::string_view value) {
    append(key);
    append(":");
    append(value);
    append(std::string_view(&field_end_char, 1));
  }
  void on_off(std::string_view key, bool on) { field(key, on ? "ON" : "OFF"); }
  // The request; the caller wipes it once it is sent.
  std::string finish() {
    append(std::string_view(&frame_end_char, 1));
    std::string out;
    out.reserve(text_.size());
    out.assign(text_);
    return out;
  }

 private:
  static constexpr char frame_start_char = static_cast<char>(frame_start);
  static constexpr char field_end_char = static_cast<char>(field_end);
  static constexpr char frame_end_char = static_cast<char>(frame_end);

  void append(std::string_view piece) {
    if (text_.size() + piece.size() > text_.capacity()) {
      std::string grown;
      grown.reserve(std::max<std::size_t>(2 * text_.capacity(), text_.size() + piece.size()));
      grown.assign(text_);
      comlib::wipe_text(text_);
      text_.swap(grown);
    }
    text_.append(piece);
  }

  std::string text_;
};

// Base64 of "user:password", in a text the caller wipes.
std::string credentials(const std::string& user, const std::string& password) {
  std::string plain;
  plain.reserve(user.size() + 1 + password.size());
  plain.append(user).append(":").append(password);
  std::string encoded;
  comlib::base64_encode(encoded, reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size());
  comlib::wipe_text(plain);
  return encoded;
}

// The IDPASS field, its credentials wiped once they are in the request.
void credentials_field(request_writer& w, const std::string& user, const std::string& password) {
  std::string id = credentials(user, password);
  w.field("IDPASS", id);
  comlib::wipe_text(id);
}

// Clamps a caller's count to 0..max_dns_servers, so that the loops over the DNS texts stay within
// the bound; -1 gives 0 and no entry is sent.
int dns_entries(std::int32_t count) {
  if (count < 0) {
    return 0;
  }
  return count > unsi::max_dns_servers ? unsi::max_dns_servers : count;
}

// Like atoi: leading white space and a sign, digits up to the first other byte,
// no digits gives 0; the result wraps to 32 bits.
std::int32_t atoi_like(const std::string& text) {
  return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// "on" and "On" count as on; everything else, the empty text and "1" included, is off.
bool is_on(const std::string& value) {
  std::string upper = value;
  for (char& c : upper) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return upper == "ON";
}

// What a reply's fields showed beyond their values.
struct reply_marks {
  // Copied to ipv6_present after the last field. The keys that set it do so whatever their value,
  // so "IPv6:OFF" also marks the camera as reporting IPv6.
  bool ipv6_seen = false;
  bool mac_read = false;  // the last MAC field read whole
};

// Stores one field in the record. Keys are matched with their case, and a key that comes twice is
// applied twice, so the later value wins. Numbers and addresses that do not parse do not fail the
// reply.
void apply_field(const std::string& key, const std::string& value, unsi::device_info& out,
                 reply_marks& marks) {
  bool& ipv6_seen = marks.ipv6_seen;
  // Compared as a view: the length is checked before any byte, so a reply's dozen
  // fields cost a dozen byte comparisons, not one per key tried.
  const std::string_view k(key);
  if (k == "IPADR") {
    unsi::parse_ip_address(value, out.address);
  } else if (k == "WEBPORT") {
    // Keeps the low 16 bits: 65616 becomes 80 and -1 becomes 65535.
    out.http_port = static_cast<std::uint16_t>(static_cast<std::uint32_t>(atoi_like(value)));
  } else if (k == "MODEL") {
    out.model = value;
  } else if (k == "SERIAL") {
    out.serial = value;
  } else if (k == "SOFTVERSION") {
    out.software_version = value;
  } else if (k == "CH") {
    out.channel = atoi_like(value);
  } else if (k == "SLOT") {
    out.slot = atoi_like(value);
  } else if (k == "RACK") {
    out.rack = value;
  } else if (k == "RACKSERIAL") {
    out.rack_serial = value;
  } else if (k == "MAC") {
    // Assigned, not or-ed: read_mac_text zeroes out.mac first, so a broken second MAC field
    // destroys the bytes of a good first one, and the mark has to fall with them.
    marks.mac_read = read_mac_text(value, out.mac);
  } else if (k == "GATEWAY") {
    unsi::parse_ip_address(value, out.gateway);
  } else if (k == "MASK") {
    unsi::parse_ip_address(value, out.subnet_mask);
  } else if (k == "DHCP") {
    out.dhcp = is_on(value);
  } else if (k == "DNSAUTO") {
    out.dns_auto = is_on(value);
  } else if (key.size() == 4 && key.compare(0, 3, "DNS") == 0 && key[3] >= '1' && key[3] <= '4') {
    // The size test above makes key[3] valid and keeps longer keys out; "DNS1" goes to index 0 and
    // "DNS4" to index 3. The text is stored as received, not checked as an address.
    out.dns[key[3] - '1'] = value;
  } else if (k == "IPv6") {
    out.ipv6_enabled = is_on(value);
    ipv6_seen = true;
  } else if (k == "IPv6ADR") {
    unsi::parse_ip_address(value, out.ipv6_address);
    ipv6_seen = true;
  } else if (k == "PREFIX") {
    out.ipv6_prefix_length = atoi_like(value);
    ipv6_seen = true;
  } else if (k == "v6GATEWAY") {
    unsi::parse_ip_address(value, out.ipv6_gateway);
    ipv6_seen = true;
  } else if (k == "AUTOADR") {
    out.ipv6_auto_address = is_on(value);
    ipv6_seen = true;
  } else if (k == "v6DNSAUTO") {
    out.ipv6_dns_auto = is_on(value);
    ipv6_seen = true;
  } else if (k == "v6DNS1" || k == "v6DNS2") {
    // Index 5 is the digit in "v6DNS1", so '1' gives entry 0 and '2' gives entry 1.
    out.ipv6_dns[key[5] - '1'] = value;
    ipv6_seen = true;
  }
  // "INFO" and unknown keys are ignored.
}

// Reads text.size() bytes from data without knowing how many there are; the caller must have
// checked the length.
bool equal_ignoring_case(const std::uint8_t* data, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(data[i]) != std::tolower(static_cast<unsigned char>(text[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The high half of each byte comes first, so 0x1A gives "1a". The result is 12 digits and 5
// dashes, the 17 characters match_answer insists on.
std::string mac_text(const std::uint8_t mac[6], bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  for (int i = 0; i < 6; ++i) {
    if (i > 0) {
      text.push_back('-');
    }
    text.push_back(digits[mac[i] >> 4]);
    text.push_back(digits[mac[i] & 0x0F]);
  }
  return text;
}

std::string request_mac_text(const std::uint8_t mac[6], const std::string& model) {
  // rfind with position 0 can match only at the start, which makes it a prefix test. An empty
  // model does not match and gives lower case.
  return mac_text(mac, model.rfind("PLR", 0) == 0);
}

namespace {

// Two digits at most keep the result within a byte: "fF" is 15 * 16 + 15 = 255. False does not
// mean the part is bad, only that the caller must try the general converter; value may then hold a
// partial result.
bool read_plain_hex_byte(const std::string& text, std::uint32_t& value) {
  if (text.empty() || text.size() > 2) {
    return false;
  }
  value = 0;
  for (const char c : text) {
    const int digit = unsi::hex_digit_value(c);
    if (digit < 0) {
      return false;
    }
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

}  // namespace

bool read_mac_text(const std::string& text, std::uint8_t mac[6]) {
  for (int i = 0; i < 6; ++i) {
    mac[i] = 0;
  }
  const std::vector<std::string> parts = unsi::split_text(text, '-', true);
  if (parts.size() != 6) {
    return false;
  }
  for (std::size_t i = 0; i < 6; ++i) {
    std::uint32_t value = 0;
    // Plain one- or two-digit parts, as every camera writes them, are read here:
    // the stream converter gives the same value but costs a stream per part, and
    // a burst of thousands of replies must be read faster than it arrives.
    if (read_plain_hex_byte(parts[i], value)) {
      mac[i] = static_cast<std::uint8_t>(value);
      continue;
    }
    try {
      comlib::from_hex(parts[i], value);
    } catch (const comlib::comlib_excpt&) {
      return false;
    }
    // Longer parts come this way and can exceed a byte: "1FF" is 511, which the cast below would
    // quietly turn into 255.
    if (value > 255) {
      return false;
    }
    mac[i] = static_cast<std::uint8_t>(value);
  }
  return true;
}

std::string build_enquiry() {
  request_writer writer;
  writer.field("ENQ", "allinfo");
  return writer.finish();
}

int build_network_request(const unsi::network_setting& s, const std::string& mac,
                          std::string& out) {
  using namespace unsi;
  request_writer w;
  w.field("SETMAC", mac);
  credentials_field(w, s.user, s.password);
  if ((s.flags & set_dhcp) != 0) {
    w.on_off("DHCP", s.dhcp);
    if (!s.dhcp) {
      if ((s.flags & set_ipv4_address) == 0) {
        return result_bad_request;
      }
      const std::uint8_t first = s.ipv4_address.bytes[0];
      if (first == 0 || first == 127 || first > 223 || s.ipv4_address.bytes[3] == 0) {
        return result_bad_request;
      }
      w.field("IPADR", to_text(s.ipv4_address));
      if ((s.flags & set_mask) != 0) {
        w.field("MASK", to_text(s.subnet_mask));
      }
      if ((s.flags & set_gateway) != 0) {
        w.field("GATEWAY", to_text(s.gateway));
      }
    }
    if ((s.flags & set_http_port) != 0) {
      w.field("WEBPORT", std::to_string(s.http_port));
    }
    if ((s.flags & set_dns_auto) == 0) {
      return result_bad_request;
    }
    w.on_off("DNSAUTO", s.dns_auto);
    if (!s.dns_auto) {
      for (int i = 0; i < dns_entries(s.dns_count); ++i) {
        ip_address check;
        if (!parse_ip_address(s.dns[i], check)) {
          return result_bad_request;
        }
        w.field("DNS" + std::to_string(i + 1), s.dns[i]);
      }
    }
  } else {
    // Without the DHCP bit only an IPv6 setting is allowed.
    const std::uint32_t ipv4_bits = set_ipv4_address | set_gateway | set_mask | set_dns_auto;
    if (!s.ipv6_present || (s.flags & ipv4_bits) != 0 || s.dns_count != 0) {
      return result_bad_request;
    }
  }
  if (s.ipv6_present) {
    if ((s.flags & set_ipv6_enabled) != 0) {
      w.on_off("IPv6", s.ipv6_enabled);
    }
    if (s.ipv6_enabled) {
      if ((s.flags & set_ipv6_auto_address) == 0) {
        return result_bad_request;
      }
      w.on_off("AUTOADR", s.ipv6_auto_address);
      if (!s.ipv6_auto_address) {
        if ((s.flags & set_ipv6_address) == 0) {
          return result_bad_request;
        }
        w.field("IPv6ADR", to_text(s.ipv6_address));
        if ((s.flags & set_ipv6_prefix) != 0) {
          w.field("PREFIX", std::to_string(s.ipv6_prefix_length));
        }
        if ((s.flags & set_ipv6_gateway) != 0) {
          w.field("v6GATEWAY", to_text(s.ipv6_gateway));
        }
      }
      if ((s.flags & set_ipv6_dns_auto) == 0) {
        return result_bad_request;
      }
      w.on_off("v6DNSAUTO", s.ipv6_dns_auto);
      if (!s.ipv6_dns_auto) {
        // A text that is not an address is left out; its number is not reused.
        for (int i = 0; i < dns_entries(s.ipv6_dns_count); ++i) {
          ip_address check;
          if (parse_ip_address(s.ipv6_dns[i], check)) {
            w.field("v6DNS" + std::to_string(i + 1), s.ipv6_dns[i]);
          }
        }
      }
    }
  }
  out = w.finish();
  return result_ok;
}

std::string build_reboot_request(const std::string& mac, const std::string& user,
                                 const std::string& password) {
  request_writer w;
  w.field("SETMAC", mac);
  w.field("REBOOT", "ON");
  credentials_field(w, user, password);
  return w.finish();
}

int build_time_request(const std::string& mac, const comlib::datetime& local,
                       std::int64_t time_zone, std::string& out) {
  std::string digits;
  try {
    comlib::format_list pattern;
    comlib::compile_format(pattern, "YYMMDDHHMMSSW");
    comlib::datetime value = local;
    // Done on a copy, so the caller's time stays as it was; 2024 becomes 24 for the two-digit YY.
    value.year -= 2000;
    comlib::format_datetime(value, pattern, digits);
  } catch (...) {
    return unsi::result_bad_request;
  }
  // Six two-digit numbers and one weekday digit make 13. A minus sign or a number wider than its
  // place is caught here if the formatter let it through.
  if (digits.size() != 13 || digits.find_first_not_of("0123456789") != std::string::npos) {
    return unsi::result_bad_request;
  }
  request_writer w;
  w.field("SETMAC", mac);
  w.field("TIME", digits);
  w.field("TIMEZONE", std::to_string(time_zone));
  w.field("DTFORMAT", "ymd");
  out = w.finish();
  return unsi::result_ok;
}

namespace {

// Empties out as a new record would be, keeping its texts' storage for the next reply.
void reset_record(unsi::device_info& out) {
  // Every field is named here: a field added to device_info changes its size and
  // must be added here too.
  static_assert(sizeof(void*) != 8 || sizeof(unsi::device_info) == 672,
                "reset every field of device_info");
  out.address = unsi::ip_address{};
  out.http_port = 0;
  out.model.clear();
  out.serial.clear();
  out.software_version.clear();
  out.channel = 0;
  out.slot = 0;
  out.rack.clear();
  out.rack_serial.clear();
  std::memset(out.mac, 0, sizeof out.mac);
  out.gateway = unsi::ip_address{};
  out.subnet_mask = unsi::ip_address{};
  out.dhcp = false;
  out.dns_auto = false;
  out.ipv6_present = false;
  out.ipv6_enabled = false;
  out.ipv6_address = unsi::ip_address{};
  out.ipv6_prefix_length = 0;
  out.ipv6_gateway = unsi::ip_address{};
  out.ipv6_auto_address = false;
  out.ipv6_dns_auto = false;
  for (int i = 0; i < 5; ++i) {
    out.dns[i].clear();
    out.ipv6_dns[i].clear();
  }
  out.nic_address = unsi::ip_address{};
  out.module = unsi::module_id{};
  out.last_seen = 0;
}

// A wrong frame returns before the reset, so out then keeps its former content. The marks are not
// reset here; each caller passes fresh ones. The shortest accepted frame is 0x02 0x03, which gives
// an empty record and true.
bool parse_fields(const std::uint8_t* data, std::size_t size, unsi::device_info& out,
                  reply_marks& marks) {
  if (data == nullptr || size == 0 || size >= max_datagram || data[0] != frame_start ||
      data[size - 1] != frame_end) {
    return false;
  }
  reset_record(out);
  // Reused from reply to reply on each thread: a burst of replies reads without
  // allocating for every field.
  thread_local std::string key;
  thread_local std::string value;
  const char* const bytes = reinterpret_cast<const char*>(data);
  const std::size_t end = size - 1;  // the final 0x03
  std::size_t start = 1;
  while (start < end) {
    // For 0x02 "CH:1" 0xFF 0x03, size is 7 and end is 6: start 1 runs to stop 5, the colon at 3
    // gives key "CH" and value "1", and the next start, 6, ends the loop.
    std::size_t stop = start;
    while (stop < end && data[stop] != field_end) {
      ++stop;
    }
    if (stop == end) {
      break;  // no 0xFF before the final 0x03: not a field
    }
    // The first colon splits the field, so a value may contain more of them: "IPv6ADR:fe80::1"
    // gives "fe80::1". A field without a colon is skipped and reading goes on.
    const void* colon = std::memchr(bytes + start, ':', stop - start);
    if (colon != nullptr) {
      const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(colon) - bytes);
      key.assign(bytes + start, at - start);
      value.assign(bytes + at + 1, stop - at - 1);
      apply_field(key, value, out, marks);
    }
    start = stop + 1;
  }
  // Set last because the IPv6 keys may stand anywhere in the reply.
  out.ipv6_present = marks.ipv6_seen;
  return true;
}

}  // namespace

bool parse_reply(const std::uint8_t* data, std::size_t size, unsi::device_info& out) {
  reply_marks marks;
  return parse_fields(data, size, out, marks);
}

bool read_camera_reply(const std::uint8_t* data, std::size_t size, unsi::device_info& out) {
  reply_marks marks;
  // parse_fields must run first, as it sets mac_read. When only the MAC is missing or bad, the
  // result is false but out has already been overwritten.
  return parse_fields(data, size, out, marks) && marks.mac_read;
}

int match_answer(const std::uint8_t* data, std::size_t size, const std::string& mac_text) {
  // The start byte, four characters of "ACK:" or "NAK:" and 17 of MAC fill offsets 0 to 21, which
  // puts the field end at 22 and the frame end at 23. The checks on size and MAC length keep the
  // comparisons below inside the datagram. Bytes after the 24th are ignored.
  if (data == nullptr || size < answer_size || data[0] != frame_start || data[22] != field_end ||
      data[23] != frame_end || mac_text.size() != 17) {
    return answer_other;
  }
  if (equal_ignoring_case(data + 1, "ACK:" + mac_text)) {
    return answer_ack;
  }
  if (equal_ignoring_case(data + 1, "NAK:" + mac_text)) {
    return answer_nak;
  }
  return answer_other;
}

}  // namespace unsi_vexo
