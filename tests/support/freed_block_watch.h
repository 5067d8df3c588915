// Watches the memory a test program gives back for pieces of secrets: while a
// FreedBlockWatch lives, every block passed to operator delete is searched before it
// is freed. The program's operator new and delete are replaced for that, so
// freed_block_watch.cpp goes into the sources of a test program of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane::test {

// Whether memory holds a piece of secret: any `piece` characters of it in a row (a move
// leaves a short text in the string's inner buffer with only its first byte zeroed).
bool holds_a_piece(std::string_view memory, std::string_view secret, std::size_t piece = 4);

class FreedBlockWatch {
 public:
  // Hand the list over by move (or as a returned list): a copy's texts given back after the
  // watch has started would count as blocks that hold the secrets.
  FreedBlockWatch(std::vector<std::string> secrets, std::size_t piece = 4);
  ~FreedBlockWatch();
  FreedBlockWatch(const FreedBlockWatch&) = delete;
  FreedBlockWatch& operator=(const FreedBlockWatch&) = delete;

  int blocks_freed() const;
  // The blocks given back that held a piece of one of the secrets.
  int blocks_holding() const;
};

}  // namespace lorvane::test
