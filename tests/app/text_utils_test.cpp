#include "app/text_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(LoadTextById, KnownAndUnknownNumbers) {
  EXPECT_EQ("Fixed IP", LoadTextById(701));
  EXPECT_EQ("", LoadTextById(5000));
  EXPECT_EQ("", LoadTextById(4242));
}

TEST(SplitText, AppendsEveryPieceIncludingEmptyOnes) {
  struct Case {
    std::string text;
    char separator;
    std::vector<std::string> pieces;
    bool found;
  };
  // A text with n separators gives n + 1 pieces, so "a.b." ends with an empty one and an empty
  // text still gives one. The return value only says whether a separator was found.
  const std::vector<Case> cases = {
      {"a.b.", '.', {"a", "b", ""}, true},
      {"abc", '.', {"abc"}, false},
      {"", '.', {""}, false},
      {".", '.', {"", ""}, true},
      {"1..2", '.', {"1", "", "2"}, true},
      {"x-y", '-', {"x", "y"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Must be new for each case, since SplitText adds to the vector and does not clear it.
    std::vector<std::string> pieces;
    EXPECT_EQ(c.found, SplitText(c.text, c.separator, pieces));
    EXPECT_EQ(c.pieces, pieces);
  }
}

TEST(SplitText, AppendsToWhatTheArrayHolds) {
  std::vector<std::string> pieces = {"old"};
  EXPECT_TRUE(SplitText("a.b", '.', pieces));
  EXPECT_EQ((std::vector<std::string>{"old", "a", "b"}), pieces);
}

TEST(ControlCharactersToBlanks, EveryControlByteBecomesABlankAndNothingElseChanges) {
  struct Case {
    std::string text;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"VX-100", "VX-100"},
      {"", ""},
      {"a\r\nb", "a  b"},
      {"\t1.0\t", " 1.0 "},
      {std::string("a\0b", 3), "a b"},
      {"\x01\x1f\x7f", "   "},
      {"\x20~", " ~"},
      {"caf\xc3\xa9 \x80\xff", "caf\xc3\xa9 \x80\xff"},  // bytes above 0x7F stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(c.want, ControlCharactersToBlanks(c.text));
  }
}

TEST(LeadingNumber, ReadsAsAtoiWithoutOverflow) {
  struct Case {
    std::string text;
    long long value;
  };
  // Reading skips white space, takes one sign and stops at the first character that is no digit.
  // Large values stop at 2147483648, one above the largest 32-bit int, so a caller can still see
  // that the number was too big.
  const std::vector<Case> cases = {
      {"80", 80},
      {" \t\n+42x", 42},
      {"-7.5", -7},
      {"", 0},
      {"x1", 0},
      {"- 1", 0},
      {"2147483647", 2147483647LL},
      {"2147483648", 2147483648LL},
      {"99999999999999999999999", 2147483648LL},
      {"-99999999999999999999999", -2147483648LL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, LeadingNumber(c.text));
  }
}

TEST(IsValidIPv4Text, AcceptsOnlyFourDecimalPieces) {
  struct Case {
    std::string text;
    bool valid;
  };
  // Pieces are judged by decimal value, so leading zeros pass, but a first piece of 0 or 127 is
  // refused. The whole text may have at most 15 characters, which is why one more zero turns
  // 0001.002.003.04 into a refused text.
  const std::vector<Case> cases = {
      {"1.2.3.4", true},
      {"255.255.255.255", true},
      {"010.001.1.1", true},
      {"223.0.0.0", true},
      {"0.1.2.3", false},
      {"000.1.2.3", false},
      {"127.0.0.1", false},
      {"1.2.3", false},
      {"1.2.3.4.5", false},
      {"1..2.3", false},
      {"1.2.3.", false},
      {".1.2.3", false},
      {"256.1.1.1", false},
      {"1.2.3.256", false},
      {"1.2.3.0004", true},
      {"0001.002.003.04", true},    // 15 characters
      {"0001.002.003.004", false},  // 16 characters
      {"1.2.3.4 ", false},
      {"1.2. 3.4", false},
      {"1.2.3.-4", false},
      {"a.b.c.d", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.valid, IsValidIPv4Text(c.text));
  }
}

TEST(IsInvalidSubnetMaskText, ContiguousMasksOfKnownPieces) {
  struct Case {
    std::string text;
    int invalid;
  };
  const std::vector<Case> cases = {
      {"255.255.255.0", 0}, {"255.255.128.0", 0}, {"255.255.255.255", 0},
      {"0.0.0.0", 0},       {"255.254.0.0", 0},   {"255255", 0},  // no dot: not judged here
      {"255.0.255.0", 1},   {"255.255.255.1", 1}, {"255.255.0.255", 1},
      {"255.128.128.0", 1}, {"255.255.00.0", 1},  {"255.0255.0.0", 1},
      {"255.255.255.", 1},  {"128.0.0.0", 0},     {"254.255.0.0", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.invalid, IsInvalidSubnetMaskText(c.text));
  }
}

TEST(MakeMacText, LowerCaseHexJoinedBySeparator) {
  const std::uint8_t mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  EXPECT_EQ("00-1a-2b-3c-4d-5e", MakeMacText(mac));
  EXPECT_EQ("00:1a:2b:3c:4d:5e", MakeMacText(mac, ':'));
  // A null address is written as six zero bytes.
  EXPECT_EQ("00-00-00-00-00-00", MakeMacText(nullptr));
}

TEST(FormatMacText, ResultCodesAndLengths) {
  const std::uint8_t mac[6] = {0xff, 1, 2, 3, 4, 5};
  // Six pairs of digits, five separators and the closing NUL make 12 + 5 + 1 = 18.
  char buffer[18];
  std::size_t length = 0;
  EXPECT_EQ(TEXT_WRITTEN, FormatMacText(mac, '-', buffer, sizeof buffer, &length));
  EXPECT_STREQ("ff-01-02-03-04-05", buffer);
  EXPECT_EQ(18u, length);

  // One short: the characters would fit but not the NUL.
  char small[17];
  // The fill makes any write into the buffer visible, and the zeroed length shows that the 18
  // below comes from this call.
  std::memset(small, 'x', sizeof small);
  length = 0;
  EXPECT_EQ(TEXT_BUFFER_TOO_SMALL, FormatMacText(mac, '-', small, sizeof small, &length));
  EXPECT_EQ(18u, length);
  EXPECT_EQ('x', small[0]);  // untouched

  // Each call leaves out one of the three pointers.
  EXPECT_EQ(TEXT_MISSING_ARGUMENT, FormatMacText(nullptr, '-', buffer, sizeof buffer, &length));
  EXPECT_EQ(TEXT_MISSING_ARGUMENT, FormatMacText(mac, '-', nullptr, sizeof buffer, &length));
  EXPECT_EQ(TEXT_MISSING_ARGUMENT, FormatMacText(mac, '-', buffer, sizeof buffer, nullptr));
}

// Builds an IPv6 address from 16-bit groups; groups that are not given stay zero.
unsi_address v6(std::initializer_list<std::uint16_t> groups) {
  unsi_address a{};
  a.family = UNSI_FAMILY_IPV6;
  int i = 0;
  for (std::uint16_t g : groups) {
    // The high byte goes first, so 0x2001 is stored as 0x20, 0x01.
    a.bytes[2 * i] = static_cast<std::uint8_t>(g >> 8);
    a.bytes[2 * i + 1] = static_cast<std::uint8_t>(g & 0xff);
    ++i;
  }
  return a;
}

TEST(MakeAddressText, IPv6CompressesTheFirstZeroRunOnly) {
  struct Case {
    unsi_address address;
    std::string text;
  };
  // The first run of zero groups becomes "::" even if it is a single group and a longer run
  // follows, as in "::1:0:0:0:0:0:0". A run that reaches the end after other groups is written
  // "::0", while an address of zeros alone is just "::".
  const std::vector<Case> cases = {
      {v6({0, 0, 0, 0, 0, 0, 0, 0}), "::"},
      {v6({0, 0, 0, 0, 0, 0, 0, 1}), "::1"},
      {v6({0xfe80, 0, 0, 0, 0, 0, 0, 0}), "fe80::0"},
      {v6({0x2001, 0xdb8, 0, 0, 1, 0, 0, 1}), "2001:db8::1:0:0:1"},
      {v6({0x2001, 0xdb8, 1, 2, 3, 4, 5, 6}), "2001:db8:1:2:3:4:5:6"},
      {v6({0x2001, 0, 1, 2, 3, 4, 5, 6}), "2001::1:2:3:4:5:6"},  // a single zero group
      {v6({0, 1, 0, 0, 0, 0, 0, 0}), "::1:0:0:0:0:0:0"},
      {v6({0x00ab, 0x0a0b, 0xabcd, 0x1000, 0, 0, 0, 0x0001}), "ab:a0b:abcd:1000::1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, MakeAddressText(c.address));
  }
}

TEST(MakeAddressText, IPv4IsDottedDecimalForAnyOtherFamily) {
  // Includes 0, the family of a zeroed struct.
  for (std::int32_t family : {0, 1, 3}) {
    SCOPED_TRACE(family);
    unsi_address a{};
    a.family = family;
    a.bytes[0] = 192;
    a.bytes[1] = 168;
    a.bytes[2] = 0;
    a.bytes[3] = 100;
    a.bytes[4] = 99;  // beyond the four IPv4 bytes: not shown
    EXPECT_EQ("192.168.0.100", MakeAddressText(a));
  }
}

TEST(FormatAddressText, TooSmallBufferReportsTheSizeNeeded) {
  unsi_address a{};
  a.family = UNSI_FAMILY_IPV4;
  a.bytes[0] = 10;
  char buffer[9];
  std::size_t length = 0;
  EXPECT_EQ(TEXT_WRITTEN, FormatAddressText(&a, buffer, sizeof buffer, &length));
  EXPECT_STREQ("10.0.0.0", buffer) << "exactly fits with its NUL";
  a.bytes[3] = 100;
  EXPECT_EQ(TEXT_BUFFER_TOO_SMALL, FormatAddressText(&a, buffer, sizeof buffer, &length));
  EXPECT_EQ(11u, length);
  EXPECT_EQ(TEXT_MISSING_ARGUMENT, FormatAddressText(nullptr, buffer, sizeof buffer, &length));
}

}  // namespace
