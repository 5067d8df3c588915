// The administrator password leaves nothing behind in memory the program is done
// with: a short one in the string object a move left (short texts live inside
// it), a long one in the heap buffer given back. The buffers given back are seen
// through this program's own operator new and delete, so it is a test of its own.
#include <malloc.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "tools/cli/password.h"

namespace {

// While set, every block given back is searched for it.
std::string_view g_watched;
int g_blocks_freed = 0;
int g_blocks_holding = 0;

void note_free(void* block) {
  if (block == nullptr || g_watched.empty())
    return;
  const std::string_view bytes(static_cast<const char*>(block), malloc_usable_size(block));
  ++g_blocks_freed;
  for (std::size_t at = 0; at + 4 <= g_watched.size(); ++at) {
    if (bytes.find(g_watched.substr(at, 4)) != std::string_view::npos) {
      ++g_blocks_holding;
      return;
    }
  }
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* block = std::malloc(size == 0 ? 1 : size))
    return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept {
  note_free(block);
  std::free(block);
}
void operator delete[](void* block) noexcept {
  ::operator delete(block);
}
void operator delete(void* block, std::size_t) noexcept {
  ::operator delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  ::operator delete(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  ::operator delete(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  ::operator delete(block);
}

namespace {

using lorvane::cli::ReadSecretLine;
using lorvane::cli::SecretText;

// Whether bytes hold a piece of secret (any four characters in a row): a move
// leaves a short text in the string's inner buffer with its first byte zeroed.
bool holds_a_piece(std::string_view bytes, std::string_view secret) {
  for (std::size_t at = 0; at + 4 <= secret.size(); ++at) {
    if (bytes.find(secret.substr(at, 4)) != std::string_view::npos)
      return true;
  }
  return false;
}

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
  g_watched = "administrator-password";
  {
    auto line = ReadSecretLine(fds[0], 64);
    SecretText kept(std::move(*line));
    SecretText last("short");
    last = std::move(kept);
  }
  g_watched = {};
  close(fds[0]);
  EXPECT_GE(g_blocks_freed, 1);
  EXPECT_EQ(0, g_blocks_holding);
}

}  // namespace
