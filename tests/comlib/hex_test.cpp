/*
 * Checks the hexadecimal conversion for 32-bit and 16-bit results: good texts must fill the
 * output, bad ones must throw and leave it alone. Outputs start at 7, a value no good case
 * expects, so an untouched output can be told from a converted one.
 */
#include "comlib/hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "comlib/comlib_excpt.h"

namespace {

template <typename Number>
struct hex_case {
  std::string text;
  Number expected;
};

TEST(FromHex32, ConvertsWholeHexadecimalTexts) {
  const std::vector<hex_case<std::uint32_t>> cases = {
      {"1a", 26},
      {"1A", 26},
      {"0", 0},
      {"0000001a", 26},
      {"A8BFEB35", 0xA8BFEB35u},
      {"ffffffff", std::numeric_limits<std::uint32_t>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::uint32_t out = 7;
    comlib::from_hex(c.text, out);
    EXPECT_EQ(c.expected, out);
  }
}

TEST(FromHex16, ConvertsWholeHexadecimalTexts) {
  const std::vector<hex_case<std::uint16_t>> cases = {
      {"fe80", 0xfe80},
      {"ffff", 0xffff},
      {"1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::uint16_t out = 7;
    comlib::from_hex(c.text, out);
    EXPECT_EQ(c.expected, out);
  }
}

// Every failure raises with the offending text in the message and leaves the output alone.
template <typename Number>
void expect_refused(const std::string& text) {
  SCOPED_TRACE("\"" + text + "\"");
  Number out = 7;
  try {
    comlib::from_hex(text, out);
    // A missing exception is recorded without ending the function, so the check of the output
    // below still runs.
    ADD_FAILURE() << "no exception, got " << out;
  } catch (const comlib::comlib_excpt& e) {
    EXPECT_EQ("failed to parse string: " + text, e.message());
  }
  EXPECT_EQ(Number{7}, out);
}

TEST(FromHex32, RefusesTextsThatAreNotOneNumber) {
  // The whole text must be digits, with no prefix, sign, space or tail. 100000000 is 2 to the
  // power 32, one more than the type can hold; -0 is refused although its value would fit.
  for (const std::string text :
       {"1g", "", "g", "1a ", "1a-", "1 a", "0x", "100000000", "fffffffff", "-1", "-0", "1-1"}) {
    expect_refused<std::uint32_t>(text);
  }
}

TEST(FromHex16, RefusesTextsThatAreNotOneNumberOfSixteenBits) {
  // 10000 is 65536, the first value past 16 bits; it must be refused and not cut down to 0.
  for (const std::string text : {"10000", "fffff", "-1", "-ffff", "", "zz", "ff:"}) {
    expect_refused<std::uint16_t>(text);
  }
}

}  // namespace
