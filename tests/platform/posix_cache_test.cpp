// The sound cache folder on disk: where it is, the atomic write shared with the data directory,
// the listing the cap works on, and the soundfont's fingerprint.

#include "platform/posix/posix_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/headless/memory_cache.h"
#include "platform/posix/file_io.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

TEST(SoundCacheDir, FollowsTheXdgRules) {
  const struct {
    const char* xdg;
    const char* home;
    std::string expected;
  } cases[] = {
      {"/x/cache", "/home/ana", "/x/cache/pauta"},
      {nullptr, "/home/ana", "/home/ana/.cache/pauta"},
      {"", "/home/ana", "/home/ana/.cache/pauta"},
      {"relative/cache", "/home/ana", "/home/ana/.cache/pauta"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(posix::cache_dir_for(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  const fs::path nowhere = posix::cache_dir_for(nullptr, nullptr);
  EXPECT_TRUE(nowhere.is_absolute()) << nowhere;
  EXPECT_EQ(nowhere.filename(), "pauta-cache");
}

TEST(PosixCache, WritesWholeFilesMakingTheFolderAgainAndListsThem) {
  TempDir dir;
  const fs::path folder = dir.path() / "a" / "pauta";
  posix::PosixCache cache(folder.string());
  EXPECT_FALSE(cache.read("x.wav"));
  EXPECT_TRUE(cache.list().empty());
  std::string error;
  ASSERT_TRUE(cache.write("x.wav", "old", error)) << error;
  ASSERT_TRUE(cache.write("x.wav", "new bytes", error)) << error;
  EXPECT_EQ(cache.read("x.wav"), "new bytes");
  // No temporary file is left beside it.
  EXPECT_EQ(testsupport::names_in(folder), std::vector<std::string>{"x.wav"});
  // Deleting the folder is safe: the next write makes it again.
  fs::remove_all(folder);
  ASSERT_TRUE(cache.write("y.ogg", "12345", error)) << error;
  const auto listed = cache.list();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].name, "y.ogg");
  EXPECT_EQ(listed[0].bytes, 5u);
  cache.remove("y.ogg");
  EXPECT_TRUE(cache.list().empty());
}

TEST(PosixCache, AWriteThatCannotBeDoneSaysWhyAndLeavesNothing) {
  TempDir dir;
  testsupport::put(dir.path() / "blocker", "x");
  posix::PosixCache blocked((dir.path() / "blocker" / "pauta").string());
  std::string error;
  EXPECT_FALSE(blocked.write("x.wav", "bytes", error));
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
  posix::PosixCache cache(dir.path().string());
  for (const char* bad : {"", "..", "a/b"}) {
    error.clear();
    EXPECT_FALSE(cache.write(bad, "bytes", error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_EQ(testsupport::names_in(dir.path()), std::vector<std::string>{"blocker"});
}

TEST(PosixCache, MarkingAFileUsedOrdersItAfterTheOthers) {
  TempDir dir;
  posix::PosixCache cache(dir.path().string());
  std::string error;
  ASSERT_TRUE(cache.write("old.ogg", "1", error));
  ASSERT_TRUE(cache.write("new.ogg", "2", error));
  fs::last_write_time(dir.path() / "old.ogg",
                      fs::file_time_type::clock::now() - std::chrono::hours(2));
  fs::last_write_time(dir.path() / "new.ogg",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  cache.mark_used("old.ogg");
  std::int64_t old_used = 0, new_used = 0;
  for (const auto& e : cache.list()) (e.name == "old.ogg" ? old_used : new_used) = e.used;
  EXPECT_GT(old_used, new_used);
}

TEST(PosixCache, ManyThreadsWritingTheSameNameLeaveOneWholeFile) {
  TempDir dir;
  posix::PosixCache cache(dir.path().string());
  std::vector<std::thread> writers;
  for (int t = 0; t < 8; ++t) {
    writers.emplace_back([&cache, t] {
      std::string error;
      for (int i = 0; i < 20; ++i) cache.write("x.ogg", std::string(4096, char('a' + t)), error);
    });
  }
  for (auto& w : writers) w.join();
  const auto bytes = cache.read("x.ogg");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, std::string(4096, (*bytes)[0]));
  EXPECT_EQ(testsupport::names_in(dir.path()), std::vector<std::string>{"x.ogg"});
}

TEST(ContentFingerprint, FollowsTheContentNotThePathAndIsKept) {
  TempDir dir;
  testsupport::put(dir.path() / "a.sf2", std::string(3 << 20, 'x') + "end");
  fs::copy_file(dir.path() / "a.sf2", dir.path() / "b.sf2");
  testsupport::put(dir.path() / "c.sf2", std::string(3 << 20, 'x') + "enD");
  headless::MemoryCache memo;
  const auto a = posix::content_fingerprint((dir.path() / "a.sf2").string(), memo);
  const auto b = posix::content_fingerprint((dir.path() / "b.sf2").string(), memo);
  const auto c = posix::content_fingerprint((dir.path() / "c.sf2").string(), memo);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->size(), 16u);
  EXPECT_EQ(*a, *b);
  EXPECT_NE(*a, *c);
  EXPECT_EQ(memo.files().size(), 3u) << "one kept fingerprint per file";
  // The kept one is what a later start reads, without reading the file again.
  for (auto [name, file] : memo.files()) memo.put(name, "feedfacefeedface", file.used);
  EXPECT_EQ(posix::content_fingerprint((dir.path() / "a.sf2").string(), memo), "feedfacefeedface");
  EXPECT_FALSE(posix::content_fingerprint((dir.path() / "none.sf2").string(), memo));
}

TEST(LinkNoReplace, MovesAFileButNeverOverAnother) {
  TempDir dir;
  const std::string from = (dir.path() / "a").string(), to = (dir.path() / "b").string();
  testsupport::put(from, "a");
  testsupport::put(to, "b");
  EXPECT_EQ(posix::link_no_replace(from, to), EEXIST);
  EXPECT_EQ(testsupport::slurp(to), "b");
  EXPECT_EQ(posix::rename_no_replace(from, to), EEXIST);
  const std::string free_name = (dir.path() / "c").string();
  EXPECT_EQ(posix::link_no_replace(from, free_name), 0);
  EXPECT_EQ(testsupport::slurp(free_name), "a");
  EXPECT_FALSE(fs::exists(from));
}

}  // namespace
