/*
 * Implements the matchers that read and write one piece of a date text each. Reading goes through
 * read_number, and for two-digit fields also through read_field's range check; writing numbers
 * goes through write_padded. A match that fails leaves both the position and the date as they
 * were, and one that succeeds moves the position just past what it read. The weekday is worked out
 * from the date when writing, never stored when reading.
 */
#include "comlib/datetime_matchers.h"

#include <algorithm>
#include <iomanip>
#include <iterator>

namespace comlib {

namespace {

// Reads exactly `digits` decimal digits at pos. Leaves pos alone and returns false
// when the text is too short or holds anything but digits.
bool read_number(matcher::position& pos, matcher::position end, std::size_t digits,
                 std::int32_t& number) {
  // Checked first, so the loop below cannot run past end.
  if (static_cast<std::size_t>(std::distance(pos, end)) < digits) {
    return false;
  }
  std::int32_t value = 0;
  auto at = pos;
  for (std::size_t i = 0; i < digits; ++i, ++at) {
    // The limit on value keeps the next step within 32 bits: at most 99999999 * 10 + 9 =
    // 999999999.
    if (*at < '0' || *at > '9' || value > 99999999) {
      return false;
    }
    value = value * 10 + (*at - '0');
  }
  pos = at;
  number = value;
  return true;
}

// A two-digit field whose value must lie in [low, high].
bool read_field(matcher::position& pos, matcher::position end, std::int32_t low, std::int32_t high,
                std::int32_t& field) {
  // Works on a copy, because read_number has already moved on when the range check fails, as for
  // month "13".
  auto at = pos;
  std::int32_t value = 0;
  if (!read_number(at, end, 2, value) || value < low || value > high) {
    return false;
  }
  pos = at;
  field = value;
  return true;
}

// Writes value with leading zeros. The width is a minimum and cuts nothing off. Fill and flags
// would stay set on the stream, so both are put back; setw lasts for one output only.
std::ostream& write_padded(std::ostream& out, std::int32_t value, int width) {
  const auto flags = out.flags();
  const auto fill = out.fill('0');
  out << std::dec << std::internal << std::setw(width) << value;
  out.fill(fill);
  out.flags(flags);
  return out;
}

bool is_leap_year(std::int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12, as it indexes the table; weekday_digit checks that before it calls.
std::int32_t days_in_month(std::int32_t year, std::int32_t month) {
  static constexpr std::int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

}  // namespace

// Returns 1 for Sunday to 7 for Saturday, and 0 when the three numbers are no real date.
int weekday_digit(std::int32_t year, std::int32_t month, std::int32_t day) {
  // Month 0 and day 0 are no dates either; they must not reach the table.
  if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) {
    return 0;
  }
  // 64 bits leave room for the sums below even with a year near the 32-bit limits.
  std::int64_t m = month;
  std::int64_t y = year;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the year's end. For 2024-01-01, m = 13 and y = 2023: 1 + 26 + 8 + 2023 + 505 - 20 + 5 = 2548,
  // which is 0 modulo 7, a Monday, so the result is 2.
  if (m < 3) {
    m += 12;
    y -= 1;
  }
  // 0 = Monday .. 6 = Sunday.
  std::int64_t w = (day + 2 * m + (3 * m + 3) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
  // The remainder takes the sign of the sum, which a negative year can make negative.
  if (w < 0) {
    w += 7;
  }
  return w == 6 ? 1 : static_cast<int>(w) + 2;
}

matcher::~matcher() = default;

bool year_matcher::match(position& pos, position end, datetime& value) const {
  std::int32_t year = 0;
  if (!read_number(pos, end, letters_, year)) {
    return false;
  }
  // "24" is read as 2024; a four-digit year is taken as it stands.
  value.year = letters_ == 2 ? year + 2000 : year;
  return true;
}

std::ostream& year_matcher::format(std::ostream& out, const datetime& value) const {
  // Reduced here because write_padded would print all four digits of 2024 even at width 2.
  const std::int32_t year = letters_ == 2 ? value.year % 100 : value.year;
  return write_padded(out, year, static_cast<int>(letters_));
}

bool month_matcher::match(position& pos, position end, datetime& value) const {
  return read_field(pos, end, 1, 12, value.month);
}

std::ostream& month_matcher::format(std::ostream& out, const datetime& value) const {
  return write_padded(out, value.month, 2);
}

bool day_matcher::match(position& pos, position end, datetime& value) const {
  // Tests 1 to 31 whatever the month, so matching alone does not prove that the date exists.
  return read_field(pos, end, 1, 31, value.day);
}

std::ostream& day_matcher::format(std::ostream& out, const datetime& value) const {
  return write_padded(out, value.day, 2);
}

bool hour_matcher::match(position& pos, position end, datetime& value) const {
  return read_field(pos, end, 0, max_hour_, value.hour);
}

std::ostream& hour_matcher::format(std::ostream& out, const datetime& value) const {
  return write_padded(out, value.hour, 2);
}

bool minute_matcher::match(position& pos, position end, datetime& value) const {
  return read_field(pos, end, 0, 59, value.minute);
}

std::ostream& minute_matcher::format(std::ostream& out, const datetime& value) const {
  return write_padded(out, value.minute, 2);
}

bool second_matcher::match(position& pos, position end, datetime& value) const {
  return read_field(pos, end, 0, 59, value.second);
}

std::ostream& second_matcher::format(std::ostream& out, const datetime& value) const {
  return write_padded(out, value.second, 2);
}

// Accepts 0 to 7, the digits weekday_digit can give, and drops the value without comparing it with
// the date.
bool weekday_matcher::match(position& pos, position end, datetime& /*value*/) const {
  std::int32_t digit = 0;
  auto at = pos;
  if (!read_number(at, end, 1, digit) || digit >= 8) {
    return false;
  }
  pos = at;
  return true;
}

std::ostream& weekday_matcher::format(std::ostream& out, const datetime& value) const {
  return out << weekday_digit(value.year, value.month, value.day);
}

// The length is compared first, so std::equal never reads beyond end.
bool delimiter_matcher::match(position& pos, position end, datetime& /*value*/) const {
  if (static_cast<std::size_t>(std::distance(pos, end)) < text_.size() ||
      !std::equal(text_.begin(), text_.end(), pos)) {
    return false;
  }
  pos += static_cast<std::ptrdiff_t>(text_.size());
  return true;
}

std::ostream& delimiter_matcher::format(std::ostream& out, const datetime& /*value*/) const {
  return out << text_;
}

// Skips length_ characters whatever they are; format writes the same number of zeros in their
// place.
bool any_matcher::match(position& pos, position end, datetime& /*value*/) const {
  if (static_cast<std::size_t>(std::distance(pos, end)) < length_) {
    return false;
  }
  pos += static_cast<std::ptrdiff_t>(length_);
  return true;
}

std::ostream& any_matcher::format(std::ostream& out, const datetime& /*value*/) const {
  return out << std::string(length_, '0');
}

}  // namespace comlib
