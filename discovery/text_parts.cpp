/*
 * Splits text at a separator and reads single hexadecimal digits for the parsers.
 */
#include "discovery/text_parts.h"

namespace unsi {

std::vector<std::string> split_text(const std::string& text, char separator, bool adjacent_as_one) {
  std::vector<std::string> parts;
  std::string current;
  bool last_was_separator = false;
  for (const char c : text) {
    if (c == separator) {
      // The flag starts false, so a leading separator yields an empty first part even when runs
      // are merged.
      if (!(adjacent_as_one && last_was_separator)) {
        parts.push_back(current);
      }
      current.clear();
      last_was_separator = true;
    } else {
      current.push_back(c);
      last_was_separator = false;
    }
  }
  // Added unconditionally: an empty text gives one empty part, and a trailing separator gives an
  // empty last one.
  parts.push_back(current);
  return parts;
}

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace unsi
