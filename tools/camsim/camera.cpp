/*
 * Plays the camera's side of a protocol of named fields: it describes a camera in a reply frame
 * and carries out requests to change its network settings, restart it or set its clock. classify
 * sorts the decoded fields into a kind, answer_request takes that kind, checks the fields and
 * changes the Camera, and build_answer encodes the ACK or NAK. All state is in the Camera passed
 * in. A refused request leaves it unchanged, and the Verdict carries the reason as text.
 */
#include "tools/camsim/camera.h"

#include <algorithm>
#include <cctype>

namespace camsim {

namespace {

bool iequals(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters from b
  // as a has. The casts matter because std::toupper is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// An empty result means either a missing field or a value other than ON and OFF. Callers for which
// a missing field is fine test the pointer first.
std::optional<bool> parse_switch(const std::string* value) {
  if (value == nullptr)
    return std::nullopt;
  if (iequals(*value, "ON"))
    return true;
  if (iequals(*value, "OFF"))
    return false;
  return std::nullopt;
}

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

std::optional<std::uint16_t> parse_port(std::string_view text) {
  // At most five digits reach std::stoul, so it cannot throw. "00080" gives 80, "000080" is
  // refused for its length and "70000" by the range check below.
  if (!all_digits(text) || text.size() > 5)
    return std::nullopt;
  const unsigned long value = std::stoul(std::string(text));
  if (value == 0 || value > 65535)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// Overwrites the value in place when the key is there, so repeated requests neither add duplicates
// nor change the order of the fields.
void set_extra(Fields& extra, const std::string& key, const std::string& value) {
  for (auto& field : extra) {
    if (field.first == key) {
      field.second = value;
      return;
    }
  }
  extra.emplace_back(key, value);
}

bool is_ipv6_key(std::string_view key) {
  return key == "IPv6" || key == "AUTOADR" || key == "IPv6ADR" || key == "PREFIX" ||
         key == "v6GATEWAY" || key == "v6DNSAUTO" || key.starts_with("v6DNS");
}

// Valid TIME value: YYMMDDHHMMSSW with plausible ranges, weekday 1..7.
bool valid_clock(std::string_view t) {
  // Must come first: two() reads fixed positions without a check. As all characters are digits no
  // number can be negative, so hour, minute and second need only an upper limit.
  if (t.size() != 13 || !all_digits(t))
    return false;
  const auto two = [&](std::size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
  const int month = two(2), day = two(4), hour = two(6), minute = two(8), second = two(10);
  const int weekday = t[12] - '0';
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 &&
         second <= 59 && weekday >= 1 && weekday <= 7;
}

// One leading sign is allowed, but a sign alone fails because all_digits refuses empty text. Any
// number of 18 digits fits a signed 64-bit integer.
bool valid_signed(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+'))
    text.remove_prefix(1);
  return all_digits(text) && text.size() <= 18;
}

Verdict refuse(std::string reason) {
  return {Answer::nak, std::move(reason)};
}

// Returns the reason for a refusal, so an empty result means the credentials match.
std::optional<std::string> check_credentials(const Camera& camera, const Fields& fields) {
  const std::string* idpass = find_field(fields, "IDPASS");
  if (idpass == nullptr)
    return "no IDPASS";
  const auto plain = base64_decode(*idpass);
  if (!plain)
    return "IDPASS is not Base64";
  // Splits at the first colon, so a password may contain colons but a user name may not: "a:b:c"
  // is user "a" with password "b:c".
  const auto colon = plain->find(':');
  if (colon == std::string::npos)
    return "IDPASS has no ':'";
  if (plain->substr(0, colon) != camera.admin_user ||
      plain->substr(colon + 1) != camera.admin_password) {
    return "wrong credentials";
  }
  return std::nullopt;
}

Verdict answer_network(Camera& camera, const Fields& fields) {
  if (auto bad = check_credentials(camera, fields))
    return refuse(*bad);
  // Changes go into a copy, so a bad field found late, such as WEBPORT after a good IPADR, leaves
  // the camera as it was.
  Camera next = camera;
  if (const std::string* dhcp = find_field(fields, "DHCP")) {
    const auto on = parse_switch(dhcp);
    if (!on)
      return refuse("bad DHCP");
    next.dhcp = *on;
    // Addresses are read only with DHCP set to OFF. With ON, or with no DHCP field, IPADR, MASK
    // and GATEWAY are ignored and the old values stay.
    if (!*on) {
      const std::string* address = find_field(fields, "IPADR");
      if (address == nullptr)
        return refuse("DHCP off without IPADR");
      const auto ip = parse_ipv4(*address);
      if (!ip)
        return refuse("bad IPADR");
      next.ipv4 = *ip;
      if (const std::string* mask = find_field(fields, "MASK")) {
        const auto value = parse_ipv4(*mask);
        if (!value)
          return refuse("bad MASK");
        next.mask = *value;
      }
      if (const std::string* gateway = find_field(fields, "GATEWAY")) {
        const auto value = parse_ipv4(*gateway);
        if (!value)
          return refuse("bad GATEWAY");
        next.gateway = *value;
      }
    }
  }
  if (const std::string* port = find_field(fields, "WEBPORT")) {
    const auto value = parse_port(*port);
    if (!value)
      return refuse("bad WEBPORT");
    next.http_port = *value;
  }
  if (const std::string* dns_auto = find_field(fields, "DNSAUTO")) {
    const auto on = parse_switch(dns_auto);
    if (!on)
      return refuse("bad DNSAUTO");
    next.dns_auto = *on;
    if (!*on) {
      std::vector<std::string> servers;
      // Stops at the first gap: DNS1 and DNS3 without DNS2 give one server. With no DNS1 the list
      // becomes empty.
      for (int i = 1; i <= 5; ++i) {
        const std::string* server = find_field(fields, "DNS" + std::to_string(i));
        if (server == nullptr)
          break;
        servers.push_back(*server);
      }
      // A fifth server is accepted in the request but not kept.
      servers.resize(std::min<std::size_t>(servers.size(), 4));
      next.dns = std::move(servers);
    }
  }
  // IPv6 fields are stored as text just as they came, and build_reply sends them back from extra.
  for (const auto& [key, value] : fields) {
    if (is_ipv6_key(key))
      set_extra(next.extra, key, value);
  }
  // With keep_settings the request is checked and acknowledged as usual, but the new settings are
  // dropped.
  if (!camera.keep_settings)
    camera = std::move(next);
  return {Answer::ack, {}};
}

}  // namespace

std::optional<ReplyMode> parse_reply_mode(std::string_view text) {
  if (text == "unicast")
    return ReplyMode::unicast;
  if (text == "broadcast")
    return ReplyMode::broadcast;
  if (text == "both")
    return ReplyMode::both;
  return std::nullopt;
}

const char* reply_mode_name(ReplyMode mode) {
  switch (mode) {
    case ReplyMode::unicast:
      return "unicast";
    case ReplyMode::broadcast:
      return "broadcast";
    case ReplyMode::both:
      return "both";
  }
  return "?";
}

Bytes build_reply(const Camera& camera) {
  Fields fields;
  fields.reserve(16 + camera.extra.size());
  fields.emplace_back("MAC", mac_text(camera.mac));
  fields.emplace_back("IPADR", ipv4_text(camera.ipv4));
  fields.emplace_back("MASK", ipv4_text(camera.mask));
  fields.emplace_back("GATEWAY", ipv4_text(camera.gateway));
  fields.emplace_back("DHCP", camera.dhcp ? "ON" : "OFF");
  fields.emplace_back("WEBPORT", std::to_string(camera.http_port));
  if (camera.sends_model)
    fields.emplace_back("MODEL", camera.model);
  fields.emplace_back("SERIAL", camera.serial);
  // Revision 0 sends the bare version. Otherwise the revision is appended, so "1.20" with revision
  // 2 becomes "1.20-r2".
  fields.emplace_back("SOFTVERSION", camera.revision == 0
                                         ? camera.version
                                         : camera.version + "-r" + std::to_string(camera.revision));
  fields.emplace_back("DNSAUTO", camera.dns_auto ? "ON" : "OFF");
  for (std::size_t i = 0; i < camera.dns.size(); ++i) {
    fields.emplace_back("DNS" + std::to_string(i + 1), camera.dns[i]);
  }
  fields.insert(fields.end(), camera.extra.begin(), camera.extra.end());
  return encode_frame(fields);
}

const char* request_kind_name(RequestKind kind) {
  switch (kind) {
    case RequestKind::enquiry:
      return "enquiry";
    case RequestKind::network:
      return "network";
    case RequestKind::reboot:
      return "reboot";
    case RequestKind::time:
      return "time";
    case RequestKind::other:
      return "other";
  }
  return "?";
}

const char* answer_name(Answer answer) {
  switch (answer) {
    case Answer::none:
      return "none";
    case Answer::replies:
      return "replies";
    case Answer::ack:
      return "ACK";
    case Answer::nak:
      return "NAK";
  }
  return "?";
}

RequestKind classify(const Fields& fields) {
  // ENQ is looked at first: a frame that has it is never a command, even if SETMAC is there too.
  if (const std::string* enq = find_field(fields, "ENQ")) {
    return *enq == "allinfo" ? RequestKind::enquiry : RequestKind::other;
  }
  if (find_field(fields, "SETMAC") == nullptr)
    return RequestKind::other;
  // The order settles frames with several fields: REBOOT wins over TIME, and what has neither
  // counts as a network request.
  if (find_field(fields, "REBOOT") != nullptr)
    return RequestKind::reboot;
  if (find_field(fields, "TIME") != nullptr)
    return RequestKind::time;
  return RequestKind::network;
}

Verdict answer_request(Camera& camera, RequestKind kind, const Fields& fields) {
  // Tested before refuse_commands, so a camera with both flags set stays silent instead of sending
  // a NAK.
  if (camera.mute_commands)
    return {Answer::none, "commands muted"};
  if (camera.refuse_commands)
    return refuse("camera refuses commands");
  switch (kind) {
    case RequestKind::network:
      return answer_network(camera, fields);
    case RequestKind::reboot: {
      if (auto bad = check_credentials(camera, fields))
        return refuse(*bad);
      const auto on = parse_switch(find_field(fields, "REBOOT"));
      // A missing field, an unreadable value and OFF are all refused. The test of on must come
      // before it is dereferenced.
      if (!on || !*on)
        return refuse("bad REBOOT");
      ++camera.reboots;
      return {Answer::ack, {}};
    }
    case RequestKind::time: {
      const std::string* clock = find_field(fields, "TIME");
      const std::string* zone = find_field(fields, "TIMEZONE");
      if (clock == nullptr || !valid_clock(*clock))
        return refuse("bad TIME");
      if (zone == nullptr || !valid_signed(*zone))
        return refuse("bad TIMEZONE");
      // Stored only after both fields have passed, so the clock never changes without its time
      // zone.
      camera.clock = *clock;
      camera.timezone = *zone;
      return {Answer::ack, {}};
    }
    case RequestKind::enquiry:
    case RequestKind::other:
      break;
  }
  return {Answer::none, "not a camera request"};
}

Bytes build_answer(bool ack, const std::string& mac_as_sent) {
  // The address goes back in the spelling the caller passes in, not in the form mac_text gives it
  // in a reply.
  return encode_frame({{ack ? "ACK" : "NAK", mac_as_sent}});
}

}  // namespace camsim
