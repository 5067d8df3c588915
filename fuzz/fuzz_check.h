// A failed property check in a fuzz target aborts, so that libFuzzer reports it and
// keeps the input. Also the small pieces the targets' own reference models share;
// they are written here apart from the code under test on purpose.
#pragma once

#include <cstdlib>

namespace lorvane_fuzz {

inline void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The value of one hexadecimal digit in either case, or -1 for any other character.
inline int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace lorvane_fuzz
