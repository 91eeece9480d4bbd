// The browser's shipped sounds: a folder of Ogg Vorbis and WAVE files read back by name, a file
// that does not decode left out and named, no folder at all a silent game with one line.

#include "platform/web/bundled_sounds.h"

#include <gtest/gtest.h>

#include <fstream>

#include "audio/ogg_vorbis.h"
#include "audio/wav_file.h"
#include "platform/headless/recording_log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

audio::Pcm tone(int frames) {
  audio::Pcm p;
  p.channels = 2;
  for (int i = 0; i < frames; ++i) {
    const float v = (i % 100 < 50) ? 0.25f : -0.25f;
    p.samples.push_back(v);
    p.samples.push_back(-v);
  }
  return p;
}

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BundledSounds, OggAndWaveFilesAreReadByNameAndABrokenOneIsLeftOutAndNamed) {
  testsupport::TempDir dir;
  write(dir.path() / "piano/C4.ogg", *audio::encode_vorbis(tone(4800)));
  write(dir.path() / "sfx/erro.wav", audio::encode_wav(tone(2400)));
  write(dir.path() / "piano/D4.ogg", "not a sound");
  write(dir.path() / "notes.txt", "ignored");
  headless::RecordingLog log;
  const auto sounds = web::read_bundled_sounds(dir.path(), log);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].name, "piano/C4");
  EXPECT_EQ(sounds[0].pcm->frames(), 4800);
  EXPECT_EQ(sounds[0].pcm->channels, 2);
  EXPECT_EQ(sounds[1].name, "sfx/erro");
  EXPECT_EQ(sounds[1].pcm->frames(), 2400);
  // Decoded, not just sized: the square wave's first half-period is positive on the left.
  EXPECT_GT(sounds[1].pcm->sample(0), 0.2f);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("piano/D4.ogg"), std::string::npos) << log.lines[0];
}

TEST(BundledSounds, NoFolderMeansNoSoundsAndOneLine) {
  testsupport::TempDir dir;
  headless::RecordingLog log;
  EXPECT_TRUE(web::read_bundled_sounds(dir.path() / "missing", log).empty());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("silent"), std::string::npos);
}

}  // namespace
