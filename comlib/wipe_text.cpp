/*
 * Zeroes before clearing, because clear() sets the size to 0.
 */
#include "comlib/wipe_text.h"

#include <string.h>

namespace comlib {

void wipe_text(std::string& text) {
  if (!text.empty())
    ::explicit_bzero(text.data(), text.size());
  text.clear();
}

}  // namespace comlib
