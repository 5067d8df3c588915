/*
 * Converts between a local calendar text and seconds since 1970 through the C library's time
 * functions, so both directions follow the computer's time zone. Parsing checks the shape first,
 * then the digits, then the calendar.
 */
#include "tools/cli/time_text.h"

#include <cstdio>
#include <ctime>

namespace lorvane::cli {
namespace {

// Reads count digits from pos without a bounds check: the caller has already fixed the length at
// 19. "08" gives 0, then 8; a sign or blank fails.
bool digits_at(const std::string& text, std::size_t pos, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9')
      return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<std::int64_t> ParseTimeText(const std::string& text, std::int64_t now) {
  if (text == "now")
    return now;
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  int year, month, day, hour, minute, second;
  if (!digits_at(text, 0, 4, year) || !digits_at(text, 5, 2, month) ||
      !digits_at(text, 8, 2, day) || !digits_at(text, 11, 2, hour) ||
      !digits_at(text, 14, 2, minute) || !digits_at(text, 17, 2, second))
    return std::nullopt;
  if (year < 2000 || year > 2099)
    return std::nullopt;
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // A negative value lets mktime work out whether summer time applies on that date.
  fields.tm_isdst = -1;
  // Kept because mktime rewrites its argument; the comparison below needs the fields as typed.
  std::tm wanted = fields;
  const std::time_t value = std::mktime(&fields);
  if (value == static_cast<std::time_t>(-1))
    return std::nullopt;
  // mktime moves 31 April to 1 May and skips times that the clock change leaves
  // out; such a time is refused rather than set to another one.
  if (fields.tm_year != wanted.tm_year || fields.tm_mon != wanted.tm_mon ||
      fields.tm_mday != wanted.tm_mday || fields.tm_hour != wanted.tm_hour ||
      fields.tm_min != wanted.tm_min || fields.tm_sec != wanted.tm_sec)
    return std::nullopt;
  return static_cast<std::int64_t>(value);
}

std::string LocalTimeText(std::int64_t seconds) {
  const auto value = static_cast<std::time_t>(seconds);
  std::tm local{};
  // A value that has no calendar form is shown as the plain number of seconds.
  if (localtime_r(&value, &local) == nullptr)
    return std::to_string(seconds);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

}  // namespace lorvane::cli
