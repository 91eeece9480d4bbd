/*
 * Checks how the sounds for a set of keys, plus three short effects, are obtained: from the bank,
 * from the cache, or by rendering with the soundfont. The fixture's load() runs one load over a
 * cache folder in a temporary directory and records the name of each sound it renders, so a test
 * can load, alter the files, the soundfont or the bank, load again and compare what was rendered
 * anew. Banks are built by copying the files an earlier load wrote, which is why those tests start
 * with a load. The last tests measure the length and level of the effects.
 */
#include "audio/key_recordings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/headless/memory_assets.h"
#include "platform/headless/memory_cache.h"
#include "platform/headless/recording_log.h"
#include "platform/posix/posix_cache.h"
#include "sound_analysis.h"
#include "support/system_soundfont.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using audio::KeySound;
using audio::NamedSound;

// One name begins with the other, so a match by bare prefix would confuse their files.
const std::vector<KeySound> kKeys = {{"piano/C4", 60}, {"piano/C4sus", 61}};
// Every sound a load gives for kKeys: the keys, then the short sounds.
const std::vector<std::string> kAllSounds = {"piano/C4", "piano/C4sus", "sfx/erro", "sfx/clique",
                                             "sfx/nota_perdida"};

// Loads through a cache folder in a fresh temporary directory and counts the renders.
class SoundCache : public testing::Test {
 protected:
  // A skip in SetUp also keeps the test body from running, so the bodies can count on a soundfont
  // being there.
  void SetUp() override {
    if (!testsupport::have_soundfont()) GTEST_SKIP() << "no " << posix::kSoundfontPath;
  }
  // Each call opens a new cache object on the same folder, so what a later load finds must come
  // from the disk. `rendered` is cleared first and holds this call's renders only, while `log`
  // keeps growing unless a test clears it. A cache given as `through` replaces the folder.
  std::vector<NamedSound> load(const audio::Soundfont& soundfont = testsupport::system_soundfont(),
                               engine::Cache* through = nullptr,
                               const engine::Assets* bank = nullptr) {
    rendered.clear();
    posix::PosixCache folder(cache().string());
    const audio::SoundStore store{through ? *through : folder, bank, soundfont};
    return audio::load_or_render_sounds(kKeys, store, log,
                                        [this](const std::string& n) { rendered.push_back(n); });
  }
  fs::path cache() const { return dir.path() / "cache"; }
  // Pass the prefix with its closing dot: "piano_C4." leaves out "piano_C4sus." files, which
  // "piano_C4" would also match. The path is empty when no file matches.
  fs::path file_of(std::string_view prefix) const {
    for (const auto& name : testsupport::names_in(cache())) {
      if (name.starts_with(prefix)) return cache() / name;
    }
    return {};
  }
  std::vector<std::string> wav_files() const {
    std::vector<std::string> out;
    for (const auto& name : testsupport::names_in(cache())) {
      if (name.ends_with(".wav")) out.push_back(name);
    }
    return out;
  }

  testsupport::TempDir dir;
  headless::RecordingLog log;
  std::vector<std::string> rendered;
};

// A repeated name would overwrite the earlier entry, so the map's size also tells whether the
// names were distinct. The shared pointers keep the samples alive after the list of sounds is
// gone.
std::map<std::string, std::shared_ptr<const audio::Pcm>> by_name(
    const std::vector<NamedSound>& sounds) {
  std::map<std::string, std::shared_ptr<const audio::Pcm>> out;
  for (const auto& s : sounds) out[s.name] = s.pcm;
  return out;
}

TEST_F(SoundCache, TheSecondLoadReadsWhatTheFirstRendered) {
  const auto first = by_name(load());
  EXPECT_EQ(rendered, kAllSounds);
  ASSERT_EQ(first.size(), kAllSounds.size());
  EXPECT_EQ(wav_files().size(), kAllSounds.size());

  const auto second = by_name(load());
  EXPECT_TRUE(rendered.empty());
  ASSERT_EQ(second.size(), kAllSounds.size());
  for (const auto& [name, pcm] : first) {
    const auto& cached = *second.at(name);
    EXPECT_EQ(cached.sample_rate, 48000) << name;
    // Held 16-bit, as stored: the rendering sounds exactly as its file will.
    EXPECT_TRUE(pcm->samples.empty() && cached.samples.empty()) << name;
    EXPECT_FALSE(cached.samples16.empty()) << name;
    EXPECT_EQ(cached.samples16, pcm->samples16) << name;
  }
  EXPECT_NE(log.lines.back().find("0 rendered"), std::string::npos) << log.lines.back();
}

