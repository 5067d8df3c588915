// Wiping a secret (a password's copies) before its memory is dropped.
#pragma once

#include <string>

namespace comlib {

// Overwrites every byte the string owns with zeros, in a way the compiler may not
// drop as a dead store, then empties it. That is the whole capacity, not only the
// characters in use: a text moved out of a string leaves its characters in the
// string's inner buffer (short texts live there) though its size is zero. The
// capacity is kept, so nothing is copied.
void wipe_text(std::string& text);

}  // namespace comlib
