// The program's string table: every text shown to the user, looked up by number.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "res/strings/string_ids.h"

namespace lorvane::res {

// The whole table, sorted by number.
std::span<const string_entry> string_table();

// The text of one number; nothing when the table lacks the number.
std::optional<std::string_view> find_string(int number);

}  // namespace lorvane::res
