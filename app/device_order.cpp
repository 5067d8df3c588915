#include "app/device_order.h"

#include <array>
#include <string_view>

#include "app/text_utils.h"

namespace {

std::array<long long, 4> address_key(std::string_view text) {
  std::array<long long, 4> key{};
  for (std::size_t piece = 0; piece < 4; ++piece) {
    const std::size_t dot = piece < 3 ? text.find('.') : std::string_view::npos;
    key[piece] = LeadingNumber(text.substr(0, dot));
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
