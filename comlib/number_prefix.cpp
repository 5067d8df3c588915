/*
 * Finds sign and digits in one forward pass without copying: digits is a view into the caller's
 * text, so that text must outlive the result.
 */
#include "comlib/number_prefix.h"

namespace comlib {

number_prefix scan_number_prefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
    ++i;
  number_prefix prefix;
  if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    prefix.negative = text[i++] == '-';
  const std::size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9')
    ++i;
  prefix.digits = text.substr(start, i - start);
  return prefix;
}

}  // namespace comlib
