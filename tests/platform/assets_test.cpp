// The bundled files, on disk and in memory: nested names read, names that would leave the folder
// refused the same way by both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/memory_assets.h"
#include "platform/posix/posix_assets.h"
#include "support/temp_dir.h"

namespace {

using Status = engine::ReadResult::Status;

TEST(AssetNames, OnlyRelativeNamesInsideTheFolderAreValid) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"settings.json", true}, {"levels/nivel_1.musicxml", true},
      {"a/b/c", true},         {"", false},
      {"/etc/passwd", false},  {"../x", false},
      {"levels/../x", false},  {"levels//x", false},
      {"levels/", false},      {"./x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::valid_asset_name(c.name), c.valid) << c.name;
}

TEST(Assets, DiskAndMemoryReadAndRefuseAlike) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path() / "levels");
  testsupport::put(dir.path() / "levels" / "nivel_1.musicxml", "<score/>");
  testsupport::put(dir.path() / "outside", "secret");
  std::filesystem::create_directories(dir.path() / "i18n" / "old");
  for (const char* f : {"i18n/pt_BR.po", "i18n/en.po", "i18n/old/fr.po"}) {
    testsupport::put(dir.path() / f, "");
  }
  const posix::PosixAssets disk((dir.path()).string());
  const posix::PosixAssets levels((dir.path() / "levels").string());
  headless::MemoryAssets memory;
  memory.files["levels/nivel_1.musicxml"] = "<score/>";
  for (const char* f : {"i18n/pt_BR.po", "i18n/en.po", "i18n/old/fr.po"}) memory.files[f] = "";
  for (const engine::Assets* a :
       {static_cast<const engine::Assets*>(&disk), static_cast<const engine::Assets*>(&memory)}) {
    SCOPED_TRACE(a->where("levels/nivel_1.musicxml"));
    EXPECT_TRUE(a->exists("levels/nivel_1.musicxml"));
    const auto ok = a->read("levels/nivel_1.musicxml", 100);
    EXPECT_EQ(ok.status, Status::ok);
    EXPECT_EQ(ok.bytes, "<score/>");
    EXPECT_EQ(a->read("levels/nivel_1.musicxml", 3).status, Status::too_large);
    EXPECT_EQ(a->read("levels/nivel_2.musicxml", 100).status, Status::missing);
    EXPECT_FALSE(a->exists("levels/nivel_2.musicxml"));
    // A folder lists its own files only, not those of a folder inside it.
    EXPECT_EQ(a->list("i18n"), (std::vector<std::string>{"en.po", "pt_BR.po"}));
    EXPECT_TRUE(a->list("nowhere").empty());
    EXPECT_TRUE(a->list("..").empty());
  }
  EXPECT_EQ(levels.read("../outside", 100).status, Status::error);
  EXPECT_FALSE(levels.exists("../outside"));
  EXPECT_EQ(memory.read("../outside", 100).status, Status::error);
  EXPECT_EQ(disk.where("levels/nivel_1.musicxml"),
            (dir.path() / "levels" / "nivel_1.musicxml").string());
}

}  // namespace
