// The sounds that help a run along, heard through the audio twin's journal: the count-in's clicks
// at the level's tempo up to the first note, and the cue of a missed note.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/levels/count_in.h"
#include "game/levels/level_screen.h"
#include "game/play/verificador.h"
#include "support/level_fixture.h"

namespace {

using testsupport::LevelTest;

TEST(CountInBeats, WholeBeatsUpToTheFirstNoteThenTheNote) {
  struct Case {
    double start, first;
    std::vector<double> beats;
  };
  for (const Case& c : {
           Case{-4, 4, {-4, -3, -2, -1, 0, 1, 2, 3, 4}},
           Case{-4, 2.5, {-4, -3, -2, -1, 0, 1, 2, 2.5}},  // an upbeat: the last click on it
           Case{-4, -1, {-4, -3, -2, -1}},                 // no notes: the countdown alone
       }) {
    EXPECT_EQ(game::count_in_beats(c.start, c.first), c.beats) << c.first;
  }
}

// Game time of every start of a sound from here on, frame by frame.
class Heard {
 public:
  explicit Heard(const headless::RecordingAudio& audio)
      : audio_(audio), seen_(audio.journal.size()) {}
  void after_frame(double time) {
    for (; seen_ < audio_.journal.size(); ++seen_) {
      times_[audio_.journal[seen_]].push_back(time);
    }
  }
  std::vector<double> starts_of(const std::string& sound) { return times_["play " + sound]; }

 private:
  const headless::RecordingAudio& audio_;
  std::size_t seen_;
  std::map<std::string, std::vector<double>> times_;
};

struct Tempo {
  int level;
  double bpm;
  int hz;
};
void PrintTo(const Tempo& t, std::ostream* os) {
  *os << "level " << t.level << " at " << t.bpm << " bpm, " << t.hz << " Hz";
}

class CountIn : public LevelTest, public ::testing::WithParamInterface<Tempo> {};

TEST_P(CountIn, ClicksOnTheBeatsAtTheLevelsTempoAndLastWhereTheFirstNoteReachesTheLine) {
  const Tempo& t = GetParam();
  auto& l = open(t.level, "curta.musicxml");  // the first note, C4, on beat 4
  ASSERT_EQ(l.info_row.bpm, t.bpm);
  const double beat = 60.0 / t.bpm, dt = 1.0 / t.hz;
  const double step = 1.0 / 60;  // the clicks come in fixed steps
  Heard heard(audio);
  const double pressed = runtime.time();
  l.start_nivel.start.press();
  l.start_nivel.start.release();
  heard.after_frame(runtime.time());
  // When the first note reaches the head.
  double first_note = -1;
  for (int f = 0; f < static_cast<int>(12 * beat / dt); ++f) {
    runtime.run_frame(dt);
    heard.after_frame(runtime.time());
    if (first_note < 0 &&
        game.registry.registry_any(l.player_375, game::pitch_by_key_name("C4").value())) {
      first_note = runtime.time();
    }
  }
  const std::vector<double> clicks = heard.starts_of(game::kClickSound);
  // Three beats of countdown, one of lead-in, four of the intro bar, and the first note.
  ASSERT_EQ(clicks.size(), 9u) << testing::PrintToString(clicks);
  for (std::size_t k = 0; k < clicks.size(); ++k) {
    EXPECT_NEAR(clicks[k] - pressed, static_cast<double>(k) * beat, step + dt + 1e-9)
        << "click " << k;
  }
  // The rules put the first note on the line 3 + 1 + 4 beats after the start button.
  EXPECT_NEAR(clicks.back() - pressed, 8 * beat, step + dt + 1e-9);
  ASSERT_GT(first_note, 0);
  EXPECT_NEAR(clicks.back(), first_note, 2 * step + dt + 1e-9);
  EXPECT_EQ(audio.voices_of(game::kClickSound).at(0)->bus, engine::kKeyboardBus);
}

INSTANTIATE_TEST_SUITE_P(Tempi, CountIn,
                         ::testing::Values(Tempo{2, 53, 60}, Tempo{2, 53, 144}, Tempo{20, 156, 60},
                                           Tempo{20, 156, 30}),
                         [](const ::testing::TestParamInfo<Tempo>& i) {
                           return "Level" + std::to_string(i.param.level) + "At" +
                                  std::to_string(i.param.hz) + "Hz";
                         });

TEST_F(LevelTest, ThePauseHoldsTheCountIn) {
  audio.set_length(game::kClickSound, 0.12);  // over before the pause: nothing to resume
  auto& l = open(4, "curta.musicxml");        // 50 bpm: a beat is 1.2 s
  Heard heard(audio);
  l.start_nivel.start.press();
  frames(90);  // the second click came at 1.2 s
  runtime.set_paused(true);
  frames(120);
  heard.after_frame(runtime.time());
  EXPECT_EQ(heard.starts_of(game::kClickSound).size(), 2u);
  runtime.set_paused(false);
  frames(53);  // 0.9 s more of game time reach the third click at 2.4 s
  heard.after_frame(runtime.time());
  EXPECT_EQ(heard.starts_of(game::kClickSound).size(), 2u);
  frames(2);
  heard.after_frame(runtime.time());
  EXPECT_EQ(heard.starts_of(game::kClickSound).size(), 3u);
}

TEST_F(LevelTest, AMissIsHeardInItsStepOnTheErrorSoundsBus) {
  open(4, "curta.musicxml");
  start_run();
  Heard heard(audio);
  double missed_at = -1;
  while (runtime.time() < 20 && missed_at < 0) {
    const std::int64_t errors = ctl.erros;
    frames(1);
    heard.after_frame(runtime.time());
    if (ctl.erros < errors) missed_at = runtime.time();
  }
  ASSERT_GT(missed_at, 0);
  EXPECT_EQ(heard.starts_of(game::kMissSound), std::vector<double>{missed_at});
  // The checker's error sound stands beside it, on the same bus and not below its volume (the cue
  // is rendered softer).
  const auto* cue = audio.voices_of(game::kMissSound).at(0);
  const auto* erro = audio.voices_of(game::kErrorSound).at(0);
  EXPECT_EQ(cue->bus, erro->bus);
  EXPECT_LE(cue->volume_db, erro->volume_db);
}

}  // namespace
