// Practice on a level: the staff waits at each note for its key, the accompaniment holds and goes
// on with it, held notes score only while held, nothing is lost and nothing stored.

#include "game/levels/practice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/rules.h"
#include "game/levels/area_de_teste.h"
#include "game/levels/hino_screen.h"
#include "game/play/layout.h"
#include "support/drawn_texts.h"
#include "support/level_fixture.h"
#include "support/score_file.h"

namespace {

using testsupport::LevelTest;

// curta.musicxml: an intro bar, then C D E F | G(h) E(h) | C(w) at 50 bpm; 7 melody notes, each
// its own onset.
constexpr int kNotes = 7;
constexpr int kCapFrames = 60 * 90;

class PracticeTest : public LevelTest {
 protected:
  game::LevelScreen& open_practice() {
    auto& l = open(4, "curta.musicxml");
    l.pauta.wait_started.connect(l.lifetime(), [this] { ++waits; });
    l.player_375.desativa_pratica.press();
    l.player_375.desativa_pratica.release();
    return l;
  }
  void key(int pitch, bool down) {
    runtime.push_input(engine::KeyInput{pitch, down, engine::kScriptKeys});
    held[pitch] = down;
  }
  // A pupil who finds each key `late_steps` after the staff has stopped for its note, and holds
  // it `hold_steps` (or, at -1, while a note of its pitch is under the head). Runs to the end of
  // the score.
  void play_late(int late_steps, int hold_steps) {
    std::array<int, game::kPitchCount> since{};
    for (int f = 0; f < kCapFrames && !level().levelComplate.visible(); ++f) {
      std::array<bool, game::kPitchCount> under{};
      level().player_375.perfect_keys(under);
      for (int p = 0; p < game::kPitchCount; ++p) {
        if (!held[p]) continue;
        ++since[p];
        if (!under[p] || (hold_steps >= 0 && since[p] > hold_steps)) key(p, false);
      }
      if (level().pauta.waiting() && level().pauta.steps_waited() >= late_steps) {
        for (int p = 0; p < game::kPitchCount; ++p) {
          if (under[p] && !held[p]) {
            key(p, true);
            since[p] = 0;
          }
        }
      }
      frames(1);
    }
  }
  std::vector<const game::NoteTarget*> notes() {
    std::vector<const game::NoteTarget*> out;
    for (const engine::Node* c : level().pauta.children()) {
      if (const auto* n = dynamic_cast<const game::NoteTarget*>(c)) out.push_back(n);
    }
    return out;
  }
  bool drawn(const std::string& text) {
    const auto t = testsupport::drawn_texts(runtime);
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  int waits = 0;
  std::array<bool, game::kPitchCount> held{};
};

TEST_F(PracticeTest, KeysTwoSecondsLateHitEveryNoteLoseNothingAndStoreNothing) {
  game.Global.save_level(4, 2);
  game.SAVE_SCORE.save_level(4, 10);
  auto& l = open_practice();
  const auto files = data.files;
  start_run();
  play_late(120, -1);
  ASSERT_TRUE(l.levelComplate.visible());
  EXPECT_EQ(waits, kNotes);
  for (const game::NoteTarget* n : notes()) EXPECT_GT(n->hits(), 0) << n->path();
  EXPECT_EQ(l.player_375.notas_perdidas, 0);
  EXPECT_EQ(ctl.vida, 5);
  EXPECT_EQ(ctl.erros, 5);
  EXPECT_EQ(data.files, files);
  EXPECT_EQ(game.Global.savedata.get("level4"), 2);
  EXPECT_EQ(game.SAVE_SCORE.savedata.get("level4"), 10);
  EXPECT_EQ(l.levelComplate.recorde.text, "Na prática não se ganham estrelas.");
  EXPECT_FALSE(l.levelComplate.notas_douradas.notas[0]->visible());
}

TEST_F(PracticeTest, AHeldNoteScoresOnlyWhileHeldAndTheStaffDoesNotStopInsideIt) {
  auto& l = open_practice();
  start_run();
  play_late(120, 12);  // every key let go after 12 steps
  ASSERT_TRUE(l.levelComplate.visible());
  EXPECT_EQ(waits, kNotes);
  const auto all = notes();
  const game::NoteTarget* whole = all.back();  // the last C4, four beats: 288 steps at 50 bpm
  ASSERT_DOUBLE_EQ(whole->length() + game::layout::kNoteGap, 4 * content::kUnitsPerQuarter);
  EXPECT_GE(whole->hits(), 12);
  EXPECT_LE(whole->hits(), 13);
  EXPECT_EQ(l.player_375.notas_perdidas, 0);
}

TEST_F(PracticeTest, TheStaffAndItsMusicHoldAtTheNoteAndGoOnTogether) {
  auto& l = open_practice();
  start_run();
  for (int f = 0; f < kCapFrames && waits == 0; ++f) frames(1);
  ASSERT_EQ(waits, 1);
  const double x = l.pauta.position().x;
  // The first note's onset stands on the reading line; the music has stopped.
  const double onset = l.pauta.stops().at(0) + x;
  EXPECT_NEAR(onset, game::layout::kReadingX, 1e-3);
  EXPECT_FALSE(l.musica_nivel.playing());
  frames(120);
  EXPECT_EQ(l.pauta.position().x, x);
  EXPECT_EQ(l.pauta.steps_waited(), 121);
  EXPECT_FALSE(l.musica_nivel.playing());
  key(game::pitch_by_midi(60).value(), true);  // C4
  frames(2);
  EXPECT_FALSE(l.pauta.waiting());
  ASSERT_TRUE(l.musica_nivel.playing());
  // The music goes on where the staff stands on its time, and keeps that step.
  const auto tempo = content::TempoMap::of(
      testsupport::read_score_file(testsupport::source_dir() +
                                   "/tests/game/levels/fixtures/curta.musicxml"),
      l.info_row);
  for (int f = 0; f < 30; ++f) {
    const double line_beat = (-l.pauta.position().x - game::kLevelLeadIn) / 180.0;
    EXPECT_NEAR(l.musica_nivel.position(), tempo.seconds_at(line_beat), 0.02) << "frame " << f;
    frames(1);
  }
}

TEST_F(PracticeTest, TurnedOffDuringAWaitTheStaffAndItsMusicGoOnAtOnce) {
  auto& l = open_practice();
  start_run();
  for (int f = 0; f < kCapFrames && waits == 0; ++f) frames(1);
  ASSERT_EQ(waits, 1);
  frames(30);
  const double x = l.pauta.position().x;
  ctl.pratica_on = false;
  frames(1);
  EXPECT_FALSE(l.pauta.waiting());
  EXPECT_LT(l.pauta.position().x, x);
  EXPECT_TRUE(l.musica_nivel.playing());
}

TEST_F(PracticeTest, AutoplayNeverWaitsAndScoresThePerfectScore) {
  auto& l = open_practice();
  start_run();
  std::int64_t score_at_end = -1;
  l.player_375.level_fail.connect(l.lifetime(), [&] { score_at_end = ctl.score; });
  autoplay(60 * 24);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(l.player_375.notas_perdidas, 0);
  const content::Score score = testsupport::read_score_file(
      testsupport::source_dir() + "/tests/game/levels/fixtures/curta.musicxml");
  EXPECT_EQ(score_at_end, content::perfect_score(score, l.info_row));
  EXPECT_EQ(game.Global.savedata.get("level4"), 0);
}

TEST_F(PracticeTest, TurnedOnDuringTheRunItWaitsFromTheNextNoteOn) {
  auto& l = open(4, "curta.musicxml");
  l.pauta.wait_started.connect(l.lifetime(), [this] { ++waits; });
  start_run();
  // Nothing held: the first notes pass, missed, until the staff has passed its third stop.
  while (l.pauta.stops().at(2) + l.pauta.position().x >= game::layout::kReadingX) frames(1);
  frames(1);
  const int lives = static_cast<int>(ctl.vida);
  ctl.pratica_on = true;  // as a script's `set CONTROLADOR.pratica_on true`
  play_late(30, -1);
  EXPECT_EQ(waits, kNotes - 3);
  EXPECT_EQ(ctl.vida, lives);
}

TEST_F(PracticeTest, TheSwitchShowsItsStateAndTheBadgeTellsPracticeWhenTheRunStarts) {
  ctl.pratica_on = true;
  auto& l = open(4, "curta.musicxml");
  EXPECT_FALSE(ctl.pratica_on);  // every level starts without it
  EXPECT_TRUE(drawn("Praticar"));
  EXPECT_FALSE(drawn("Sair da prática"));
  l.player_375.desativa_pratica.press();
  l.player_375.desativa_pratica.release();
  EXPECT_TRUE(ctl.pratica_on);
  EXPECT_TRUE(drawn("Sair da prática"));
  EXPECT_FALSE(drawn("Praticar"));
  EXPECT_TRUE(drawn("Treinar"));  // the training switch stands beside it, untouched
  start_run();
  EXPECT_FALSE(drawn("Sair da prática"));
  EXPECT_FALSE(drawn("Treinar"));
  EXPECT_TRUE(drawn("Prática"));
  headless::RecordingCanvas canvas;
  runtime.draw(canvas);
  EXPECT_TRUE(std::any_of(canvas.calls.begin(), canvas.calls.end(), [](const auto& c) {
    return c.kind == headless::RecordingCanvas::Call::Kind::image && c.what == "player/pratica.svg";
  }));
}

TEST_F(PracticeTest, SwitchedOffAgainTheStaffRunsThrough) {
  auto& l = open_practice();
  l.player_375.ativa_pratica.press();
  l.player_375.ativa_pratica.release();
  EXPECT_FALSE(ctl.pratica_on);
  l.player_375.desativa_treino.press();  // every note missed, none of them costing the run
  l.player_375.desativa_treino.release();
  start_run();
  frames(60 * 24);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(l.player_375.notas_perdidas, kNotes);
  EXPECT_FALSE(drawn("Prática"));
}

// Only a level's staff stops for its notes: the hymn and the test area, which share the player,
// show no practice switch, and no practice badge even with practice left on.
TEST_F(PracticeTest, OnlyALevelOffersPractice) {
  game::register_screens(game);
  for (const char* screen : {game::HinoScreen::kId, game::AreaDeTeste::kId}) {
    SCOPED_TRACE(screen);
    ctl.pratica_on = true;
    enter(screen);
    frames(60 * 5);  // past any countdown
    EXPECT_FALSE(drawn("Praticar"));
    EXPECT_FALSE(drawn("Sair da prática"));
    EXPECT_FALSE(drawn("Prática"));
  }
  auto& l = open(4, "curta.musicxml");
  EXPECT_TRUE(drawn("Praticar"));
  EXPECT_TRUE(l.player_375.desativa_pratica.visible());
}

}  // namespace
