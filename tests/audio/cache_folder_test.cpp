// The sound cache's rules: file names that change with every ingredient of a sound and with
// nothing else, the bank looked up before the cache, and the cap that deletes the files used
// longest ago first.

#include "audio/cache_folder.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/headless/memory_assets.h"
#include "platform/headless/memory_cache.h"

namespace {

TEST(SoundCacheKey, EveryIngredientChangesTheFileNameAndNothingElseDoes) {
  const std::string name = audio::cache_file_name("piano/C4", "note key=60", "00aa");
  EXPECT_TRUE(name.starts_with("piano_C4.")) << name;
  EXPECT_TRUE(name.ends_with(".wav")) << name;
  EXPECT_TRUE(audio::cache_file_name("piano/C4", "note key=60", "00aa", ".ogg").ends_with(".ogg"));
  // A stable hash: the same name in every build and on every machine.
  EXPECT_EQ(name, audio::cache_file_name("piano/C4", "note key=60", "00aa"));
  const struct {
    const char* what;
    std::string file;
  } variants[] = {
      {"soundfont", audio::cache_file_name("piano/C4", "note key=60", "00ab")},
      {"recipe", audio::cache_file_name("piano/C4", "note key=61", "00aa")},
      {"sound", audio::cache_file_name("piano/C4sus", "note key=60", "00aa")},
      // The parts cannot slide into one another.
      {"split", audio::cache_file_name("piano/C4", "0note key=60", "00a")},
  };
  for (const auto& v : variants) EXPECT_NE(v.file, name) << v.what;
  // Names that only differ in characters a file name cannot hold still get files of their own
  // that do not share a prefix (the stale-file sweep goes by prefix).
  const auto slash = audio::cache_file_name("a/b", "r", "00aa");
  const auto underscore = audio::cache_file_name("a_b", "r", "00aa");
  EXPECT_NE(slash.substr(0, slash.find('.')), underscore.substr(0, underscore.find('.')));
}

TEST(SoundFiles, TheBankComesBeforeTheCacheAndOnlyACacheReadCountsAsAUse) {
  headless::MemoryCache cache;
  headless::MemoryAssets bank;
  cache.put("a.wav", "cached a", 1);
  cache.put("b.wav", "cached b", 2);
  bank.files["sounds/a.wav"] = "banked a";
  const audio::SoundStore store{cache, &bank, {}};
  bool from_bank = false;
  EXPECT_EQ(audio::find_sound_file(store, "a.wav", from_bank), "banked a");
  EXPECT_TRUE(from_bank);
  EXPECT_EQ(cache.files().at("a.wav").used, 1);
  EXPECT_EQ(audio::find_sound_file(store, "b.wav", from_bank), "cached b");
  EXPECT_FALSE(from_bank);
  EXPECT_GT(cache.files().at("b.wav").used, 2);
  EXPECT_FALSE(audio::find_sound_file(store, "c.wav", from_bank));
  const audio::SoundStore no_bank{cache, nullptr, {}};
  EXPECT_EQ(audio::find_sound_file(no_bank, "a.wav", from_bank), "cached a");
}

TEST(SoundCacheCap, DeletesTheFilesUsedLongestAgoFirstAndSparesWhatIsInUse) {
  struct File {
    const char* name;
    int used;  // larger is later
  };
  // Ten bytes each.
  const File files[] = {
      {"musica_a.1.ogg", 20}, {"piano_C4.2.wav", 30},          {"musica_b.3.ogg", 40},
      {"musica_c.4.ogg", 50}, {"musica_d.5.ogg.tmp-77-1", 10},  // another game writing it
      {"leia-me.txt", 0},
  };
  const struct {
    const char* what;
    std::uintmax_t cap;
    std::set<std::string> in_use;
    std::set<std::string> deleted;
  } cases[] = {
      {"under the cap", 60, {}, {}},
      {"oldest first", 40, {}, {"musica_a.1.ogg", "piano_C4.2.wav"}},
      {"in use is spared", 40, {"musica_a.1.ogg"}, {"piano_C4.2.wav", "musica_b.3.ogg"}},
      {"down to what cannot go",
       0,
       {"musica_c.4.ogg"},
       {"musica_a.1.ogg", "piano_C4.2.wav", "musica_b.3.ogg"}},
  };
  for (const auto& c : cases) {
    headless::MemoryCache cache;
    for (const File& f : files) cache.put(f.name, "0123456789", f.used);
    const std::uintmax_t left = audio::trim_cache(
        cache, c.cap, [&](const std::string& name) { return c.in_use.contains(name); });
    std::set<std::string> expected, kept;
    for (const File& f : files) {
      if (!c.deleted.contains(f.name)) expected.insert(f.name);
    }
    for (const auto& [name, file] : cache.files()) kept.insert(name);
    EXPECT_EQ(kept, expected) << c.what;
    EXPECT_EQ(left, 10 * expected.size()) << c.what;
  }
}

TEST(SoundCacheCap, UsingAFileMakesItTheLastToGo) {
  headless::MemoryCache cache;
  cache.put("old.1.ogg", "12345", 1);
  cache.put("new.2.ogg", "12345", 2);
  cache.mark_used("old.1.ogg");
  audio::trim_cache(cache, 5, [](const std::string&) { return false; });
  EXPECT_EQ(cache.files().count("old.1.ogg"), 1u);
  EXPECT_EQ(cache.files().size(), 1u);
}

TEST(SoundCacheStale, OnlyTheSoundsOwnOtherFilesGo) {
  headless::MemoryCache cache;
  for (const char* name : {"piano_C4.1.wav", "piano_C4.2.ogg", "piano_C4.3.wav",
                           "piano_C4sus.4.wav", "piano_C4.5.wav.tmp-9-1"}) {
    cache.put(name, "x", 1);
  }
  audio::remove_stale_cache_files(cache, "piano/C4", "piano_C4.3.wav");
  std::set<std::string> kept;
  for (const auto& [name, file] : cache.files()) kept.insert(name);
  EXPECT_EQ(kept, (std::set<std::string>{"piano_C4.3.wav", "piano_C4sus.4.wav",
                                         "piano_C4.5.wav.tmp-9-1"}));
}

}  // namespace
