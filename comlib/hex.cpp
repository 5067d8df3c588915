#include "comlib/hex.h"

#include <ios>
#include <sstream>

#include "comlib/comlib_excpt.h"

namespace comlib {

namespace {

template <typename Number>
void read_hex(const std::string& text, Number& out) {
  // A stream reads "-1" into an unsigned number as its largest value; a negative
  // text is never a valid address part or id word, so it is refused up front.
  bool ok = text.find('-') == std::string::npos;
  Number value = 0;
  if (ok) {
    std::istringstream in(text);
    in >> std::hex >> value;
    ok = !in.fail() && in.peek() == std::istringstream::traits_type::eof();
  }
  if (!ok) {
    throw comlib_excpt("failed to parse string: " + text);
  }
  out = value;
}

}  // namespace

void from_hex(const std::string& text, std::uint32_t& out) {
  read_hex(text, out);
}

void from_hex(const std::string& text, std::uint16_t& out) {
  read_hex(text, out);
}

}  // namespace comlib
