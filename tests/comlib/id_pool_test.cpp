#include "comlib/id_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// The pool the camera module keeps for its search ids.
using search_ids = comlib::id_pool<std::uint32_t, 1, 1000>;

class SearchIdPool : public ::testing::Test {
 protected:
  void exhaust() {
    for (std::uint32_t expected = 1; expected <= 1000; ++expected) {
      ASSERT_EQ(expected, pool_.allocate());
    }
  }

  search_ids pool_;
};

TEST_F(SearchIdPool, HandsOutInOrderAndDoesNotReuseAReleasedIdAtOnce) {
  EXPECT_EQ(1u, pool_.allocate());
  EXPECT_EQ(2u, pool_.allocate());
  EXPECT_EQ(3u, pool_.allocate());
  pool_.release(2);
  EXPECT_EQ(4u, pool_.allocate());
}

TEST_F(SearchIdPool, RaisesWhenFullAndWrapsToFindAReleasedId) {
  exhaust();
  EXPECT_THROW(pool_.allocate(), search_ids::alloc_failed);

  pool_.release(500);
  EXPECT_EQ(500u, pool_.allocate());
  EXPECT_THROW(pool_.allocate(), search_ids::alloc_failed);

  // The last id of the range belongs to the pool as well.
  pool_.release(1000);
  EXPECT_EQ(1000u, pool_.allocate());
}

TEST_F(SearchIdPool, IgnoresIdsOutsideItsRange) {
  exhaust();
  for (const std::uint32_t outside : {0u, 1001u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(outside);
    pool_.release(outside);
    EXPECT_THROW(pool_.allocate(), search_ids::alloc_failed);
  }
}

TEST(IdPool, RangeStartsAtTheFirstId) {
  using small_pool = comlib::id_pool<std::uint16_t, 100, 3>;
  small_pool pool;
  EXPECT_EQ(100, pool.allocate());
  EXPECT_EQ(101, pool.allocate());
  EXPECT_EQ(102, pool.allocate());
  pool.release(99);
  pool.release(103);
  EXPECT_THROW(pool.allocate(), small_pool::alloc_failed);
  pool.release(100);
  EXPECT_EQ(100, pool.allocate());
}

// Threads that allocate at the same time never get the same id, and together they
// get every id exactly once.
TEST(IdPool, ConcurrentAllocationsAreDistinct) {
  auto pool = std::make_unique<search_ids>();
  constexpr int threads = 4;
  std::vector<std::vector<std::uint32_t>> taken(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&pool, &mine = taken[static_cast<std::size_t>(t)]] {
      // Churn first so that releases and allocations interleave across threads.
      for (int round = 0; round < 2000; ++round) {
        pool->release(pool->allocate());
      }
      for (int i = 0; i < 250; ++i) {
        mine.push_back(pool->allocate());
      }
    });
  }
  for (auto& w : workers) {
    w.join();
  }
  std::set<std::uint32_t> all;
  for (const auto& mine : taken) {
    all.insert(mine.begin(), mine.end());
  }
  EXPECT_EQ(1000u, all.size());
  EXPECT_EQ(1u, *all.begin());
  EXPECT_EQ(1000u, *all.rbegin());
  EXPECT_THROW(pool->allocate(), search_ids::alloc_failed);
}

}  // namespace
