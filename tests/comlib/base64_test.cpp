/*
 * Feeds byte arrays to the Base64 encoder and checks both its boolean result and the string it
 * writes. Ordinary and high-valued bytes come first, then the two things that end reading early, a
 * zero byte and the count, and last the input it refuses. Several outputs start as "stale", so
 * that a call which leaves old text behind is noticed.
 */
#include "comlib/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bytes = std::vector<std::uint8_t>;

bytes text_bytes(const std::string& text) {
  return bytes(text.begin(), text.end());
}

TEST(Base64Encode, EncodesGroupsAndPadsTheLastOne) {
  struct test_case {
    bytes input;
    std::string expected;
  };
  const std::vector<test_case> cases = {
      {text_bytes(""), ""},
      {text_bytes("a"), "YQ=="},
      {text_bytes("ab"), "YWI="},
      {text_bytes("abc"), "YWJj"},
      {text_bytes("foobar"), "Zm9vYmFy"},
      {text_bytes("admin:secret"), "YWUkaM59x0YpbvG0"},
      // High bytes reach the last two letters of the alphabet; nothing is sign-extended.
      {{0xFB, 0xFF, 0xBF}, "+/+/"},
      {{0xFF, 0xFF}, "//8="},
      {{0x80}, "gA=="},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // An empty vector may hand out a null pointer, which means "no input" here.
    const std::uint8_t none = 0;
    const std::uint8_t* data = c.input.empty() ? &none : c.input.data();
    std::string out = "stale";
    EXPECT_TRUE(comlib::base64_encode(out, data, c.input.size()));
    EXPECT_EQ(c.expected, out);
  }
}

TEST(Base64Encode, StopsAtTheFirstZeroByte) {
  struct test_case {
    bytes input;
    std::string expected;
  };
  // Only the bytes before the zero are encoded: 61 00 62 gives the text for 61 alone, and a
  // leading zero gives an empty result that still counts as success.
  const std::vector<test_case> cases = {
      {{0x61, 0x00, 0x62}, "YQ=="},
      {{0x00, 0x61}, ""},
      {{0x61, 0x62, 0x63, 0x00, 0x64, 0x65}, "YWJj"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string out;
    EXPECT_TRUE(comlib::base64_encode(out, c.input.data(), c.input.size()));
    EXPECT_EQ(c.expected, out);
  }
}

TEST(Base64Encode, CountBoundsTheRead) {
  const bytes input = text_bytes("abcdef");
  std::string out;
  EXPECT_TRUE(comlib::base64_encode(out, input.data(), 2));
  EXPECT_EQ("YWI=", out);
}

TEST(Base64Encode, RefusesNullAndOversizedInputWithEmptyOutput) {
  // The filler is non-zero, because a zero byte would end the reading early and shorten the output
  // of the accepted call below.
  const bytes big(comlib::base64_max_input + 1, 'A');
  std::string out = "stale";
  EXPECT_FALSE(comlib::base64_encode(out, nullptr, 3));
  EXPECT_EQ("", out);

  out = "stale";
  EXPECT_FALSE(comlib::base64_encode(out, big.data(), big.size()));
  EXPECT_EQ("", out);

  // The limit itself is still accepted.
  EXPECT_TRUE(comlib::base64_encode(out, big.data(), comlib::base64_max_input));
  // Each started group of three bytes takes four letters, so 4 bytes would give (4 + 2) / 3 * 4 =
  // 8.
  EXPECT_EQ((comlib::base64_max_input + 2) / 3 * 4, out.size());
}

}  // namespace
