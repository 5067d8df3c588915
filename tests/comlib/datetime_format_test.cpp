/*
 * Turns date patterns into lists of matchers with compile_format and prints dates through those
 * lists with format_datetime. A compiled list is hard to compare directly, so describe first
 * spells it out as text. The formatting tests compile a pattern, pass the list on with a datetime
 * and check the text that comes back. Bad patterns must throw bad_fmt and leave the caller's list
 * as it was.
 */
#include "comlib/datetime_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using comlib::datetime;

// One word per matcher: Y2/Y4, Mo, D, H, Mi, S, W, '<delimiter>', *<length>.
std::string describe(const comlib::format_list& list) {
  std::string text;
  for (const auto& m : list) {
    if (!text.empty()) {
      text += ' ';
    }
    // The concrete type is found by trying one dynamic_cast after another. A matcher type without
    // a branch here shows up as "?" and fails the comparison.
    if (const auto* y = dynamic_cast<const comlib::year_matcher*>(m.get())) {
      text += "Y" + std::to_string(y->letters());
    } else if (dynamic_cast<const comlib::month_matcher*>(m.get())) {
      text += "Mo";
    } else if (dynamic_cast<const comlib::day_matcher*>(m.get())) {
      text += "D";
    } else if (const auto* h = dynamic_cast<const comlib::hour_matcher*>(m.get())) {
      text += h->max_hour() == 23 ? "H" : "H?";
    } else if (dynamic_cast<const comlib::minute_matcher*>(m.get())) {
      text += "Mi";
    } else if (dynamic_cast<const comlib::second_matcher*>(m.get())) {
      text += "S";
    } else if (dynamic_cast<const comlib::weekday_matcher*>(m.get())) {
      text += "W";
    } else if (const auto* d = dynamic_cast<const comlib::delimiter_matcher*>(m.get())) {
      text += "'" + d->text() + "'";
    } else if (const auto* a = dynamic_cast<const comlib::any_matcher*>(m.get())) {
      text += "*" + std::to_string(a->length());
    } else {
      text += "?";
    }
  }
  return text;
}

