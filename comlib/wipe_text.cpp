#include "comlib/wipe_text.h"

#include <string.h>

namespace comlib {

void wipe_text(std::string& text) {
  // Growing to the capacity never reallocates and makes every byte an element.
  text.resize(text.capacity());
  ::explicit_bzero(text.data(), text.size());
  text.clear();
}

}  // namespace comlib
