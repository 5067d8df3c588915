// A thread-safe pool of numeric identifiers (ids of running searches).
#pragma once

#include <bitset>
#include <cstddef>
#include <mutex>

namespace comlib {

// Hands out the ids First .. First + Count - 1. The search for a free id starts
// after the one handed out last, so a released id is not reused at once.
template <typename Id, Id First, std::size_t Count>
class id_pool {
  static_assert(Count > 0, "an id pool needs at least one id");

 public:
  // Raised by allocate when every id is in use.
  class alloc_failed {};

  id_pool() = default;
  id_pool(const id_pool&) = delete;
  id_pool& operator=(const id_pool&) = delete;

  Id allocate() {
    std::lock_guard<std::mutex> guard(lock_);
    const std::size_t start = cursor_;
    std::size_t index = start;
    do {
      if (!used_.test(index)) {
        used_.set(index);
        cursor_ = index + 1 == count_ ? 0 : index + 1;
        return static_cast<Id>(first_ + static_cast<Id>(index));
      }
      index = index + 1 == count_ ? 0 : index + 1;
    } while (index != start);
    throw alloc_failed();
  }

  // Ids outside the pool's range are ignored.
  void release(Id id) {
    if (id < first_ || static_cast<std::size_t>(id - first_) >= count_) {
      return;
    }
    std::lock_guard<std::mutex> guard(lock_);
    used_.reset(static_cast<std::size_t>(id - first_));
  }

 private:
  std::mutex lock_;
  std::bitset<Count> used_;
  const Id first_ = First;
  const std::size_t count_ = Count;
  std::size_t cursor_ = 0;
};

}  // namespace comlib
