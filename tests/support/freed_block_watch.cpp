#include "tests/support/freed_block_watch.h"

#include <malloc.h>

#include <cstdlib>
#include <new>
#include <utility>

namespace lorvane::test {
namespace {

std::vector<std::string> g_watched;
std::size_t g_piece = 4;
bool g_watching = false;
int g_blocks_freed = 0;
int g_blocks_holding = 0;

void note_free(void* block) {
  if (block == nullptr || !g_watching)
    return;
  const std::string_view memory(static_cast<const char*>(block), malloc_usable_size(block));
  ++g_blocks_freed;
  for (const std::string& secret : g_watched) {
    if (holds_a_piece(memory, secret, g_piece)) {
      ++g_blocks_holding;
      return;
    }
  }
}

}  // namespace

bool holds_a_piece(std::string_view memory, std::string_view secret, std::size_t piece) {
  for (std::size_t at = 0; at + piece <= secret.size(); ++at) {
    if (memory.find(secret.substr(at, piece)) != std::string_view::npos)
      return true;
  }
  return false;
}

FreedBlockWatch::FreedBlockWatch(std::vector<std::string> secrets, std::size_t piece) {
  g_watched = std::move(secrets);
  g_piece = piece;
  g_blocks_freed = 0;
  g_blocks_holding = 0;
  g_watching = true;
}

FreedBlockWatch::~FreedBlockWatch() {
  g_watching = false;
}

int FreedBlockWatch::blocks_freed() const {
  return g_blocks_freed;
}

int FreedBlockWatch::blocks_holding() const {
  return g_blocks_holding;
}

}  // namespace lorvane::test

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
  lorvane::test::note_free(block);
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
