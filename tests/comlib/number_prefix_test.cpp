/*
 * Checks how the scanner splits the start of a text into a sign flag and its leading digits.
 */
#include "comlib/number_prefix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ScanNumberPrefix, FindsSignAndDigitsAsAtoiDoes) {
  struct Case {
    std::string text;
    bool negative;
    std::string digits;
  };
  // Digits come back as text, so leading zeros stay and a very long number can't overflow. Only
  // one sign is read: "- 1" is negative without digits, and "+-1" stops at the second sign.
  const std::vector<Case> cases = {
      {"80", false, "80"},   {" \t\n\v\f\r+42x", false, "42"},
      {"-7.5", true, "7"},   {"-0", true, "0"},
      {"007", false, "007"}, {"", false, ""},
      {"   ", false, ""},    {"x1", false, ""},
      {"- 1", true, ""},     {"+-1", false, ""},
      {"1 2", false, "1"},   {"99999999999999999999999", false, "99999999999999999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const comlib::number_prefix prefix = comlib::scan_number_prefix(c.text);
    EXPECT_EQ(c.negative, prefix.negative);
    EXPECT_EQ(c.digits, std::string(prefix.digits));
  }
}

}  // namespace
