// Field matchers of a compiled date-time pattern: each writes one field of a
// date-time value as text, or reads it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

namespace comlib {

// A date and time of day as six numbers; month 1 to 12.
struct datetime {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
};

// Weekday digit of a date: 1 = Sunday, 2 = Monday ... 7 = Saturday; 0 when the
// date is not a calendar date (Gregorian leap years).
int weekday_digit(std::int32_t year, std::int32_t month, std::int32_t day);

class matcher {
 public:
  using position = std::string::const_iterator;

  matcher() = default;
  matcher(const matcher&) = delete;
  matcher& operator=(const matcher&) = delete;
  virtual ~matcher();

  // Reads this field at pos and advances pos past it. Returns false, leaving pos
  // where it was, when the text is too short, not a number or out of range.
  virtual bool match(position& pos, position end, datetime& value) const = 0;
  virtual std::ostream& format(std::ostream& out, const datetime& value) const = 0;
};

class year_matcher : public matcher {
 public:
  explicit year_matcher(std::size_t letters) : letters_(letters) {}
  std::size_t letters() const { return letters_; }
  bool match(position& pos, position end, datetime& value) const override;
  std::ostream& format(std::ostream& out, const datetime& value) const override;

 private:
  std::size_t letters_;
};

class month_matcher : public matcher {
 public:
  bool match(position& pos, position end, datetime& value) const override;
  std::ostream& format(std::ostream& out, const datetime& value) const override;
};

class day_matcher : public matcher {
 public:
  bool match(position& pos, position end, datetime& value) const override;
  std::ostream& format(std::ostream& out, const datetime& value) const override;
};

class hour_matcher : public matcher {
 public:
  explicit hour_matcher(std::int32_t max_hour = 23) : max_hour_(max_hour) {}
  std::int32_t max_hour() const { return max_hour_; }
  bool match(position& pos, position end, datetime& value) const override;
  std::ostream& format(std::ostream& out, const datetime& value) const override;

 private:
  std::int32_t max_hour_;
};

class minute_matcher : public matcher {
 public:
  bool match(position& pos, position end, datetime& value) const override;
  std::ostream& format(std::ostream& out, const datetime& value) const override;
};

class second_matcher : public matcher {
 public:
  bool match(position& pos, position end, datetime& value) const override;
  std::ostream& format(std::ostream& out, const datetime& value) const override;
};

// One digit, 1 = Sunday .. 7 = Saturday; read but not stored.
class weekday_matcher : public matcher {
 public:
  bool match(position& pos, position end, datetime& value) const override;
  std::ostream& format(std::ostream& out, const datetime& value) const override;
};

// Literal text between fields.
class delimiter_matcher : public matcher {
 public:
  explicit delimiter_matcher(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  bool match(position& pos, position end, datetime& value) const override;
  std::ostream& format(std::ostream& out, const datetime& value) const override;

 private:
  std::string text_;
};

// A run of "*": any characters when reading, "0"s when writing.
class any_matcher : public matcher {
 public:
  explicit any_matcher(std::size_t length) : length_(length) {}
  std::size_t length() const { return length_; }
  bool match(position& pos, position end, datetime& value) const override;
  std::ostream& format(std::ostream& out, const datetime& value) const override;

 private:
  std::size_t length_;
};

}  // namespace comlib
