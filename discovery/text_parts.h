// Small text helpers shared by the address, module-id and MAC readers.
#pragma once

#include <string>
#include <vector>

namespace unsi {

// Splits text at separator. With adjacent_as_one, a run of separators counts as one
// (so "192..168" gives two parts); otherwise every separator ends a part.
std::vector<std::string> split_text(const std::string& text, char separator, bool adjacent_as_one);

// The value of one hexadecimal digit of either case, or -1.
int hex_digit_value(char c);

}  // namespace unsi
