#include "res/strings/string_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using lorvane::res::find_string;

struct Expected {
  int number;
  const char* text;
};

// Texts the user sees, letter for letter (column titles are file keys as well).
const std::vector<Expected> kExpected = {
    {100, "Lorvane ver1.0.1"},
    {183, "Device address(IPv4)"},
    {184, "MAC address"},
    {185, "DHCP/Fixed IP(IPv4)"},
    {186, "HTTP Port No."},
    {187, "Model"},
    {188, "Serial No."},
    {189, "Version No."},
    {190, "IP address of NIC"},
    {191, "IP Address of NIC"},
    {700, "DHCP"},
    {701, "Fixed IP"},
    {5001, "Please input valid Administrator name."},
    {5002, "Please input valid Administrator password."},
    {5003, "Administrator name must be set 5 to 28 characters."},
    {5004, "Administrator password must be set 5 to 28 characters."},
    {5005, "Administrator name is invalid. Please input following characters:0~9 or a~z or A~Z."},
    {5006,
     "Administrator password is invalid. Please input following characters:0~9 or a~z or "
     "A~Z."},
    {5007, "Please select one camera record at least."},
    {5008, "Please input valid IP address."},
    {5010, "IP address has existed, try other IP address please."},
    {5012, "Subnet mask is invalid."},
    {5013, "Default gateway is invalid."},
    {5014, "Primary DNS server address is invalid."},
    {5015, "Secondary DNS server address is invalid."},
    {5017, "Port No. is invalid."},
    {5038, "Setting is failed."},
    {5039, "Timeout"},
    {5040, "Failed to read from \"redaVud.ini\" file."},
    {5041, "Failed to write back to \"redaVud.ini\" file."},
    {6001, "Setting is OK."},
    {7001, "Error"},
    {7002, "Information"},
    {60400, "0 entries(Check firewall and network environment)"},
    {60401, "%d entries selected"},
    {60402, "%d entries"},
    {60410, "Cameras"},
};

TEST(StringTable, HoldsEveryTextExactly) {
  for (const auto& e : kExpected) {
    SCOPED_TRACE(e.number);
    auto text = find_string(e.number);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(std::string(e.text), std::string(*text));
  }
  EXPECT_EQ(kExpected.size(), lorvane::res::string_table().size());
}

TEST(StringTable, NumbersOutsideTheTableHaveNoText) {
  // 5000 means "all checks passed" and has no message.
  for (int number : {0, -1, 99, 101, 192, 5000, 5009, 5011, 5016, 6000, 60403, 65535}) {
    SCOPED_TRACE(number);
    EXPECT_FALSE(find_string(number).has_value());
  }
}

}  // namespace
