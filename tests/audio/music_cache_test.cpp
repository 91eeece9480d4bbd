// The accompaniment cache: the first opening renders and plays at once while the Ogg Vorbis file
// is written behind it; later openings decode that file to the same sound and length; a damaged
// file is rendered afresh; the folder stays under its cap, oldest first.

#include "audio/music_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "audio/ogg_vorbis.h"
#include "audio/soundfont_synth.h"
#include "platform/headless/memory_assets.h"
#include "platform/headless/memory_cache.h"
#include "platform/posix/posix_cache.h"
#include "sound_analysis.h"
#include "support/system_soundfont.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "musica/teste";

// Three seconds of piano chords over a bass: with its tail, longer than the lead decoded before
// the recording is handed over.
std::vector<engine::MusicNote> piece(int first_key = 60) {
  std::vector<engine::MusicNote> notes;
  for (int beat = 0; beat < 6; ++beat) {
    const double at = 0.5 * beat;
    for (const int step : {0, 4, 7}) notes.push_back({at, 0.45, first_key + step, 80, 0, 0});
    notes.push_back({at, 0.45, first_key - 24, 90, 1, 32});
  }
  return notes;
}

bool has_line(const std::vector<std::string>& lines, std::string_view part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class MusicCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::have_soundfont()) GTEST_SKIP() << "no " << posix::kSoundfontPath;
  }
  fs::path cache() const { return dir.path() / "cache"; }
  audio::SoundStore store() { return {disk, nullptr, testsupport::system_soundfont()}; }
  std::vector<std::string> files() const {
    return fs::exists(cache()) ? testsupport::names_in(cache()) : std::vector<std::string>{};
  }
  fs::path music_file() const {
    for (const auto& name : files()) {
      if (name.starts_with("musica_teste.") && name.ends_with(".ogg")) return cache() / name;
    }
    return {};
  }
  // One opening through a fresh cache object (as a new start of the game would), waiting for
  // the work behind it.
  audio::Mixer::MusicResult open(int* renders = nullptr, std::uintmax_t cap = 1ull << 30) {
    audio::MusicCache c(store(), cap);
    auto made = c.get(kName, piece());
    c.wait_idle();
    if (renders) *renders = c.renders();
    return made;
  }

  testsupport::TempDir dir;
  posix::PosixCache disk{cache().string()};
};

TEST_F(MusicCacheTest, TheFirstOpeningRendersAndTheNextDecodesTheSameSoundFromItsFile) {
  audio::MusicCache first(store());
  const auto fresh = first.get(kName, piece());
  ASSERT_TRUE(fresh.pcm);
  EXPECT_EQ(first.renders(), 1);
  EXPECT_TRUE(has_line(fresh.lines, "rendering")) << testing::PrintToString(fresh.lines);
  EXPECT_GE(fresh.pcm->frames_ready(), audio::MusicCache::kLeadSeconds * 48000)
      << "the start is there the moment it is handed over";
  first.wait_idle();
  ASSERT_EQ(fresh.pcm->frames_ready(), fresh.pcm->frames());
  ASSERT_EQ(files().size(), 1u) << testing::PrintToString(files());
  ASSERT_FALSE(music_file().empty()) << files()[0];

  audio::MusicCache second(store());
  const auto cached = second.get(kName, piece());
  ASSERT_TRUE(cached.pcm);
  EXPECT_EQ(second.renders(), 0);
  EXPECT_TRUE(cached.lines.empty()) << testing::PrintToString(cached.lines);
  EXPECT_EQ(cached.pcm->frames(), fresh.pcm->frames());
  EXPECT_EQ(cached.pcm->channels, 2);
  EXPECT_GE(cached.pcm->frames_ready(), audio::MusicCache::kLeadSeconds * 48000)
      << "the start is there the moment it is handed over";
  second.wait_idle();
  ASSERT_EQ(cached.pcm->frames_ready(), cached.pcm->frames());
  // What was decoded behind the lead is the file's sound, and that is near the render.
  std::string error;
  const auto whole = audio::decode_vorbis(testsupport::slurp(music_file()), error);
  ASSERT_TRUE(whole) << error;
  EXPECT_EQ(whole->samples16, cached.pcm->samples16);
  EXPECT_GT(audiotest::snr_db(*fresh.pcm, *cached.pcm), 20);
  // Another piece under the same name is another file.
  audio::MusicCache third(store());
  EXPECT_TRUE(third.get(kName, piece(62)).pcm);
  EXPECT_EQ(third.renders(), 1);
}

// A long piece's first rendering: one synthesiser however many cores there are, and only the
// 16-bit recording, filled as the rendering goes, never a float copy of the whole.
TEST_F(MusicCacheTest, ALongFirstRenderingKeepsToOneSynthesiserAndTo16Bit) {
  std::vector<engine::MusicNote> notes;
  for (int beat = 0; beat < 90; ++beat) {  // 45 s: what was once cut in stretches of 20 s
    notes.push_back({0.5 * beat, 0.45, 60 + beat % 12, 80, 0, 0});
  }
  audio::SoundFontSynth::most_open(true);
  const int before = audio::SoundFontSynth::open_now();
  audio::MusicCache c(store());
  const auto made = c.get(kName, notes);
  ASSERT_TRUE(made.pcm);
  EXPECT_LT(made.pcm->frames_ready(), made.pcm->frames()) << "handed over before the end";
  c.wait_idle();
  EXPECT_EQ(made.pcm->frames_ready(), made.pcm->frames());
  EXPECT_GE(made.pcm->seconds(), 45.0);
  EXPECT_EQ(audio::SoundFontSynth::most_open(), before + 1);
  EXPECT_EQ(audio::SoundFontSynth::open_now(), before) << "the synthesiser goes with its work";
  EXPECT_TRUE(made.pcm->samples.empty());
  EXPECT_EQ(made.pcm->samples16.size(), static_cast<std::size_t>(2 * made.pcm->frames()));
}

