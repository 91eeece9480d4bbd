// The rasterised pictures kept between starts: found again only for the same picture text and
// size, a damaged file is a miss that the next keep writes anew, and a folder that cannot be
// written costs one line.

#include "platform/sdl/raster_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless/recording_log.h"
#include "platform/posix/posix_cache.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSvg = "<svg width='3' height='2'/>";

sdl::Raster raster(int w, int h, char fill) {
  return {0x16762004u, w, h, std::string(static_cast<std::size_t>(w * h * 4), fill)};
}

fs::path only_file(const fs::path& dir) {
  fs::path found;
  for (const auto& e : fs::directory_iterator(dir)) found = e.path();
  return found;
}

TEST(RasterCache, APictureComesBackOnlyForTheSameTextAndSize) {
  testsupport::TempDir tmp;
  headless::RecordingLog log;
  posix::PosixCache disk((tmp.path() / "pauta").string());
  sdl::RasterCache cache(&disk, log);
  EXPECT_FALSE(cache.find("ui/fundo.svg", kSvg, 4, 2));
  cache.keep("ui/fundo.svg", kSvg, 4, 2, raster(3, 2, 'x'));  // made a little smaller than asked

  posix::PosixCache disk_again((tmp.path() / "pauta").string());
  sdl::RasterCache next_start(&disk_again, log);
  const auto found = next_start.find("ui/fundo.svg", kSvg, 4, 2);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->format, 0x16762004u);
  EXPECT_EQ(found->w, 3);
  EXPECT_EQ(found->h, 2);
  EXPECT_EQ(found->pixels, std::string(24, 'x'));
  EXPECT_FALSE(next_start.find("ui/fundo.svg", "<svg width='3' height='3'/>", 4, 2))
      << "a changed picture";
  EXPECT_FALSE(next_start.find("ui/fundo.svg", kSvg, 6, 4)) << "another size";
  EXPECT_FALSE(next_start.find("ui/logo.svg", kSvg, 4, 2)) << "another picture";
  EXPECT_TRUE(log.lines.empty());
}

TEST(RasterCache, ADamagedFileIsAMissAndIsWrittenAnew) {
  testsupport::TempDir tmp;
  headless::RecordingLog log;
  posix::PosixCache disk(tmp.path().string());
  sdl::RasterCache cache(&disk, log);
  cache.keep("ui/fundo.svg", kSvg, 3, 2, raster(3, 2, 'x'));
  const fs::path file = only_file(tmp.path());
  const struct {
    const char* what;
    std::uintmax_t size;
  } cuts[] = {{"cut in the pixels", 30}, {"cut in the header", 10}, {"empty", 0}};
  for (const auto& c : cuts) {
    fs::resize_file(file, c.size);
    EXPECT_FALSE(cache.find("ui/fundo.svg", kSvg, 3, 2)) << c.what;
    cache.keep("ui/fundo.svg", kSvg, 3, 2, raster(3, 2, 'y'));
    const auto again = cache.find("ui/fundo.svg", kSvg, 3, 2);
    ASSERT_TRUE(again) << c.what;
    EXPECT_EQ(again->pixels, std::string(24, 'y')) << c.what;
  }
  // A header that claims more pixels than are there.
  std::string bytes = testsupport::slurp(file);
  bytes[8] = 9;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  EXPECT_FALSE(cache.find("ui/fundo.svg", kSvg, 3, 2));
}

TEST(RasterCache, AFolderThatCannotBeWrittenIsSaidOnceAndNothingIsKept) {
  testsupport::TempDir tmp;
  std::ofstream(tmp.path() / "pauta") << "a file where the folder should be";
  headless::RecordingLog log;
  posix::PosixCache disk((tmp.path() / "pauta").string());
  sdl::RasterCache cache(&disk, log);
  cache.keep("ui/fundo.svg", kSvg, 3, 2, raster(3, 2, 'x'));
  cache.keep("ui/logo.svg", kSvg, 3, 2, raster(3, 2, 'x'));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("picture cache"), std::string::npos) << log.lines[0];
  EXPECT_FALSE(cache.find("ui/fundo.svg", kSvg, 3, 2));

  sdl::RasterCache nowhere(nullptr, log);  // no cache given: nothing kept, nothing said
  nowhere.keep("ui/fundo.svg", kSvg, 3, 2, raster(3, 2, 'x'));
  EXPECT_FALSE(nowhere.find("ui/fundo.svg", kSvg, 3, 2));
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
