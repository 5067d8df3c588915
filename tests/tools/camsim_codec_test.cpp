/*
 * Pins the simulator's conversions of frames, MAC text, Base64 and IPv4 text to values written out
 * by hand, so an encoder and a decoder that share a mistake cannot pass by agreeing with each
 * other. The parsers must return no value for malformed text. Frame decoding is strict about the
 * outer bytes only and skips unusable fields inside.
 */
#include <gtest/gtest.h>

#include "tools/camsim/codec.h"

namespace camsim {
namespace {

Bytes raw(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values)
    out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// Adds no 0xFF, so that a case can leave its last field unterminated.
Bytes with_text(std::string_view inner) {
  const std::string text = "\x02" + std::string(inner) + "\x03";
  return Bytes(text.begin(), text.end());
}

TEST(CamsimCodec, EnquiryEncodesToTheFourteenKnownBytes) {
  EXPECT_EQ(raw({0x02, 'E', 'N', 'Q', ':', 'a', 'l', 'l', 'i', 'n', 'f', 'o', 0xFF, 0x03}),
            encode_frame({{"ENQ", "allinfo"}}));
}

TEST(CamsimCodec, DecodeTable) {
  struct Case {
    const char* name;
    Bytes datagram;
    // False means no result at all, which differs from a valid frame without fields such as 0x02
    // 0x03.
    bool framed;
    Fields fields;
  };
  // Some literals are split after \xFF because a hex escape swallows every hex digit that follows,
  // and "A" and "B" are hex digits.
  const std::vector<Case> cases = {
      {"empty frame", raw({0x02, 0x03}), true, {}},
      {"too short", raw({0x02}), false, {}},
      {"no start byte", raw({'A', ':', 'B', 0xFF, 0x03}), false, {}},
      {"no end byte", raw({0x02, 'A', ':', 'B', 0xFF}), false, {}},
      {"value keeps later colons",
       with_text("IPv6ADR:fe80::1\xFF"),
       true,
       {{"IPv6ADR", "fe80::1"}}},
      {"field without colon skipped",
       with_text("JUNK\xFF"
                 "A:1\xFF"),
       true,
       {{"A", "1"}}},
      {"unterminated last field ignored",
       with_text("A:1\xFF"
                 "B:2"),
       true,
       {{"A", "1"}}},
      {"empty value", with_text("DNS1:\xFF"), true, {{"DNS1", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto fields = decode_frame(c.datagram.data(), c.datagram.size());
    ASSERT_EQ(c.framed, fields.has_value());
    if (fields) {
      EXPECT_EQ(c.fields, *fields);
    }
  }
}

TEST(CamsimCodec, MacTextEitherCaseAndStrictForm) {
  EXPECT_EQ((Mac{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}), parse_mac("00-1A-2b-3C-4d-5E"));
  EXPECT_EQ("00-1a-2b-3c-4d-5e", mac_text(*parse_mac("00-1A-2B-3C-4D-5E")));
  for (const char* bad :
       {"00-1a-2b", "00:1a:2b:3c:4d:5e", "00-1a-2b-xy-4d-5e", "00-1a-2b-3c-4d-5e0"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_mac(bad));
  }
}

TEST(CamsimCodec, Base64RoundTripAndRejects) {
  const std::vector<std::pair<std::string, std::string>> known = {
      {"", ""},
      {"a", "YQ=="},
      {"ab", "YWI="},
      {"abc", "YWJj"},
      {"admin:admin", "YWRtaW46YWRtaW4="}};
  for (const auto& [plain, encoded] : known) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(encoded, base64_encode(plain));
    EXPECT_EQ(plain, base64_decode(encoded));
  }
  // In order: a length that is no multiple of four, too much padding, data after padding, a
  // character outside the alphabet, and leading padding.
  for (const char* bad : {"YQ=", "Y===", "YQ==YQ==", "Y!Q=", "=YQ="}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(base64_decode(bad));
  }
}

TEST(CamsimCodec, Ipv4TextStrict) {
  // The first octet sits in the highest byte: 10 is 0x0A and 77 is 0x4D.
  EXPECT_EQ(0x0A4D0102u, parse_ipv4("10.77.1.2"));
  EXPECT_EQ("10.77.1.2", ipv4_text(0x0A4D0102u));
  for (const char* bad :
       {"", "10.77.1", "10.77.1.256", "10.77.1.2.3", "10..1.2", "a.b.c.d", "10.77.1.2 "}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_ipv4(bad));
  }
}

}  // namespace
}  // namespace camsim
