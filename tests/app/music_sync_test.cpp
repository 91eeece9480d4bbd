// The accompaniment on the mixer's sample clock against the staff on the frame clock: a melody
// note meets the reading line when the recording is at that note's time, within 10 ms, also when
// the sound card's clock runs a little fast.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "audio/mixer.h"
#include "content/level_table.h"
#include "content/musicxml.h"
#include "game/game.h"
#include "game/levels/level_screen.h"
#include "platform/headless/memory_data_dir.h"
#include "platform/headless/recording_log.h"
#include "platform/posix/posix_assets.h"
#include "support/score_file.h"

namespace {

std::string source_dir() {
  const char* d = std::getenv("PAUTA_SOURCE_DIR");
  return d ? d : ".";
}

// The worst difference, over every melody note of the fixture, between the note's time in the
// recording and where the recording stood when the note met the line. The device renders
// `device_speed` x the frame time after every frame of 1/60 s.
double worst_sync(double device_speed) {
  audio::Mixer mixer;
  // A silent recording long enough for the piece: only the clock matters here.
  headless::RecordingLog log;
  mixer.set_music_source(
      [](const std::string&, const std::vector<engine::MusicNote>&) {
        auto pcm = std::make_shared<audio::Pcm>();
        pcm->samples.assign(2 * 48000 * 60, 0.0f);
        return audio::Mixer::MusicResult{pcm, {}};
      },
      log);
  headless::MemoryDataDir data;
  const posix::PosixAssets files(source_dir() + "/data");
  engine::Runtime runtime(mixer, log);
  game::Game game(runtime, data, files);
  const std::string file = source_dir() + "/tests/game/levels/fixtures/curta.musicxml";
  auto score = std::make_shared<const content::Score>(testsupport::read_score_file(file));
  const content::LevelInfo info = *content::level_info(4);
  runtime.screens().registry().add(content::level_screen(4), [&](engine::Runtime& rt) {
    return std::make_unique<game::LevelScreen>(rt, game, info, score);
  });
  runtime.screens().change_to(content::level_screen(4));
  runtime.screens().apply_pending();
  auto& level = *dynamic_cast<game::LevelScreen*>(runtime.screens().current());
  const content::TempoMap tempo = content::TempoMap::of(*score, info);

  std::vector<float> out;
  double carry = 0;  // device frames owed between frames
  auto frame = [&] {
    runtime.run_frame(1.0 / 60);
    carry += 48000.0 / 60 * device_speed;
    const int n = static_cast<int>(carry);
    carry -= n;
    out.resize(2 * static_cast<std::size_t>(n));
    mixer.render(out.data(), n);
  };
  level.start_nivel.start.press();
  for (int i = 0; i < 60 * 5; ++i) frame();

  const auto notes = content::melody_notes(*score);
  std::size_t next = 0;
  double worst = 0;
  double prev_beat = -1e9, prev_music = -1;
  for (int i = 0; i < 60 * 20 && next < notes.size(); ++i) {
    frame();
    const double beat = (-level.pauta.position().x - game::kLevelLeadIn) / 180.0;
    const double music = level.musica_nivel.output_position();
    // A note met the line between the last frame and this one: where was the recording then?
    while (next < notes.size() && notes[next].beat <= beat && prev_music >= 0) {
      const double k = (notes[next].beat - prev_beat) / (beat - prev_beat);
      const double at = prev_music + k * (music - prev_music);
      worst = std::max(worst, std::abs(at - tempo.seconds_at(notes[next].beat)));
      ++next;
    }
    while (next < notes.size() && notes[next].beat <= beat) ++next;  // before the music began
    prev_beat = beat;
    prev_music = music;
  }
  runtime.screens().discard_current();
  return worst;
}

TEST(MusicSync, NotesMeetTheLineWithTheirTimeInTheRecording) {
  EXPECT_LE(worst_sync(1.0), 0.010);
}

TEST(MusicSync, ASoundCardThatRunsFastIsFollowedByTheStaff) {
  // 0.3 % fast: 3 ms more music every second, 36 ms by the end without the correction.
  EXPECT_LE(worst_sync(1.003), 0.010);
}

}  // namespace