TEST_F(MusicCacheTest, ADamagedOrCutFileIsRenderedAfreshAndReplaced) {
  const struct {
    const char* name;
    std::function<std::string(const std::string&)> damage;
  } cases[] = {
      {"empty", [](const std::string&) { return std::string(); }},
      {"cut in half", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
      {"last page gone", [](const std::string& b) { return b.substr(0, b.rfind("OggS")); }},
      {"a byte flipped",
       [](const std::string& b) {
         std::string d = b;
         d[d.size() * 3 / 4] ^= 0x01;
         return d;
       }},
      {"garbage", [](const std::string& b) { return std::string(b.size(), 'x'); }},
  };
  open();
  for (const auto& c : cases) {
    const fs::path file = music_file();
    ASSERT_FALSE(file.empty()) << c.name;
    const std::string good = testsupport::slurp(file);
    testsupport::put(file, c.damage(good));
    int renders = 0;
    const auto made = open(&renders);
    ASSERT_TRUE(made.pcm) << c.name;
    EXPECT_EQ(renders, 1) << c.name;
    EXPECT_TRUE(has_line(made.lines, "is damaged")) << c.name << testing::PrintToString(made.lines);
    EXPECT_EQ(testsupport::slurp(music_file()), good) << c.name << ": not written anew";
  }
}

TEST_F(MusicCacheTest, TheFolderIsTrimmedOldestFirstAndAnOldWaveFileOfTheMusicGoes) {
  open();  // the size of the new file, which comes out the same every time
  const std::uintmax_t size_of_new = fs::file_size(music_file());
  fs::remove(music_file());
  // Older files of other music, a key recording used a moment ago, a WAVE file of this music
  // from an earlier version, and a file the cache did not make.
  const auto now = fs::file_time_type::clock::now();
  const struct {
    const char* name;
    int minutes_ago;
  } planted[] = {
      {"musica_a.1111.ogg", 30}, {"musica_b.2222.ogg", 20},    {"musica_c.3333.ogg", 10},
      {"piano_C4.4444.wav", 1},  {"musica_teste.5555.wav", 5}, {"leia-me.txt", 60},
  };
  for (const auto& p : planted) {
    testsupport::put(cache() / p.name, std::string(100000, 'x'));
    fs::last_write_time(cache() / p.name, now - std::chrono::minutes(p.minutes_ago));
  }
  // Room for the new file and three of the old ones (the text file counts): a and b go, the
  // oldest, and the old WAVE file of this music as it is made again.
  open(nullptr, size_of_new + 3 * 100000 + 50000);
  const auto left = files();
  EXPECT_EQ(left, (std::vector<std::string>{"leia-me.txt", "musica_c.3333.ogg",
                                            fs::path(music_file()).filename().string(),
                                            "piano_C4.4444.wav"}));
  // With a cap below the new file alone, every other cache file goes, and the new one stays.
  fs::remove(music_file());
  open(nullptr, 1);
  EXPECT_EQ(files(),
            (std::vector<std::string>{"leia-me.txt", fs::path(music_file()).filename().string()}));
}

TEST_F(MusicCacheTest, ACacheFolderThatCannotBeWrittenIsToldAndTheMusicStillPlays) {
  testsupport::put(dir.path() / "blocker", "x");
  posix::PosixCache blocked((dir.path() / "blocker" / "pauta").string());
  audio::MusicCache c({blocked, nullptr, testsupport::system_soundfont()});
  EXPECT_TRUE(c.get(kName, piece()).pcm);
  c.wait_idle();
  const auto again = c.get(kName, piece());
  EXPECT_TRUE(again.pcm);
  EXPECT_EQ(c.renders(), 2);
  EXPECT_TRUE(has_line(again.lines, "cannot be written")) << testing::PrintToString(again.lines);
}

TEST_F(MusicCacheTest, ABankedPieceIsReadFromTheBankWithOrWithoutASoundfont) {
  open();
  headless::MemoryAssets bank;
  bank.files["sounds/" + music_file().filename().string()] = testsupport::slurp(music_file());
  for (const auto& c : testsupport::with_and_without_soundfont()) {
    headless::MemoryCache empty;
    audio::MusicCache music({empty, &bank, c.soundfont});
    const auto made = music.get(kName, piece());
    music.wait_idle();
    ASSERT_TRUE(made.pcm) << c.what;
    EXPECT_GT(made.pcm->seconds(), 3) << c.what;
    EXPECT_EQ(music.renders(), 0) << c.what;
    EXPECT_EQ(empty.writes(), 0) << c.what;
    // Another piece is not in the bank: rendered where there is a soundfont, else told.
    const auto other = music.get(kName, piece(62));
    music.wait_idle();
    EXPECT_EQ(other.pcm != nullptr, !c.soundfont.path.empty()) << c.what;
    EXPECT_EQ(has_line(other.lines, "not in the sound bank"), c.soundfont.path.empty())
        << c.what << testing::PrintToString(other.lines);
  }
}

TEST(MusicCacheSoundfont, NoSoundfontIdMeansSilenceAndNothingTried) {
  headless::MemoryCache cache;
  audio::MusicCache c({cache, nullptr, {}});
  EXPECT_FALSE(c.get(kName, piece()).pcm);
  EXPECT_EQ(c.renders(), 0);
  EXPECT_EQ(cache.writes(), 0);
}

}  // namespace
