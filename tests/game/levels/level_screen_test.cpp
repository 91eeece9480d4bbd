// A level from entry to the end of its run: entry steps, the start and countdown, the staff's
// motion and music, the star award and the panels.

#include "game/levels/level_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/look.h"
#include "platform/headless/recording_canvas.h"
#include "support/level_fixture.h"
#include "support/score_file.h"

namespace {

using testsupport::LevelTest;

// curta.musicxml: an intro bar, then C D E F | G(h) E(h) | C(w) at 50 bpm; 7 melody notes.
constexpr int kRunFrames = 60 * 24;

TEST_F(LevelTest, EntrySetsTheRunAndTheHudShowsIt) {
  game.VIDAEXTRA.save_vidaextra(2);
  ctl.score = 99;
  ctl.treino_on = true;
  auto& l = open(4, "curta.musicxml");
  EXPECT_EQ(ctl.vida, 5);
  EXPECT_EQ(ctl.erros, 5);
  EXPECT_EQ(ctl.vida_extra, 2);
  EXPECT_EQ(ctl.vida_total, 7);
  EXPECT_EQ(ctl.score, 0);
  EXPECT_FALSE(ctl.treino_on);
  EXPECT_EQ(game.Global.curLevel, 4);
  EXPECT_EQ(game.SAVE_SCORE.curLevel, 4);
  EXPECT_EQ(l.erros.label.text, "5");
  EXPECT_EQ(l.score_vida_extra.label.text, "2");
  EXPECT_EQ(l.vida.lifes(), 5);
  // Level 4 shows the white keys only.
  EXPECT_TRUE(l.player_375.Main.teclas_brancas.visible());
  EXPECT_FALSE(l.player_375.Main.teclas_sustenido.visible());
  EXPECT_FALSE(l.player_375.Main.teclas_bemol.visible());
}

TEST_F(LevelTest, TheStaffWaitsForTheCountdownThenMovesAtThreeTimesBpm) {
  auto& l = open(2, "curta.musicxml");  // level 2: bpm 53
  frames(300);
  EXPECT_EQ(l.pauta.position().x, 0);
  EXPECT_TRUE(l.info.visible());
  start_run();
  EXPECT_FALSE(l.info.visible());
  EXPECT_EQ(l.pauta.bpm, 53);
  const double x = l.pauta.position().x;
  frames(60);
  EXPECT_NEAR(l.pauta.position().x, x - 159, 1e-6);
}

TEST_F(LevelTest, OnA144HzDisplayTheStaffIsDrawnMovingEveryFrameThoughItMovesInSteps) {
  auto& l = open(3, "curta.musicxml");  // level 3: bpm 63, its information panel rides along
  start_run();
  const auto* titulo = dynamic_cast<const engine::Label*>(l.info.find("titulo"));
  ASSERT_NE(titulo, nullptr);
  // Where the panel's title is drawn in each of 12 frames of 1/144 s.
  std::vector<double> drawn;
  for (int i = 0; i < 12; ++i) {
    headless::RecordingCanvas canvas;
    runtime.run_frame(1.0 / 144, &canvas);
    for (const auto& c : canvas.calls) {
      if (c.kind == headless::RecordingCanvas::Call::Kind::text && c.what == titulo->text) {
        drawn.push_back(c.rect.x);
      }
    }
  }
  ASSERT_EQ(drawn.size(), 12u);
  for (std::size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i - 1] - drawn[i], 189.0 / 144, 1e-6) << "frame " << i;
  }
}

// The golden glows drawn over noteheads in one frame.
int glows_drawn(engine::Runtime& runtime) {
  headless::RecordingCanvas canvas;
  runtime.draw(canvas);
  int n = 0;
  for (const auto& c : canvas.calls) {
    n += c.kind == headless::RecordingCanvas::Call::Kind::rect &&
         c.color.r == game::look::kHitGlow.r && c.color.g == game::look::kHitGlow.g &&
         c.color.a == game::look::kHitGlow.a;
  }
  return n;
}

