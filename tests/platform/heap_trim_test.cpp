#include "platform/posix/heap_trim.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Case {
  const char* what;
  std::vector<std::int64_t> entries;  // frames at which a screen was entered; the mark is frame * 10
  std::vector<std::pair<std::int64_t, std::int64_t>> trims;  // frame and mark, up to frame 1000
};

TEST(HeapTrim, TrimsOnceTheNewScreenHasSettledWithTheMarkOfItsEntry) {
  constexpr std::int64_t k = posix::HeapTrim::kSettle;
  const Case cases[] = {
      {"one entry", {0}, {{k, 0}}},
      {"entries far apart", {0, 500}, {{k, 0}, {500 + k, 5000}}},
      // A screen passed through quickly: its trim gives way to the next screen's.
      {"a second entry before the first has settled", {10, 20}, {{20 + k, 200}}},
      {"two entries in one frame", {5, 5}, {{5 + k, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    posix::HeapTrim trim;
    std::vector<std::pair<std::int64_t, std::int64_t>> trims;
    for (std::int64_t frame = 0; frame <= 1000; ++frame) {
      for (const std::int64_t e : c.entries) {
        if (e == frame) trim.screen_entered(frame, frame * 10);
      }
      if (const auto mark = trim.due(frame)) trims.emplace_back(frame, *mark);
    }
    EXPECT_EQ(trims, c.trims);
  }
}

TEST(HeapTrim, ATrimDueInAFrameSkippedComesAtTheNextAndOnlyOnce) {
  posix::HeapTrim trim;
  trim.screen_entered(0, 7);
  EXPECT_EQ(trim.due(2000), 7);
  EXPECT_FALSE(trim.due(2001));
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
TEST(HeapTrim, FreedSmallBlocksGoBackToTheSystem) {
  // 48 MB in 1 KiB blocks, touched, then freed but for the last one, which keeps the heap's top
  // where it is: without a trim the pages stay resident.
  constexpr int kBlocks = 48 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
  for (auto& b : blocks) {
    b.reset(new char[1024]);
    std::memset(b.get(), 1, 1024);
  }
  for (int i = 0; i + 1 < kBlocks; ++i) blocks[static_cast<std::size_t>(i)].reset();
  const double held = posix::resident_mb();
  ASSERT_GT(held, 0);
  posix::release_free_heap();
  EXPECT_LT(posix::resident_mb(), held - 30);
}
#endif

}  // namespace
