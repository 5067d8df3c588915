#include "comlib/wipe_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The characters are gone from the string's own memory, not only from its view:
// the buffer is looked at through a pointer taken before the wipe (it stays the
// string's, as the capacity is kept).
TEST(WipeText, ZeroesTheCharactersInPlaceAndEmpties) {
  for (const std::string& secret : {std::string(), std::string("pw"), std::string(300, 'x')}) {
    SCOPED_TRACE(secret.size());
    std::string text = secret;
    const char* buffer = text.data();
    const std::size_t capacity = text.capacity();
    comlib::wipe_text(text);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(capacity, text.capacity());
    EXPECT_EQ(buffer, text.data());
    EXPECT_TRUE(std::all_of(buffer, buffer + secret.size(), [](char c) { return c == '\0'; }));
  }
}

// Whether memory holds a piece of secret (any four characters in a row): a move
// leaves a short text in the string's inner buffer with its first byte zeroed.
bool holds_a_piece(std::string_view memory, std::string_view secret) {
  for (std::size_t at = 0; at + 4 <= secret.size(); ++at) {
    if (memory.find(secret.substr(at, 4)) != std::string_view::npos)
      return true;
  }
  return false;
}

// What a string's memory holds: its own bytes and its buffer up to the capacity.
bool holds(const std::string& text, std::string_view secret) {
  return holds_a_piece(std::string_view(reinterpret_cast<const char*>(&text), sizeof text),
                       secret) ||
         holds_a_piece(std::string_view(text.data(), text.capacity()), secret);
}

// Characters past size() are wiped too: a short text moved out leaves its
// characters in the string's inner buffer, a long text cut short keeps its tail.
TEST(WipeText, WipesTheWholeCapacity) {
  {
    std::string text = "hunter2";  // short: kept inside the string object
    const std::string taken = std::move(text);
    comlib::wipe_text(text);
    EXPECT_FALSE(holds(text, "hunter2"));
  }
  {
    std::string text = "long-password-on-the-heap-0123456789";
    text.resize(4);
    comlib::wipe_text(text);
    EXPECT_FALSE(holds(text, "password-on-the-heap"));
  }
}

}  // namespace
