// The administrator password leaves nothing behind in memory the program is done
// with: a short one in the string object a move left (short texts live inside
// it), a long one in the heap buffer given back. The buffers given back are watched
// through this program's own operator new and delete (tests/support/freed_block_watch),
// so it is a test of its own.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/freed_block_watch.h"
#include "tools/cli/password.h"

namespace {

using lorvane::test::FreedBlockWatch;
using lorvane::test::holds_a_piece;
using lorvane::cli::ReadSecretLine;
using lorvane::cli::SecretText;

template <class T>
bool storage_holds(const T& object, std::string_view secret) {
  return holds_a_piece(std::string_view(reinterpret_cast<const char*>(&object), sizeof object),
                       secret);
}

TEST(SecretText, AShortPasswordLeavesNothingInTheTextItWasMovedFrom) {
  SecretText first("hunter2");
  SecretText second(std::move(first));
  EXPECT_FALSE(storage_holds(first, "hunter2"));

  SecretText third("other");
  third = std::move(second);
  EXPECT_FALSE(storage_holds(second, "hunter2"));
  EXPECT_FALSE(storage_holds(third, "other"));
  EXPECT_EQ("hunter2", third.text());
}

TEST(SecretText, AShortPasswordLeavesNothingWhenItGoes) {
  alignas(SecretText) unsigned char storage[sizeof(SecretText)];
  auto* secret = new (storage) SecretText("hunter2");
  secret->~SecretText();
  EXPECT_FALSE(holds_a_piece(
      std::string_view(reinterpret_cast<const char*>(storage), sizeof storage), "hunter2"));
}

// A long password read from a line, moved about as the commands do, then gone:
// no buffer given back holds it.
TEST(SecretText, ALongPasswordsHeapBufferIsWipedBeforeItIsFreed) {
  static const char kLine[] = "long-administrator-password-0123456789\r\n";
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  ASSERT_EQ(static_cast<ssize_t>(std::strlen(kLine)), write(fds[1], kLine, std::strlen(kLine)));
  close(fds[1]);
  int freed = 0;
  int holding = 0;
  {
    std::vector<std::string> secrets = {"administrator-password"};
    const FreedBlockWatch watch(std::move(secrets));
    {
      auto line = ReadSecretLine(fds[0], 64);
      SecretText kept(std::move(*line));
      SecretText last("short");
      last = std::move(kept);
    }
    freed = watch.blocks_freed();
    holding = watch.blocks_holding();
  }
  close(fds[0]);
  EXPECT_GE(freed, 1);
  EXPECT_EQ(0, holding);
}

}  // namespace
