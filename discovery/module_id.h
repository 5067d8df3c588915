// The 128-bit identifier of a discovery module.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace unsi {

struct module_id {
  std::uint32_t words[4] = {};

  // Ordered by the four words in turn, as unsigned numbers.
  friend auto operator<=>(const module_id&, const module_id&) = default;
  friend bool operator==(const module_id&, const module_id&) = default;
};

// Four hexadecimal groups joined by "-" (adjacent separators count as one); each
// whole group must convert to one 32-bit word.
bool parse_module_id(const std::string& text, module_id& out);

// Four groups of eight upper-case hexadecimal digits joined by "-".
std::string to_text(const module_id& id);

}  // namespace unsi
