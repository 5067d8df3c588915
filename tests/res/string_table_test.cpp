// The string table as the program uses it: every text is found by its number, numbers it lacks
// give nothing, the counted texts take the count the status bar writes in. Each text letter for
// letter is checked where the user sees it: the caption, the list's header and column file, the
// form's messages, the message box, the status bar, the CLI's output and the screen reader's
// names.
#include "res/strings/string_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using lorvane::res::find_string;
using lorvane::res::string_table;

TEST(StringTable, FindsEveryTextByItsNumber) {
  const auto table = string_table();
  ASSERT_FALSE(table.empty());
  int previous = 0;
  for (const auto& entry : table) {
    SCOPED_TRACE(entry.number);
    EXPECT_LT(previous, entry.number) << "sorted by number, each number once";
    previous = entry.number;
    EXPECT_FALSE(entry.text.empty());
    EXPECT_EQ(entry.text.find_first_of("\r\n"), std::string_view::npos) << "one line";
    const auto found = find_string(entry.number);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(entry.text, *found);
  }
}

TEST(StringTable, NumbersOutsideTheTableHaveNoText) {
  // 5000 means "all checks passed" and has no message.
  for (int number : {0, -1, 99, 101, 192, 5000, 5009, 5011, 5016, 6000, 60403, 65535}) {
    SCOPED_TRACE(number);
    EXPECT_FALSE(find_string(number).has_value());
  }
}

// The number of '%' conversions in a text, "%%" not counted.
int Conversions(std::string_view text, char* last) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%')
      continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    ++n;
    *last = i + 1 < text.size() ? text[i + 1] : '\0';
  }
  return n;
}

// The status bar writes its count in place of the one "%d" of its two counted texts; every other
// text is shown as it is, so a '%' in it would be shown, not read.
TEST(StringTable, OnlyTheCountedStatusTextsTakeANumber) {
  namespace res = lorvane::res;
  for (const auto& entry : string_table()) {
    SCOPED_TRACE(entry.number);
    char conversion = 0;
    const int n = Conversions(entry.text, &conversion);
    if (entry.number == res::IDS_STATUS_SELECTED || entry.number == res::IDS_STATUS_ENTRIES) {
      EXPECT_EQ(1, n);
      EXPECT_EQ('d', conversion);
    } else {
      EXPECT_EQ(0, n);
    }
  }
}

}  // namespace
