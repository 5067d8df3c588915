#include "comlib/wipe_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

}  // namespace
