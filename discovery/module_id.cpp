/*
 * Converts module identifiers between four 32-bit words and dashed hexadecimal text.
 */
#include "discovery/module_id.h"

#include <cstdio>
#include <vector>

#include "comlib/comlib_excpt.h"
#include "comlib/hex.h"
#include "discovery/text_parts.h"

namespace unsi {

bool parse_module_id(const std::string& text, module_id& out) {
  const std::vector<std::string> groups = split_text(text, '-', true);
  if (groups.size() != 4) {
    return false;
  }
  // A failed conversion surfaces as a comlib exception and becomes a plain false; words converted
  // before the bad group stay in out.
  try {
    for (std::size_t i = 0; i < 4; ++i) {
      comlib::from_hex(groups[i], out.words[i]);
    }
  } catch (const comlib::comlib_excpt&) {
    return false;
  }
  return true;
}

std::string to_text(const module_id& id) {
  // The text needs 4 * 8 digits, 3 dashes and the ending zero, 36 bytes in all.
  char text[40];
  std::snprintf(text, sizeof text, "%08X-%08X-%08X-%08X", static_cast<unsigned>(id.words[0]),
                static_cast<unsigned>(id.words[1]), static_cast<unsigned>(id.words[2]),
                static_cast<unsigned>(id.words[3]));
  return text;
}

}  // namespace unsi
