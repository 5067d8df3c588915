// Wiping a secret (a password's copies) before its memory is dropped.
#pragma once

#include <string>

namespace comlib {

// Overwrites the characters of text with zeros, in a way the compiler may not drop
// as a dead store, then empties it. The capacity is kept, so nothing is copied.
void wipe_text(std::string& text);

}  // namespace comlib
