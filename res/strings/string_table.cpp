#include "res/strings/string_table.h"

#include <algorithm>

namespace lorvane::res {
namespace {

constexpr bool sorted_by_number() {
  for (std::size_t i = 1; i < kStringTexts.size(); ++i) {
    if (kStringTexts[i - 1].number >= kStringTexts[i].number)
      return false;
  }
  return true;
}
static_assert(sorted_by_number(), "string table must stay sorted and free of duplicates");

}  // namespace

std::span<const string_entry> string_table() {
  return kStringTexts;
}

std::optional<std::string_view> find_string(int number) {
  auto it = std::lower_bound(kStringTexts.begin(), kStringTexts.end(), number,
                             [](const string_entry& e, int n) { return e.number < n; });
  if (it == kStringTexts.end() || it->number != number)
    return std::nullopt;
  return it->text;
}

}  // namespace lorvane::res