TEST(CompileFormat, BuildsMatchersInPatternOrder) {
  struct test_case {
    std::string pattern;
    std::string expected;
  };
  // Letters work in either case, and position tells the two MM apart: in YYMMDDHHMMSSW the first
  // is the month and the second, after HH, the minutes. A run of stars becomes one matcher that
  // carries the run's length.
  const std::vector<test_case> cases = {
      {"YYMMDDHHMMSSW", "Y2 Mo D H Mi S W"},
      {"yymmddhhmmssw", "Y2 Mo D H Mi S W"},
      {"yy/mm/dd", "Y2 '/' Mo '/' D"},
      {"YYYY**MM", "Y4 *2 Mo"},
      {"", ""},
      {"YYYY-MM-DDThh:mm:ss", "Y4 '-' Mo '-' D 'T' H ':' Mi ':' S"},
      {"*-**YYYY", "*1 '-' *2 Y4"},
      {"YY MM", "Y2 ' ' Mo"},
      {"-", "'-'"},
      // The pattern may stop after any step, including a trailing delimiter.
      {"YYYY.", "Y4 '.'"},
      {"YYMMDDHHMMSSW*/*", "Y2 Mo D H Mi S W *1 '/' *1"},
      // What follows the weekday's trailer is ignored.
      {"YYMMDDHHMMSSW*/*XYZ", "Y2 Mo D H Mi S W *1 '/' *1"},
      {"YYMMDDHHMMSSW.Y", "Y2 Mo D H Mi S W '.'"},
      // A zero byte is an ordinary delimiter character.
      {std::string("YY\0MM", 5), std::string("Y2 '\0' Mo", 9)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    comlib::format_list list;
    comlib::compile_format(list, c.pattern);
    EXPECT_EQ(c.expected, describe(list));
  }
}

TEST(CompileFormat, RefusesFieldsOfTheWrongLengthOrOrder) {
  for (const std::string pattern : {"YYY", "Y", "YYYYY", "YYMDD", "YYMMM", "YYMMDDD", "YYMMDDHHMMS",
                                    "YYMMDDHHMMSSWW", "MMDD", "YYDD", "YY//**/MM"}) {
    SCOPED_TRACE(pattern);
    comlib::format_list list;
    EXPECT_THROW(comlib::compile_format(list, pattern), comlib::bad_fmt);
  }
}

TEST(CompileFormat, KeepsTheOldListWhenThePatternIsBad) {
  comlib::format_list list;
  comlib::compile_format(list, "YYYY");
  // The mistake comes at the very end, after a valid year and delimiter, so this also shows that
  // no part of the new pattern reaches the list.
  EXPECT_THROW(comlib::compile_format(list, "YYYY-M"), comlib::bad_fmt);
  EXPECT_EQ("Y4", describe(list));
}

TEST(FormatDatetime, WritesEveryFieldZeroPadded) {
  struct test_case {
    std::string pattern;
    datetime value;
    std::string expected;
  };
  // YY prints the year modulo 100, so 2021 and 21 give the same text. Stars print as zeros:
  // YYYY**MM gives 2021, 00 and 03. An empty pattern clears the stale output.
  const std::vector<test_case> cases = {
      // 4 March 2021 was a Thursday.
      {"YYMMDDHHMMSSW", {2021, 3, 4, 5, 6, 7}, "2103040506075"},
      {"YYMMDDHHMMSSW", {21, 3, 4, 5, 6, 7}, "2103040506075"},
      {"YYYY**MM", {2021, 3, 4, 5, 6, 7}, "20210003"},
      {"yy/mm/dd", {2021, 3, 4, 0, 0, 0}, "21/03/04"},
      {"YYYY-MM-DD HH:MM:SS", {987, 12, 31, 23, 59, 59}, "0987-12-31 23:59:59"},
      {"YY", {2000, 1, 1, 0, 0, 0}, "00"},
      {"", {2021, 3, 4, 5, 6, 7}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    comlib::format_list list;
    comlib::compile_format(list, c.pattern);
    std::string out = "stale";
    EXPECT_EQ(c.expected, comlib::format_datetime(c.value, list, out));
    EXPECT_EQ(c.expected, out);
  }
}

TEST(FormatDatetime, WeekdayDigitRunsFromSundayToSaturdayAndIsZeroForNoDate) {
  struct test_case {
    datetime value;
    std::string expected;
  };
  // A date the calendar doesn't have, such as 30 February, gives the digit 0 and not an exception.
  const std::vector<test_case> cases = {
      {{2000, 1, 1}, "7"},    // Saturday
      {{2021, 3, 7}, "1"},    // Sunday
      {{2021, 3, 8}, "2"},    // Monday
      {{2024, 1, 1}, "2"},    // Monday, January counts as month 13 of the year before
      {{2023, 12, 31}, "1"},  // Sunday
      {{2012, 2, 29}, "4"},   // Wednesday, leap year
      {{2000, 2, 29}, "3"},   // Tuesday, century divisible by 400
      {{2021, 3, 4}, "5"},    // Thursday
      {{21, 3, 4}, "5"},      // 2000 years are a whole number of weeks
      {{2012, 2, 30}, "0"},  {{1900, 2, 29}, "0"},  // century not divisible by 400
      {{2021, 4, 31}, "0"},  {{2021, 13, 1}, "0"}, {{2021, 0, 1}, "0"},
      {{2021, -1, 1}, "0"},  {{2021, 1, 0}, "0"},  {{2021, 1, 32}, "0"},
  };
  // The weekday can only stand after the seconds; its digit is the last character.
  comlib::format_list list;
  comlib::compile_format(list, "YYYYMMDDHHMMSSW");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value.year) + "-" + std::to_string(c.value.month) + "-" +
                 std::to_string(c.value.day));
    std::string out;
    // Four year digits and two for each of the five other fields make 14 characters, so substr(14)
    // leaves just the weekday digit.
    EXPECT_EQ(c.expected, comlib::format_datetime(c.value, list, out).substr(14));
  }
}

}  // namespace