TEST_F(SoundCache, AStoppedLoadEndsAfterTheSoundAtHandAndTheNextOneMakesTheRest) {
  // The stop below is tied to the second entry of this list, so the order of loading is pinned
  // first.
  EXPECT_EQ(audio::sound_names(kKeys), kAllSounds);
  audio::StopFlag stop;
  posix::PosixCache folder(cache().string());
  const auto first = audio::load_or_render_sounds(
      kKeys, {folder, nullptr, testsupport::system_soundfont()}, log,
      [&](const std::string& name) {
        if (name == kAllSounds[1]) stop.request_stop();  // asked while the second renders
      },
      stop);
  // The stop arrives during the second of five sounds: that one is still finished and returned,
  // and the third is never begun.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(wav_files().size(), 2u) << "only whole sounds are kept";

  // The mixer's source, on a machine whose bank holds the two made so far: they are found there
  // by the soundfont's content hash, the rest rendered, the lines handed over with the sounds.
  headless::MemoryAssets bank;
  for (const auto& name : wav_files())
    bank.files["sounds/" + name] = testsupport::slurp(cache() / name);
  headless::MemoryCache memory;
  // The source is called directly, without a mixer. Of the five sounds two are in the bank and the
  // memory cache starts empty, which leaves three to render.
  const audio::Mixer::SoundsResult rest = audio::sounds_source(
      kKeys, {memory, &bank, testsupport::system_soundfont()})(audio::StopFlag{});
  ASSERT_EQ(rest.sounds.size(), kAllSounds.size());
  ASSERT_EQ(rest.lines.size(), 1u);
  EXPECT_NE(rest.lines[0].find("(3 rendered, 2 from the sound bank, 0 from the cache"),
            std::string::npos)
      << rest.lines[0];
  // Only the three renderings are written; sounds found in the bank are not copied into the cache.
  EXPECT_EQ(memory.writes(), 3);
}

TEST_F(SoundCache, ADamagedCacheFileIsRenderedAgain) {
  // Each damage defeats a different check: half the bytes still begin with a valid header, 44
  // bytes are a plain WAV header with no samples after it, and the garbage keeps the original
  // size.
  const struct {
    const char* name;
    std::function<std::string(const std::string&)> damage;
  } cases[] = {
      {"truncated", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
      {"header_only", [](const std::string& b) { return b.substr(0, 44); }},
      {"garbage", [](const std::string& b) { return std::string(b.size(), 'x'); }},
      {"empty", [](const std::string&) { return std::string(); }},
  };
  load();
  for (const auto& c : cases) {
    const fs::path file = file_of("piano_C4.");
    ASSERT_FALSE(file.empty());
    testsupport::put(file, c.damage(testsupport::slurp(file)));
    const auto sounds = by_name(load());
    // The four undamaged files are still read from the cache, so a single name is expected.
    EXPECT_EQ(rendered, std::vector<std::string>{"piano/C4"}) << c.name;
    // The length shows that a file cut in half was not accepted as a shorter sound.
    EXPECT_GT(sounds.at("piano/C4")->seconds(), 2.5) << c.name;
    // This load proves the repaired file was stored, and leaves the cache whole for the next case.
    load();
    EXPECT_TRUE(rendered.empty()) << c.name << ": the new rendering was not cached";
  }
}

TEST_F(SoundCache, TheSoundfontCountsByItsContentNotItsPath) {
  load();
  // The same font under another path, as on another machine: nothing to render.
  const fs::path other = dir.path() / "other.sf2";
  // A link gives the same bytes a second path without copying the font.
  fs::create_symlink(testsupport::system_soundfont().path, other);
  load({other.string(), testsupport::system_soundfont().id});
  EXPECT_TRUE(rendered.empty());
  // Another content: everything again, and the old files go.
  load({other.string(), "0123456789abcdef"});
  // The path still leads to the real font, so rendering works; the changed id alone makes all five
  // cached files miss.
  EXPECT_EQ(rendered.size(), kAllSounds.size());
  EXPECT_EQ(wav_files().size(), kAllSounds.size()) << "stale files were left behind";
}

TEST_F(SoundCache, ABankServesEverySoundWithoutRenderingOrWritingTheCache) {
  load();
  // The bank holds what the first load wrote, under its folder.
  headless::MemoryAssets bank;
  for (const auto& name : wav_files()) {
    bank.files["sounds/" + name] = testsupport::slurp(cache() / name);
  }
  for (const auto& c : testsupport::with_and_without_soundfont()) {
    // A cache of its own for each row: no writes means that sounds found in the bank were not
    // copied over.
    headless::MemoryCache empty;
    log.lines.clear();
    const auto sounds = load(c.soundfont, &empty, &bank);
    EXPECT_EQ(sounds.size(), kAllSounds.size()) << c.what;
    EXPECT_TRUE(rendered.empty()) << c.what;
    EXPECT_EQ(empty.writes(), 0) << c.what;
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("5 from the sound bank"), std::string::npos)
        << c.what << ": " << log.lines.back();
  }
}

