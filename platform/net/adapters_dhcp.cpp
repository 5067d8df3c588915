/*
 * Turns the text of the route table and of DHCP lease files into gateway and lease values; the
 * caller reads the files and passes in their contents. The two lease parsers work from opposite
 * ends: the key-value form adds the lifetime to the file's time to get the expiry, while the
 * dhclient form subtracts the lease time from the expiry to get the start. Both fill a local lease
 * and write the output only on success. A time that cannot be worked out becomes 0.
 */
#include "platform/net/adapters_dhcp.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <ctime>
#include <sstream>
#include <vector>

namespace platform_net {
namespace {

constexpr unsigned route_flag_up = 0x1;
constexpr unsigned route_flag_gateway = 0x2;

// The carriage return is among the blanks, so lines with CRLF endings parse the same way.
std::string trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// A dotted-decimal text that inet_pton accepts, or empty.
std::string checked_ipv4(const std::string& text) {
  in_addr value{};
  if (inet_pton(AF_INET, text.c_str(), &value) != 1) {
    return {};
  }
  return text;
}

// Limits a time to what 32 bits hold. Without the upper bound 4294967296 would wrap round to 0 and
// look like an unknown time.
std::uint32_t clamp_time(std::int64_t seconds) {
  if (seconds <= 0) {
    return 0;
  }
  if (seconds > 0xFFFFFFFFLL) {
    return 0xFFFFFFFFU;
  }
  return static_cast<std::uint32_t>(seconds);
}

// Accepts plain digits only, with no sign or blanks. Eighteen digits always fit in 64 bits and
// leave room for the caller to add a file time. On failure out keeps its value.
bool read_unsigned(const std::string& text, std::int64_t& out) {
  if (text.empty() || text.size() > 18) {
    return false;
  }
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  out = value;
  return true;
}

// "2 2026/12/15 13:00:00" (weekday, date, UTC time) or "epoch 1765000000".
bool read_dhclient_time(const std::string& text, std::int64_t& out) {
  std::istringstream in(text);
  std::string first;
  in >> first;
  if (first == "epoch") {
    std::string seconds;
    in >> seconds;
    return read_unsigned(seconds, out);
  }
  if (first == "never") {
    // A lease without an end has no expiry to report; the caller's expire stays at -1 and both
    // times end up 0.
    return false;
  }
  std::string date;
  std::string clock;
  in >> date >> clock;
  std::tm fields{};
  char slash1 = 0;
  char slash2 = 0;
  char colon1 = 0;
  char colon2 = 0;
  std::istringstream date_in(date + " " + clock);
  // The separators are read as characters and checked afterwards, so a text with other punctuation
  // is refused.
  date_in >> fields.tm_year >> slash1 >> fields.tm_mon >> slash2 >> fields.tm_mday >>
      fields.tm_hour >> colon1 >> fields.tm_min >> colon2 >> fields.tm_sec;
  if (!date_in || slash1 != '/' || slash2 != '/' || colon1 != ':' || colon2 != ':') {
    return false;
  }
  // The tm structure counts years from 1900 and months from 0: 2026/12 becomes 126 and 11. Then
  // timegm reads the fields as UTC whatever the local time zone is.
  fields.tm_year -= 1900;
  fields.tm_mon -= 1;
  out = static_cast<std::int64_t>(timegm(&fields));
  return true;
}

}  // namespace

std::string default_gateway(const std::string& route_text, const std::string& interface) {
  std::istringstream lines(route_text);
  std::string line;
  std::getline(lines, line);  // header
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name;
    std::string destination;
    std::string gateway;
    std::string flags;
    std::string refcnt;
    std::string use;
    std::string metric;
    std::string mask;
    fields >> name >> destination >> gateway >> flags >> refcnt >> use >> metric >> mask;
    // A line with fewer than eight columns sets the stream's fail state and is skipped.
    if (!fields || name != interface) {
      continue;
    }
    unsigned long dest_value = 0;
    unsigned long gateway_value = 0;
    unsigned long flag_value = 0;
    unsigned long mask_value = 0;
    try {
      // The columns are hexadecimal without a prefix. stoul throws on text that is not a number,
      // and such a line is passed over.
      dest_value = std::stoul(destination, nullptr, 16);
      gateway_value = std::stoul(gateway, nullptr, 16);
      flag_value = std::stoul(flags, nullptr, 16);
      mask_value = std::stoul(mask, nullptr, 16);
    } catch (...) {
      continue;
    }
    // A default route has destination and mask 0. Flags 0003 pass because both bits are set; 0001
    // is up but has no gateway.
    if (dest_value != 0 || mask_value != 0 || (flag_value & route_flag_up) == 0 ||
        (flag_value & route_flag_gateway) == 0) {
      continue;
    }
    // The kernel prints the address as the 32-bit word it stores in network order.
    const std::uint32_t word = static_cast<std::uint32_t>(gateway_value);
    in_addr address{};
    // The bytes are copied without swapping. On a little-endian machine "0101A8C0" is stored as C0
    // A8 01 01, which is 192.168.1.1.
    std::memcpy(&address.s_addr, &word, sizeof word);
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &address, text, sizeof text) != nullptr) {
      return text;
    }
  }
  return "0.0.0.0";
}

