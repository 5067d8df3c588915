// The order in which the device list sorts its first column: by device address,
// the four dotted numbers compared numerically.
#pragma once

#include <array>
#include <string>
#include <string_view>

// <0, 0 or >0 as device address text a sorts before, with or after b. Equal texts
// are equal; otherwise each text is cut at its first three "." into four pieces,
// each read as a decimal number (as atoi reads it), compared first to fourth.
int CompareDeviceAddressTexts(const std::string& a, const std::string& b);

// The four numbers of a device address text as that order reads them; comparing keys
// lexicographically gives the same order (sorting reads each text once this way).
using DeviceAddressKey = std::array<long long, 4>;
DeviceAddressKey DeviceAddressSortKey(std::string_view text);
