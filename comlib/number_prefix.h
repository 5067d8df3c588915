// The number at the start of a text as atoi finds it, before any arithmetic.
#pragma once

#include <string_view>

namespace comlib {

// What atoi reads: white space (blank, \t \n \v \f \r) skipped, then one optional
// sign, then the run of decimal digits. `digits` is empty when no digit follows;
// the text after the run is ignored. Callers do their own arithmetic on the run,
// so each decides what a run too long for its type becomes.
struct number_prefix {
  bool negative = false;
  std::string_view digits;
};

number_prefix scan_number_prefix(std::string_view text);

}  // namespace comlib
