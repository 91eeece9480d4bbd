#include "platform/posix/heap_trim.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Case {
  const char* what;
  std::vector<std::int64_t> entries;  // frames at which a screen was entered
  std::vector<std::int64_t> trims;    // frames at which the heap is trimmed, up to frame 3000
};

TEST(HeapTrim, TrimsSoonAfterAnEntryAndAgainOnceTheOldTexturesAreGone) {
  const Case cases[] = {
      {"one entry", {0}, {1, 750}},
      {"entries far apart", {0, 1000}, {1, 750, 1001, 1750}},
      // A screen passed through quickly: its later trim gives way to the next screen's.
      {"a second entry before the first's late trim", {10, 200}, {11, 201, 950}},
      {"two entries in one frame", {5, 5}, {6, 755}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    posix::HeapTrim trim;
    std::vector<std::int64_t> trims;
    for (std::int64_t frame = 0; frame <= 3000; ++frame) {
      for (const std::int64_t e : c.entries) {
        if (e == frame) trim.screen_entered(frame);
      }
      if (trim.due(frame)) trims.push_back(frame);
    }
    EXPECT_EQ(trims, c.trims);
  }
}

TEST(HeapTrim, AFrameSkippedStillTrimsOnceAtTheNextOne) {
  // The window's frame counter moves by one, but a trim due in the past is not lost.
  posix::HeapTrim trim;
  trim.screen_entered(0);
  EXPECT_TRUE(trim.due(2000));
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
