/*
 * Checks the conversion of IPv4 texts to 32-bit values and back, including octal, hexadecimal and
 * short forms. Results of InetAddr are only turned back into text or compared with NO_ADDRESS,
 * while those of AddressValue are compared by size.
 */
#include "app/inet_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(InetAddr, SocketsConversionRules) {
  struct Case {
    std::string text;
    std::string canonical;  // InetNtoa of the result
    bool no_address;
  };
  // The last text is given its length, 12, so that the NUL and the four letters after it stay in
  // the string; the whole text is then refused, not read as 1.2.3.4.
  const std::vector<Case> cases = {
      {"192.168.0.100", "192.168.0.100", false},
      {"010.0.0.5", "8.0.0.5", false},  // a leading zero reads octal
      {"0x0a.0.0.1", "10.0.0.1", false},
      {"10.1", "10.0.0.1", false},  // short forms fill from the right
      {"10.1.2", "10.1.0.2", false},
      {"167772161", "10.0.0.1", false},
      {"255.255.255.255", "255.255.255.255", true},  // all ones is "no address"
      {"256.1.1.1", "255.255.255.255", true},
      {"1.2.3.4.5", "255.255.255.255", true},
      {"08.1.1.1", "255.255.255.255", true},  // 8 is no octal digit
      {"abc", "255.255.255.255", true},
      {"", "255.255.255.255", true},
      {std::string("1.2.3.4\0junk", 12), "255.255.255.255", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::uint32_t value = InetAddr(c.text);
    EXPECT_EQ(c.no_address, value == NO_ADDRESS);
    EXPECT_EQ(c.canonical, InetNtoa(value));
  }
}

TEST(AddressValue, HostOrderForComparisons) {
  // 192, 168, 0 and 100 are c0, a8, 00 and 64 in hexadecimal, first number highest.
  EXPECT_EQ(0xc0a80064u, AddressValue("192.168.0.100"));
  EXPECT_LT(AddressValue("9.255.255.255"), AddressValue("10.0.0.0"));
}

TEST(NetworkAddressText, BitwiseAndOfBothValues) {
  EXPECT_EQ("192.168.1.0", NetworkAddressText("192.168.1.77", "255.255.255.0"));
  // 10 & 254 is 10, and the zero mask bytes clear the rest.
  EXPECT_EQ("10.0.0.0", NetworkAddressText("10.1.2.3", "254.0.0.0"));
  EXPECT_EQ("11.0.0.0", NetworkAddressText("11.0.0.1", "255.0.0.0"));
  EXPECT_EQ("8.0.0.0", NetworkAddressText("010.0.0.5", "255.255.0.0"));
}

}  // namespace