TEST_F(LevelTest, AHitLightsTheNoteItselfAndAMissDoesNot) {
  open(4, "curta.musicxml");
  start_run();
  int held_frames = 0, lit_frames = 0;
  for (int i = 0; i < 600 && ctl.score < 30; ++i) {
    autoplay(1);
    held_frames += ctl.score > 0;
    lit_frames += glows_drawn(runtime) > 0;
  }
  ASSERT_GT(ctl.score, 0);
  EXPECT_GT(lit_frames, 0);
  EXPECT_GE(lit_frames, held_frames - 1);  // every scoring frame shows its note lit
  // Nothing held: the next notes pass unlit.
  frames(120);
  EXPECT_EQ(glows_drawn(runtime), 0);
}

TEST_F(LevelTest, LevelThreeKeepsItsInformationPanelOnTheStaff) {
  auto& l = open(3, "curta.musicxml");
  start_run();
  EXPECT_TRUE(l.info.visible());
}

TEST_F(LevelTest, APerfectRunStoresThreeStarsAndTheScoreAndShowsTheGoldenNotes) {
  game.SAVE_SCORE.save_level(4, 10);
  game.Global.save_level(4, 2);
  auto& l = open(4, "curta.musicxml");
  start_run();
  std::int64_t score_at_end = -1;
  l.player_375.level_fail.connect(l.lifetime(), [&] { score_at_end = ctl.score; });
  autoplay(kRunFrames);
  ASSERT_GT(score_at_end, 0);
  EXPECT_EQ(game.Global.savedata.get("level4"), 3);
  EXPECT_EQ(game.SAVE_SCORE.savedata.get("level4"), score_at_end);
  EXPECT_EQ(ctl.score, 0);  // the award brings the display back to 0
  EXPECT_EQ(ctl.erros, 5);
  EXPECT_TRUE(l.levelComplate.visible());
  EXPECT_FALSE(l.painel_falha.visible());
  for (const auto* n : l.levelComplate.notas_douradas.notas) EXPECT_TRUE(n->visible());
}

TEST_F(LevelTest, InTrainingNothingIsAwardedButTheRunEnds) {
  auto& l = open(4, "curta.musicxml");
  l.player_375.desativa_treino.press();
  start_run();
  frames(kRunFrames);  // every note missed, without loss
  EXPECT_EQ(ctl.vida, 5);
  EXPECT_EQ(game.Global.savedata.get("level4"), 0);
  EXPECT_TRUE(l.levelComplate.visible());
  EXPECT_FALSE(l.levelComplate.notas_douradas.notas[0]->visible());
}

TEST_F(LevelTest, MissingEveryNoteFailsTheRunStopsTheStaffAndGoesBackLater) {
  auto& l = open(1, "curta.musicxml");  // level 1: 5 lives and the tutorial first
  l.tutorial->close_texto.press();
  start_run();
  int failures = 0;
  ctl.tente_novamente.connect(l.lifetime(), [&] { ++failures; });
  // Seven notes, five lives: the sixth miss raises the failure.
  for (int i = 0; i < kRunFrames && failures == 0; ++i) frames(1);
  ASSERT_EQ(failures, 1);
  EXPECT_TRUE(l.painel_falha.visible());
  EXPECT_TRUE(l.tente_novamente.visible());
  // The wait counts from the step that raised the failure, in the frame that just ran.
  frames(58);
  EXPECT_GT(l.pauta.vel, 0);
  frames(1);
  EXPECT_EQ(l.pauta.vel, 0);
  EXPECT_FALSE(l.musica_nivel.playing());
  log.lines.clear();
  frames(3 * 60);  // 3.0 s after the failure: back to the main screen
  EXPECT_EQ(ctl.erros, 10);
  EXPECT_EQ(game.transition.next_path, "cenas/main_screen");
  frames(60);
  // Until the menus exist the change leaves the screen as it is, with one console line.
  EXPECT_EQ(runtime.screens().current()->identifier(), "cenas/nivel1/nivel_1");
  EXPECT_EQ(
      std::count_if(log.lines.begin(), log.lines.end(),
                    [](const std::string& s) { return s.find("cenas/main_screen") != s.npos; }),
      1);
}

