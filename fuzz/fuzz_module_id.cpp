// Module-id parsing on arbitrary text: texts that parse survive the trip through
// to_text, and four plain hexadecimal groups always parse to their values.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "discovery/module_id.h"
#include "fuzz/fuzz_check.h"

namespace {

using lorvane_fuzz::hex_digit_value;
using lorvane_fuzz::require;

// The id of a text made of four runs of one to eight hexadecimal digits joined by
// single "-", or nothing for any other text.
std::optional<unsi::module_id> plain_id(const std::string& text) {
  unsi::module_id id;
  std::size_t word = 0;
  std::size_t digits = 0;
  for (const char c : text) {
    if (c == '-') {
      if (digits == 0 || ++word == 4) {
        return std::nullopt;
      }
      digits = 0;
      continue;
    }
    const int digit = hex_digit_value(c);
    if (digit < 0 || ++digits > 8) {
      return std::nullopt;
    }
    id.words[word] = id.words[word] * 16 + static_cast<std::uint32_t>(digit);
  }
  if (word != 3 || digits == 0) {
    return std::nullopt;
  }
  return id;
}

bool is_canonical(const std::string& text) {
  if (text.size() != 35) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool separator = i % 9 == 8;
    const char c = text[i];
    if (separator ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  unsi::module_id parsed;
  const bool ok = unsi::parse_module_id(text, parsed);
  if (ok) {
    const std::string written = unsi::to_text(parsed);
    require(is_canonical(written));
    unsi::module_id again;
    require(unsi::parse_module_id(written, again));
    require(again == parsed);
  }
  if (const auto expected = plain_id(text)) {
    require(ok);
    require(parsed == *expected);
  }
  return 0;
}
