// The live search's hand-over queue: arrival order, its two bounds, and closing
// while the delivery side waits.
#include "discovery/vexo/reply_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace {

using unsi_vexo::received_datagram;
using unsi_vexo::reply_queue;

// Numbers the datagrams through when, so a test can tell their order and which ones survived:
// batch(3, 2) yields 3 and 4.
std::vector<received_datagram> batch(int first, int count, std::size_t size = 10) {
  std::vector<received_datagram> out;
  for (int i = first; i < first + count; ++i) {
    received_datagram d;
    d.bytes = std::string(size, 'x');
    d.when = i;
    out.push_back(d);
  }
  return out;
}

TEST(ReplyQueue, KeepsArrivalOrderAcrossBatches) {
  reply_queue q;
  auto a = batch(0, 3);
  auto b = batch(3, 2);
  EXPECT_EQ(0u, q.push(a));
  EXPECT_EQ(0u, q.push(b));
  // push empties the vector it is given, so the caller must not expect its datagrams there
  // afterwards.
  EXPECT_TRUE(a.empty());
  std::deque<received_datagram> taken;
  // One take hands over all that is queued, here 3 + 2 datagrams from two pushes.
  ASSERT_TRUE(q.take(taken));
  ASSERT_EQ(5u, taken.size());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(i, taken[static_cast<std::size_t>(i)].when);
}

TEST(ReplyQueue, DropsWhatExceedsEitherBound) {
  struct Case {
    const char* name;
    std::size_t datagrams, bytes;
    int pushed;
    std::size_t size;
    std::size_t kept;
  };
  // In the second row three datagrams of 30 bytes make 90 of the 100 allowed and a fourth would
  // make 120, so 3 stay and 7 are dropped.
  const Case cases[] = {
      {"datagram bound", 4, 1 << 20, 10, 10, 4},
      {"byte bound", 1000, 100, 10, 30, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reply_queue q(c.datagrams, c.bytes);
    auto b = batch(0, c.pushed, c.size);
    EXPECT_EQ(c.pushed - c.kept, q.push(b));
    EXPECT_EQ(c.pushed - c.kept, q.dropped());
    std::deque<received_datagram> taken;
    ASSERT_TRUE(q.take(taken));
    EXPECT_EQ(c.kept, taken.size());
    EXPECT_EQ(0, taken.front().when) << "the oldest are kept";
    // Taking frees the room again.
    auto more = batch(100, 1, c.size);
    EXPECT_EQ(0u, q.push(more));
  }
}

TEST(ReplyQueue, CloseWakesAWaitingTakerAndDiscards) {
  reply_queue q;
  auto waiting = std::async(std::launch::async, [&] {
    std::deque<received_datagram> taken;
    return q.take(taken);
  });
  // Gives the other thread time to block on the empty queue. If it starts later still, take meets
  // a closed queue and must return false all the same.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  q.close();
  ASSERT_EQ(std::future_status::ready, waiting.wait_for(std::chrono::seconds(2)));
  EXPECT_FALSE(waiting.get());
  auto late = batch(0, 2);
  EXPECT_EQ(2u, q.push(late)) << "nothing is added after close";
  std::deque<received_datagram> taken;
  // On a closed queue take returns false instead of waiting for data.
  EXPECT_FALSE(q.take(taken));
}

}  // namespace
