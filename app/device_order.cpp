#include "app/device_order.h"

#include <array>
#include <climits>
#include <string_view>

namespace {

// The number at the start of a piece as atoi reads it (blanks, sign, digits),
// held in range so that long digit runs cannot overflow.
long long leading_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) {
      value = static_cast<long long>(INT_MAX) + 1;
      break;
    }
  }
  return negative ? -value : value;
}

std::array<long long, 4> address_key(std::string_view text) {
  std::array<long long, 4> key{};
  for (std::size_t piece = 0; piece < 4; ++piece) {
    const std::size_t dot = piece < 3 ? text.find('.') : std::string_view::npos;
    key[piece] = leading_number(text.substr(0, dot));
    text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  }
  return key;
}

}  // namespace

int CompareDeviceAddressTexts(const std::string& a, const std::string& b) {
  if (a == b)
    return 0;
  const auto ka = address_key(a);
  const auto kb = address_key(b);
  for (std::size_t i = 0; i < ka.size(); ++i) {
    if (ka[i] != kb[i])
      return ka[i] < kb[i] ? -1 : 1;
  }
  return 0;
}