TEST_F(LevelTest, TheAccompanimentStartsAtItsMarkerInTimeWithTheStaff) {
  auto& l = open(4, "curta.musicxml");
  start_run();
  const std::string music = "musica/nivel_4";
  ASSERT_TRUE(audio.music.contains(music));
  EXPECT_FALSE(l.musica_nivel.playing());
  // The start beat reaches the line one beat (1.2 s) after the countdown.
  frames(71);
  EXPECT_FALSE(l.musica_nivel.playing());
  frames(3);
  ASSERT_TRUE(l.musica_nivel.playing());
  // Each melody note meets the line when the recording is at that note's time.
  const auto tempo = content::TempoMap::of(
      testsupport::read_score_file(testsupport::source_dir() +
                                   "/tests/game/levels/fixtures/curta.musicxml"),
      l.info_row);
  double worst = 0;
  for (int f = 0; f < 60 * 12; ++f) {
    const double line_beat = (-l.pauta.position().x - game::kLevelLeadIn) / 180.0;
    worst = std::max(worst, std::abs(l.musica_nivel.position() - tempo.seconds_at(line_beat)));
    frames(1);
  }
  EXPECT_LT(worst, 0.010);
}

TEST_F(LevelTest, TheFermataSlowsTheStaffWhileTheHeadIsInside) {
  auto& l = open(16, "fermata.musicxml");
  ASSERT_NE(l.fermata, nullptr);
  start_run();
  EXPECT_EQ(l.pauta.bpm, 47);
  bool saw_inside = false;
  for (int i = 0; i < 60 * 30 && l.pauta.bpm != 47.5; ++i) {
    frames(1);
    saw_inside = saw_inside || l.pauta.bpm == 20;
  }
  EXPECT_TRUE(saw_inside);
  EXPECT_EQ(l.pauta.bpm, 47.5);
}

TEST_F(LevelTest, ThePauseComesOneSecondAfterTheButtonAndHoldsEverything) {
  auto& l = open(4, "curta.musicxml");
  start_run();
  frames(120);
  l.pause.botao.press();
  frames(59);
  EXPECT_FALSE(runtime.paused());
  frames(1);
  ASSERT_TRUE(runtime.paused());
  const double x = l.pauta.position().x;
  const double music = l.musica_nivel.position();
  frames(120);
  EXPECT_EQ(l.pauta.position().x, x);
  EXPECT_EQ(l.musica_nivel.position(), music);
  EXPECT_TRUE(l.painel_pausa.visible());
  l.painel_pausa.continuar.press();
  frames(1);
  EXPECT_FALSE(runtime.paused());
  EXPECT_LT(l.pauta.position().x, x);
}

TEST_F(LevelTest, ClosingThePausePanelWithinItsSecondCancelsThePause) {
  auto& l = open(4, "curta.musicxml");
  l.pause.botao.press();
  frames(30);
  l.painel_pausa.continuar.press();
  frames(60);
  EXPECT_FALSE(runtime.paused());
}

TEST_F(LevelTest, LevelOneOpensOnItsTutorialAndShowsTheStartAfterIt) {
  auto& l = open(1, "curta.musicxml");
  ASSERT_NE(l.tutorial, nullptr);
  EXPECT_FALSE(l.start_nivel.visible());
  frames(60);
  EXPECT_FALSE(l.tutorial->regra.teste2.stopped());
  frames(60 * 60);
  EXPECT_TRUE(l.start_nivel.visible());
  EXPECT_TRUE(l.info.visible());
  EXPECT_FALSE(l.tutorial->close_texto.visible());
}

}  // namespace
