#include "app/device_order.h"

#include <array>
#include <string_view>

#include "app/text_utils.h"

DeviceAddressKey DeviceAddressSortKey(std::string_view text) {
  DeviceAddressKey key{};
  for (std::size_t piece = 0; piece < 4; ++piece) {
    // The fourth piece takes all that is left; a text with fewer dots leaves empty pieces.
    const std::size_t dot = piece < 3 ? text.find('.') : std::string_view::npos;
    key[piece] = LeadingNumber(text.substr(0, dot));
    text = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  }
  return key;
}

int CompareDeviceAddressTexts(const std::string& a, const std::string& b) {
  if (a == b)
    return 0;
  const auto ka = DeviceAddressSortKey(a);
  const auto kb = DeviceAddressSortKey(b);
  for (std::size_t i = 0; i < ka.size(); ++i) {
    if (ka[i] != kb[i])
      return ka[i] < kb[i] ? -1 : 1;
  }
  return 0;
}
