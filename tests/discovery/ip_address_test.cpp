/*
 * Checks reading and writing of IP address texts by tables, each row run under its own trace text.
 * The parse table fixes the family and all sixteen bytes for refused texts too, since a failed
 * parse still writes to its output. The writing table feeds on the parser: a row's text is parsed,
 * written and parsed again, so a parser fault can fail both tests.
 */
#include "discovery/ip_address.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using bytes16 = std::array<int, 16>;

// Widening to int makes a failed comparison print numbers, where byte-sized elements may print as
// characters.
bytes16 bytes_of(const unsi::ip_address& a) {
  bytes16 out{};
  for (int i = 0; i < 16; ++i) {
    out[i] = a.bytes[i];
  }
  return out;
}

// Family and bytes are compared whether ok is true or false.
struct parse_case {
  std::string text;
  bool ok;
  std::int32_t family;
  bytes16 bytes;
};

TEST(IpAddressParse, Table) {
  const std::vector<parse_case> cases = {
      {"192.168.0.10", true, 0, {192, 168, 0, 10}},
      // Adjacent dots count as one separator.
      {"192..168.0.10", true, 0, {192, 168, 0, 10}},
      {"0.0.0.0", true, 0, {}},
      {"255.255.255.255", true, 0, {255, 255, 255, 255}},
      {"192.168.0", false, 0, {}},
      {"256.1.1.1", false, 0, {}},
      // A failed parse keeps the bytes converted before the bad part.
      {"10.20.300.4", false, 0, {10, 20}},
      {"1.2.3.4.5", false, 0, {}},
      {"", false, 0, {}},
      {"1.2.3.x", false, 0, {1, 2, 3}},
      {"-1.2.3.4", false, 0, {}},
      {" 1.2.3.4", false, 0, {}},
      {".1.2.3", false, 0, {}},
      {"fe80::1", true, 1, {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"::", true, 1, {}},
      {"::1", true, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"1:2:3:4:5:6:7:8", true, 1, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8}},
      {"1:2:3:4:5:6:7:8:9", false, 1, {}},
      {"2001:DB8::1", true, 1, {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"1::2::3", false, 1, {}},
      {"1:2:3", false, 1, {}},
      {"12345::1", false, 1, {}},
      {"fe80::g", false, 1, {0xfe, 0x80}},
      {"::ffff:1.2.3.4", false, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff}},
      {":1:2:3:4:5:6:7", false, 1, {}},
      {"1:2:3:4:5:6:7:", false, 1, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7}},
      // The run of zeros may sit at either end of a full address.
      {"::2:3:4:5:6:7:8", true, 1, {0, 0, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8}},
      {"1:2:3:4:5:6:7::", true, 1, {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 0}},
      {"0x1::2", false, 1, {}},
      {"+1::2", false, 1, {}},
  };
  for (const parse_case& c : cases) {
    SCOPED_TRACE(c.text);
    unsi::ip_address address;
    address.bytes[15] = 0xAA;  // the parse must not leave stale bytes behind
    EXPECT_EQ(c.ok, unsi::parse_ip_address(c.text, address));
    EXPECT_EQ(c.family, address.family);
    EXPECT_EQ(c.bytes, bytes_of(address));
  }
}

struct text_case {
  std::string input;  // parsed, then written
  std::string text;
};

// The first run of zero groups is shortened, not the longest, and a single zero counts as a run:
// 0:1:0:0:0:0:0:0 becomes ::1:0:0:0:0:0:0. A run at the end gets a closing 0, as in fe80::0,
// except when the whole address is zero.
TEST(IpAddressToText, Table) {
  const std::vector<text_case> cases = {
      {"192.168.0.10", "192.168.0.10"},
      {"0.0.0.0", "0.0.0.0"},
      {"2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1"},
      {"fe80:0:0:0:0:0:0:0", "fe80::0"},
      {"0:0:0:0:0:0:0:0", "::"},
      {"0:0:0:0:0:0:0:1", "::1"},
      {"1:2:3:4:5:6:7:0", "1:2:3:4:5:6:7::0"},
      {"FE80:0001:0:0:0:0:0:00AB", "fe80:1::ab"},
      {"1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8"},
      {"0:1:0:0:0:0:0:0", "::1:0:0:0:0:0:0"},
  };
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.input);
    unsi::ip_address address;
    ASSERT_TRUE(unsi::parse_ip_address(c.input, address));
    EXPECT_EQ(c.text, unsi::to_text(address));
    // What to_text writes reads back to the same address.
    unsi::ip_address again;
    ASSERT_TRUE(unsi::parse_ip_address(unsi::to_text(address), again));
    EXPECT_EQ(bytes_of(address), bytes_of(again));
  }
}

TEST(IpAddressToText, Ipv4UsesOnlyTheFirstFourBytes) {
  unsi::ip_address address = unsi::make_ipv4(10, 0, 0, 1);
  // An IPv4 address may hold leftovers beyond its fourth byte; they must not show in the text.
  address.bytes[4] = 99;
  EXPECT_EQ("10.0.0.1", unsi::to_text(address));
}

}  // namespace