// Reads "KEY=value" lines and ignores unknown keys, comments and lines without "=". A valid
// ADDRESS is required; a bad server or lifetime only leaves its default. If a key is repeated, the
// last ADDRESS counts, even when it is invalid.
bool parse_keyvalue_lease(const std::string& text, std::int64_t written, dhcp_lease& out) {
  dhcp_lease lease;
  lease.server = "0.0.0.0";
  // Stays -1 when no lifetime is given, which keeps that case apart from a real lifetime of 0.
  std::int64_t lifetime = -1;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    line = trim(line);
    if (line.empty() || line[0] == '#') {
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      continue;
    }
    const std::string key = line.substr(0, equals);
    const std::string value = trim(line.substr(equals + 1));
    if (key == "ADDRESS") {
      lease.address = checked_ipv4(value);
    } else if (key == "SERVER_ADDRESS") {
      const std::string server = checked_ipv4(value);
      if (!server.empty()) {
        lease.server = server;
      }
    } else if (key == "LIFETIME") {
      std::int64_t seconds = 0;
      if (read_unsigned(value, seconds)) {
        lifetime = seconds;
      }
    }
  }
  if (lease.address.empty()) {
    return false;
  }
  lease.obtained = clamp_time(written);
  // A file written at 1765000000 with LIFETIME=3600 expires at 1765003600. Without a file time or
  // a lifetime the expiry is 0.
  lease.expires = lifetime >= 0 && written > 0 ? clamp_time(written + lifetime) : 0;
  out = lease;
  return true;
}

// Scans character by character, collecting a statement until ";" or a brace ends it. A block
// counts only if it names both the interface and the address. Each later match replaces the
// earlier one, so the last matching block in the text wins.
bool parse_dhclient_leases(const std::string& text, const std::string& interface,
                           const std::string& address, dhcp_lease& out) {
  // Statements end in ";"; blocks open with "{" and close with "}".
  bool found = false;
  bool in_lease = false;
  std::string statement;
  std::string block_interface;
  dhcp_lease block;
  std::int64_t expire = -1;
  std::int64_t lease_time = -1;
  // Stores one statement's value in the state of the current block. Unknown statements and
  // unreadable values change nothing, except that an invalid fixed-address empties the address and
  // so rules the block out.
  auto finish_statement = [&](std::string s) {
    s = trim(s);
    if (s.empty()) {
      return;
    }
    std::istringstream words(s);
    std::string first;
    words >> first;
    std::string rest;
    std::getline(words, rest);
    rest = trim(rest);
    if (first == "interface") {
      // The name is compared without its quotes; an unquoted name is not taken.
      if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        block_interface = rest.substr(1, rest.size() - 2);
      }
    } else if (first == "fixed-address") {
      block.address = checked_ipv4(rest);
    } else if (first == "expire") {
      std::int64_t seconds = 0;
      if (read_dhclient_time(rest, seconds)) {
        expire = seconds;
      }
    } else if (first == "option") {
      std::istringstream option(rest);
      std::string name;
      std::string value;
      option >> name >> value;
      if (name == "dhcp-server-identifier") {
        const std::string server = checked_ipv4(value);
        if (!server.empty()) {
          block.server = server;
        }
      } else if (name == "dhcp-lease-time") {
        std::int64_t seconds = 0;
        if (read_unsigned(value, seconds)) {
          lease_time = seconds;
        }
      }
    }
  };
  bool in_comment = false;
  for (const char c : text) {
    if (in_comment) {
      in_comment = c != '\n';
      continue;
    }
    if (c == '#') {
      in_comment = true;
    } else if (c == '{') {
      // The text before the brace must be exactly "lease". The resets below keep values of the
      // previous block from leaking into this one.
      in_lease = trim(statement) == "lease";
      statement.clear();
      block = dhcp_lease{};
      block.server = "0.0.0.0";
      block_interface.clear();
      expire = -1;
      lease_time = -1;
    } else if (c == '}') {
      if (in_lease) {
        // Takes in a last statement that has no ";" before the closing brace.
        finish_statement(statement);
        if (block_interface == interface && !block.address.empty() && block.address == address) {
          block.expires = expire > 0 ? clamp_time(expire) : 0;
          // With an expiry of 1765003600 and a lease time of 3600 the lease began at 1765000000.
          // The start is 0 if either value is missing or the difference would not be positive.
          block.obtained = expire > 0 && lease_time >= 0 && expire > lease_time
                               ? clamp_time(expire - lease_time)
                               : 0;
          out = block;
          found = true;
        }
      }
      in_lease = false;
      statement.clear();
    } else if (c == ';') {
      if (in_lease) {
        finish_statement(statement);
      }
      // Cleared outside a lease as well, so that top-level statements do not end up in front of
      // the next "lease" word and hide it.
      statement.clear();
    } else {
      statement.push_back(c);
    }
  }
  return found;
}

}  // namespace platform_net
