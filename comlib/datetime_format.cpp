/*
 * Compiles a date pattern into a list of matchers and writes dates with that list. compile_format
 * walks the pattern from left to right with a pattern_reader, which gathers stars and delimiters,
 * while make_field turns each run of field letters into a matcher. format_datetime then lets the
 * matchers write one after another into a single stream.
 */
#include "comlib/datetime_format.h"

#include <cctype>
#include <sstream>
#include <string_view>
#include <utility>

namespace comlib {

namespace {

// Characters that never belong to a delimiter run.
bool is_pattern_letter(char c) {
  return std::string_view("*DHMSWY").find(c) != std::string_view::npos;
}

// A cursor over the upper-case pattern; pos_ only moves forward and never passes the end.
class pattern_reader {
 public:
  explicit pattern_reader(std::string pattern) : text_(std::move(pattern)) {}

  bool at_end() const { return pos_ == text_.size(); }

  // A run of "*", a delimiter run, another run of "*", each optional.
  void read_separators(format_list& out) {
    read_stars(out);
    const std::size_t start = pos_;
    while (!at_end() && !is_pattern_letter(text_[pos_])) {
      ++pos_;
    }
    if (pos_ > start) {
      out.push_back(std::make_shared<delimiter_matcher>(text_.substr(start, pos_ - start)));
    }
    read_stars(out);
  }

  // Length of the run of `letter` at the current position, consumed.
  std::size_t read_run(char letter) {
    const std::size_t start = pos_;
    while (!at_end() && text_[pos_] == letter) {
      ++pos_;
    }
    // Zero when another letter stands here; make_field refuses that, which is how a missing or
    // misplaced field is found.
    return pos_ - start;
  }

 private:
  void read_stars(format_list& out) {
    const std::size_t stars = read_run('*');
    if (stars > 0) {
      out.push_back(std::make_shared<any_matcher>(stars));
    }
  }

  std::string text_;
  std::size_t pos_ = 0;
};

// Changes the whole pattern, so letters inside a delimiter come out in upper case too.
std::string to_upper(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

// The fields in the order a pattern must give them.
constexpr char field_letters[] = "YMDHMSW";
// Less one for the terminating zero: seven fields.
constexpr std::size_t field_count = sizeof(field_letters) - 1;

// Picks the matcher by position, not by letter, because M stands for the month at index 1 and for
// the minute at index 4.
std::shared_ptr<matcher> make_field(std::size_t field, std::size_t letters) {
  switch (field) {
    case 0:
      if (letters == 2 || letters == 4) {
        return std::make_shared<year_matcher>(letters);
      }
      break;
    case 1:
      if (letters == 2) {
        return std::make_shared<month_matcher>();
      }
      break;
    case 2:
      if (letters == 2) {
        return std::make_shared<day_matcher>();
      }
      break;
    case 3:
      if (letters == 2) {
        return std::make_shared<hour_matcher>();
      }
      break;
    case 4:
      if (letters == 2) {
        return std::make_shared<minute_matcher>();
      }
      break;
    case 5:
      if (letters == 2) {
        return std::make_shared<second_matcher>();
      }
      break;
    default:
      if (letters == 1) {
        return std::make_shared<weekday_matcher>();
      }
      break;
  }
  throw bad_fmt();
}

}  // namespace

void compile_format(format_list& out, const std::string& pattern) {
  // Built apart from out because make_field can throw halfway through.
  format_list list;
  pattern_reader reader(to_upper(pattern));
  for (std::size_t field = 0; field < field_count; ++field) {
    reader.read_separators(list);
    // Tested after the separators, so "YY-" is a full pattern: a year and a trailing "-". An empty
    // pattern gives an empty list.
    if (reader.at_end()) {
      out = std::move(list);
      return;
    }
    list.push_back(make_field(field, reader.read_run(field_letters[field])));
  }
  reader.read_separators(list);
  out = std::move(list);
}

std::string& format_datetime(const datetime& value, const format_list& list, std::string& out) {
  std::ostringstream text;
  for (const auto& m : list) {
    m->format(text, value);
  }
  out = text.str();
  return out;
}

}  // namespace comlib
