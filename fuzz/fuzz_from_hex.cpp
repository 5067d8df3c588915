// Hexadecimal converters on arbitrary text. Beyond not crashing, checks that a
// refusal carries the documented message and leaves the output alone, that the two
// widths agree, and that plain digit strings convert to their value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "comlib/comlib_excpt.h"
#include "comlib/hex.h"
#include "fuzz/fuzz_check.h"

namespace {

using lorvane_fuzz::hex_digit_value;
using lorvane_fuzz::require;

template <typename Number>
std::optional<Number> convert(const std::string& text) {
  constexpr Number untouched = static_cast<Number>(0x5A5A5A5Au);
  Number out = untouched;
  try {
    comlib::from_hex(text, out);
    return out;
  } catch (const comlib::comlib_excpt& e) {
    require(e.message() == "failed to parse string: " + text);
    require(out == untouched);
    return std::nullopt;
  }
}

// The value of a text made only of hexadecimal digits, or nothing when it is not
// such a text or does not fit in 32 bits.
std::optional<std::uint32_t> reference_value(const std::string& text) {
  if (text.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = hex_digit_value(c);
    if (digit < 0) {
      return std::nullopt;
    }
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) {
      return std::nullopt;
    }
  }
  return static_cast<std::uint32_t>(value);
}

bool only_digits(const std::string& text) {
  for (const char c : text) {
    if (hex_digit_value(c) < 0) {
      return false;
    }
  }
  return !text.empty();
}

// Characters a hexadecimal stream read can accept at all.
bool only_stream_characters(const std::string& text) {
  for (const char c : text) {
    if (hex_digit_value(c) < 0 && c != 'x' && c != 'X' && c != '+' && c != ' ' && c != '\t' &&
        c != '\n' && c != '\v' && c != '\f' && c != '\r') {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto wide = convert<std::uint32_t>(text);
  const auto narrow = convert<std::uint16_t>(text);

  // A 16-bit result is the 32-bit result; a 32-bit result that fits is also read by
  // the 16-bit form.
  if (narrow) {
    require(wide && *wide == *narrow);
  }
  if (wide && *wide <= 0xFFFFu) {
    require(narrow.has_value());
  }
  if (only_digits(text)) {
    const auto expected = reference_value(text);
    require(wide == expected);
  }
  // A minus sign would wrap round to a large unsigned number.
  if (text.find('-') != std::string::npos || text.empty() || !only_stream_characters(text)) {
    require(!wide && !narrow);
  }
  return 0;
}
