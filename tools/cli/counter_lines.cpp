/*
 * Turns one adapter's counters into one line of output, as key=value text or as a JSON object.
 * Both forms carry the same values in the same order, and both pass the interface name and the
 * address through the same two helpers.
 */
#include "tools/cli/counter_lines.h"

#include <nlohmann/json.hpp>

#include "tools/cli/row_format.h"

namespace lorvane::cli {

namespace {

std::string dotted(const unsi_address& a) {
  return std::to_string(a.bytes[0]) + "." + std::to_string(a.bytes[1]) + "." +
         std::to_string(a.bytes[2]) + "." + std::to_string(a.bytes[3]);
}

// Interface names are the system's, but a name may hold any byte but "/" and NUL.
std::string printable(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    // Where char is signed, a byte from 0x80 up would be negative and fall under the c < 0x21
    // test; as unsigned it keeps its value.
    const auto c = static_cast<unsigned char>(*p);
    // Spaces, control characters and "=" would break the splitting of the line into key=value
    // pairs, so each becomes "?": "eth 0" prints as "eth?0".
    out += c < 0x21 || c == 0x7f || c == '=' ? '?' : static_cast<char>(c);
  }
  return out;
}

}  // namespace

std::string StatsLine(bool json, std::uint64_t cycles, const unsi_adapter_counters& c) {
  if (json) {
    // An ordered_json keeps the keys as inserted, so the object reads in the order of the text
    // line.
    nlohmann::ordered_json j{{"event", "stats"},
                             {"cycle", cycles},
                             {"adapter", printable(c.adapter)},
                             {"address", dotted(c.address)},
                             {"open", c.open != 0},
                             {"enquiries_sent", c.enquiries_sent},
                             {"datagrams_received", c.datagrams_received},
                             {"replies_read", c.replies_read},
                             {"malformed", c.malformed},
                             {"dropped", c.dropped}};
    return JsonText(j, -1);
  }
  return "stats cycle=" + std::to_string(cycles) + " adapter=" + printable(c.adapter) +
         " address=" + dotted(c.address) + " open=" + (c.open != 0 ? "yes" : "no") +
         " enquiries_sent=" + std::to_string(c.enquiries_sent) +
         " datagrams_received=" + std::to_string(c.datagrams_received) +
         " replies_read=" + std::to_string(c.replies_read) +
         " malformed=" + std::to_string(c.malformed) + " dropped=" + std::to_string(c.dropped);
}

}  // namespace lorvane::cli