TEST_F(SoundCache, WithoutASoundfontWhatTheBankLacksIsNamedAndTheRestServes) {
  load();
  headless::MemoryAssets bank;
  for (const auto& name : wav_files()) {
    if (!name.starts_with("piano_C4sus."))
      bank.files["sounds/" + name] = testsupport::slurp(cache() / name);
  }
  headless::MemoryCache empty;
  // The id is kept while the path is empty: the id still leads to the bank's files, but there is
  // nothing to render the missing sound with.
  const auto sounds = by_name(load({"", testsupport::system_soundfont().id}, &empty, &bank));
  EXPECT_EQ(sounds.size(), kAllSounds.size() - 1);
  EXPECT_EQ(sounds.count("piano/C4sus"), 0u);
  EXPECT_TRUE(rendered.empty());
  const auto named = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& l) {
    return l.find("missing from the sound bank") != std::string::npos &&
           l.find("piano/C4sus") != std::string::npos;
  });
  EXPECT_EQ(named, 1) << testing::PrintToString(log.lines);
}

// A plain TEST rather than the fixture, so it also runs on machines without the system soundfont.
TEST(SoundLoad, NoSoundfontIdMeansNoSoundsAndNothingTried) {
  headless::RecordingLog log;
  headless::MemoryCache cache;
  int renders = 0;
  const audio::SoundStore store{cache, nullptr, {}};
  const auto sounds =
      audio::load_or_render_sounds(kKeys, store, log, [&](const std::string&) { ++renders; });
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(renders, 0);
  EXPECT_EQ(cache.writes(), 0);
}

TEST_F(SoundCache, AnUnusableCacheFolderMeansRenderingEveryTimeWithOneLine) {
  // A regular file where a folder should be: not even root can write under it.
  testsupport::put(dir.path() / "blocker", "x");
  const fs::path cache = dir.path() / "blocker" / "pauta";
  // Every start opens its own cache object and clears the log, so the limit of one complaint holds
  // per start, although five sounds fail to be stored in each.
  for (int start = 0; start < 2; ++start) {
    log.lines.clear();
    int renders = 0;
    posix::PosixCache folder(cache.string());
    const audio::SoundStore store{folder, nullptr, testsupport::system_soundfont()};
    const auto sounds =
        audio::load_or_render_sounds(kKeys, store, log, [&](const std::string&) { ++renders; });
    EXPECT_EQ(sounds.size(), kAllSounds.size());
    EXPECT_EQ(renders, static_cast<int>(kAllSounds.size()));
    const auto complaints = std::count_if(log.lines.begin(), log.lines.end(), [&](const auto& l) {
      return l.find("cannot") != std::string::npos;
    });
    EXPECT_EQ(complaints, 1) << testing::PrintToString(log.lines);
  }
}

TEST_F(SoundCache, TheErrorSoundIsShortAndClearlyAudible) {
  const auto sounds = by_name(load());
  const auto& erro = *sounds.at(std::string(audio::kErrorSoundName));
  EXPECT_GE(erro.seconds(), 0.4);
  EXPECT_LE(erro.seconds(), 0.6);
  EXPECT_GT(audiotest::peak_dbfs(erro), -9);
  EXPECT_LE(audiotest::peak_dbfs(erro), -3);
}

// The loudest 50 ms of a sound, RMS in dB.
double loudest_db(const audio::Pcm& pcm) {
  // A twentieth of the sample rate is 50 ms: 2400 frames at 48 kHz.
  const auto levels = audiotest::window_levels_db(pcm, pcm.sample_rate / 20);
  // With no windows there is no maximum to dereference, so -300 dB stands for silence.
  return levels.empty() ? -300 : *std::max_element(levels.begin(), levels.end());
}

TEST_F(SoundCache, TheClickAndTheMissCueAreShortAndUnderWhatTheyMustNotCover) {
  const auto sounds = by_name(load());
  const auto& clique = *sounds.at(std::string(audio::kClickSoundName));
  const auto& perdida = *sounds.at(std::string(audio::kMissSoundName));
  const auto& erro = *sounds.at(std::string(audio::kErrorSoundName));
  const auto& key = *sounds.at("piano/C4");
  // Something sounds: a silent rendering cannot be brought to its peak.
  EXPECT_NEAR(audiotest::peak_dbfs(clique), -16, 0.1);
  // The peak is held to a tenth of a dB, so a change in the cue's level has to be matched here.
  EXPECT_NEAR(audiotest::peak_dbfs(perdida), -14, 0.1);
  // A click well inside a beat (a beat is 0.2 s at the fastest level); the cue a short tok.
  EXPECT_LE(clique.seconds(), 0.125);
  EXPECT_LE(perdida.seconds(), 0.26);
  EXPECT_LT(perdida.seconds(), erro.seconds());
  // Softer than the keys they count in for, and than the checker's error sound.
  EXPECT_LT(loudest_db(clique), loudest_db(key) - 8)
      << loudest_db(clique) << " vs " << loudest_db(key);
  // Compared over 50 ms windows instead of by peak, as a brief spike says little about how loud a
  // sound seems. The 6 dB margin is about half the amplitude.
  EXPECT_LT(loudest_db(perdida), loudest_db(erro) - 6)
      << loudest_db(perdida) << " vs " << loudest_db(erro);
}

}  // namespace
