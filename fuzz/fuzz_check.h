// A failed property check in a fuzz target aborts, so that libFuzzer reports it and
// keeps the input.
#pragma once

#include <cstdlib>

namespace lorvane_fuzz {

inline void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

}  // namespace lorvane_fuzz
