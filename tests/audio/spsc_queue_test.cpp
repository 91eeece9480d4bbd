/*
 * Exercises a bounded queue that passes items from one producer to one consumer, first on a single
 * thread and then across two. The single-threaded cases fix the capacity, the first-in first-out
 * order and what a refused pop leaves in its argument. The threaded case sends numbered pairs
 * whose second word is computed from the first, so a lost, repeated or half-written item shows up
 * as a mismatch.
 */
#include "audio/spsc_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

using audio::SpscQueue;

TEST(SpscQueue, HoldsExactlyItsCapacityAndGivesItemsBackInOrder) {
  SpscQueue<int, 8> q;
  int pushed = 0;
  while (q.try_push(pushed)) ++pushed;
  EXPECT_EQ(pushed, 8);
  for (int expected = 0; expected < 8; ++expected) {
    int out = -1;
    ASSERT_TRUE(q.try_pop(out));
    EXPECT_EQ(out, expected);
  }
  int untouched = 42;
  EXPECT_FALSE(q.try_pop(untouched));
  EXPECT_EQ(untouched, 42);
  EXPECT_TRUE(q.empty());
}

TEST(SpscQueue, KeepsOrderAcrossManyWrapArounds) {
  SpscQueue<std::uint32_t, 16> q;
  std::uint32_t next_in = 0;
  std::uint32_t next_out = 0;
  // Uneven batches move the fill level around so every slot is reused at every phase.
  for (int round = 0; round < 500; ++round) {
    // Batch sizes run 1, 8, 15, 6 and drains 1, 6, 11, 16 in the first four rounds, so the queue
    // meets both its full and its empty end.
    const int batch = 1 + (round * 7) % 16;
    // The number advances after a successful push, so a full queue leaves no gap in the sequence.
    for (int i = 0; i < batch && q.try_push(next_in); ++i) ++next_in;
    const int drain = 1 + (round * 5) % 16;
    std::uint32_t out = 0;
    for (int i = 0; i < drain && q.try_pop(out); ++i) {
      ASSERT_EQ(out, next_out);
      ++next_out;
    }
  }
  std::uint32_t out = 0;
  while (q.try_pop(out)) ASSERT_EQ(out, next_out++);
  EXPECT_EQ(next_out, next_in);
  EXPECT_GT(next_in, 16u * 100u);
}

// The element is wider than one word, so a consumer that saw the new index before the element's
// bytes would read a torn pair.
struct Numbered {
  std::uint64_t seq;
  std::uint64_t check;
};

TEST(SpscQueue, TwoThreadsPassEveryItemOnceAndInOrder) {
  constexpr std::uint64_t kItems = 300'000;
  auto q = std::make_unique<SpscQueue<Numbered, 64>>();
  std::thread producer([&q] {
    for (std::uint64_t i = 0; i < kItems;) {
      if (q->try_push({i, ~i * 0x9e3779b97f4a7c15ull})) {
        ++i;
      } else {
        std::this_thread::yield();
      }
    }
  });
  std::uint64_t expected = 0;
  std::uint64_t out_of_order = 0;
  std::uint64_t torn = 0;
  while (expected < kItems) {
    Numbered n{};
    if (!q->try_pop(n)) {
      std::this_thread::yield();
      continue;
    }
    if (n.seq != expected) ++out_of_order;
    if (n.check != ~n.seq * 0x9e3779b97f4a7c15ull) ++torn;
    // Resuming from the number received makes one gap count as one error instead of failing every
    // later item.
    expected = n.seq + 1;
  }
  producer.join();
  EXPECT_EQ(out_of_order, 0u);
  EXPECT_EQ(torn, 0u);
  Numbered extra{};
  EXPECT_FALSE(q->try_pop(extra));
}

}  // namespace
