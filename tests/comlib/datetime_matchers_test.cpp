/*
 * Runs the datetime matchers over text, first one at a time and then as a compiled list. A matcher
 * takes a position by reference, moves it past what it read and stores the value in a datetime, so
 * one position and one datetime can be handed from matcher to matcher. A refusal must change
 * neither.
 */
#include "comlib/datetime_matchers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comlib/datetime_format.h"

namespace {

using comlib::datetime;

// Runs one matcher over text; returns how many characters it consumed, or -1 when
// it refused (and then checks that it did not move).
long consumed(const comlib::matcher& m, const std::string& text, datetime& value) {
  comlib::matcher::position pos = text.begin();
  if (!m.match(pos, text.end(), value)) {
    EXPECT_TRUE(pos == text.begin()) << "position moved on failure";
    return -1;
  }
  return pos - text.begin();
}

TEST(Matchers, ReadFieldsWithinTheirRange) {
  struct test_case {
    std::shared_ptr<comlib::matcher> matcher;
    std::string text;
    long expected;  // characters consumed, -1 = refused
  };
  const auto year2 = std::make_shared<comlib::year_matcher>(2);
  const auto year4 = std::make_shared<comlib::year_matcher>(4);
  const auto month = std::make_shared<comlib::month_matcher>();
  const auto day = std::make_shared<comlib::day_matcher>();
  const auto hour = std::make_shared<comlib::hour_matcher>();
  const auto minute = std::make_shared<comlib::minute_matcher>();
  const auto second = std::make_shared<comlib::second_matcher>();
  const auto weekday = std::make_shared<comlib::weekday_matcher>();
  const auto slash = std::make_shared<comlib::delimiter_matcher>("//");
  const auto any3 = std::make_shared<comlib::any_matcher>(3);
  // Number fields have a fixed width and take digits only, so "1" for a month and "+5" or " 5" for
  // seconds are refused. Text left over is no error: "21rest" consumes 2. Weekday 0 is accepted,
  // the digit that the formatter writes for an impossible date.
  const std::vector<test_case> cases = {
      {year2, "21rest", 2}, {year2, "2", -1},   {year4, "2021", 4}, {year4, "202", -1},
      {year4, "20a1", -1},  {month, "01", 2},   {month, "12", 2},   {month, "13", -1},
      {month, "00", -1},    {month, "1", -1},   {month, "-1", -1},  {day, "31", 2},
      {day, "32", -1},      {day, "00", -1},    {hour, "00", 2},    {hour, "23", 2},
      {hour, "24", -1},     {minute, "59", 2},  {minute, "60", -1}, {second, "59", 2},
      {second, "60", -1},   {second, "+5", -1}, {second, " 5", -1}, {weekday, "7", 1},
      {weekday, "0", 1},    {weekday, "8", -1}, {weekday, "x", -1}, {weekday, "", -1},
      {slash, "//x", 2},    {slash, "/", -1},   {slash, "/x", -1},  {any3, "abc", 3},
      {any3, "ab", -1},     {any3, "abcd", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    datetime value;
    EXPECT_EQ(c.expected, consumed(*c.matcher, c.text, value));
  }
}

TEST(Matchers, StoreWhatTheyRead) {
  comlib::format_list list;
  comlib::compile_format(list, "YY/MM/DD HH:MM:SS W");
  const std::string text = "21/03/04 05:06:07 5";
  // Every field starts at 1, which differs from all the values expected below, so a field that was
  // never stored fails its check.
  datetime value{1, 1, 1, 1, 1, 1};
  auto pos = text.cbegin();
  for (const auto& m : list) {
    // The position carries over to the next matcher. ASSERT stops at the first refusal, because
    // later matchers would start at the wrong place.
    ASSERT_TRUE(m->match(pos, text.end(), value)) << std::string(pos, text.end());
  }
  EXPECT_TRUE(pos == text.end());
  // The two digits 21 come back as 2021, with the century added.
  EXPECT_EQ(2021, value.year);
  EXPECT_EQ(3, value.month);
  EXPECT_EQ(4, value.day);
  EXPECT_EQ(5, value.hour);
  EXPECT_EQ(6, value.minute);
  EXPECT_EQ(7, value.second);

  comlib::year_matcher year4(4);
  const std::string four = "0987";
  pos = four.begin();
  ASSERT_TRUE(year4.match(pos, four.end(), value));
  // Four digits are taken as they stand: 0987 is read as decimal despite its leading zero, and no
  // century is added.
  EXPECT_EQ(987, value.year);
}

TEST(Matchers, RefusalLeavesTheValueAlone) {
  datetime value{2021, 3, 4, 5, 6, 7};
  // 99 has the right width and only digits, so the five matchers can refuse it for its range
  // alone.
  const std::string text = "99";
  for (const auto& m : std::vector<std::shared_ptr<comlib::matcher>>{
           std::make_shared<comlib::month_matcher>(), std::make_shared<comlib::day_matcher>(),
           std::make_shared<comlib::hour_matcher>(), std::make_shared<comlib::minute_matcher>(),
           std::make_shared<comlib::second_matcher>()}) {
    auto pos = text.cbegin();
    EXPECT_FALSE(m->match(pos, text.end(), value));
  }
  EXPECT_EQ(3, value.month);
  EXPECT_EQ(4, value.day);
  EXPECT_EQ(5, value.hour);
  EXPECT_EQ(6, value.minute);
  EXPECT_EQ(7, value.second);
}

}  // namespace
