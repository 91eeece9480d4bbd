/*
 * Drives the HUD pieces through the counters and events of ctl and the score store in game, then
 * reads back label text, visibility or recorded images. The pieces differ in when they read their
 * value: a counter display on its event or refresh(), the extra lives on each frame, the stored
 * score on refresh(). That is why the tests change values both with and without an event and run
 * frames in between.
 */
#include "game/play/hud.h"

#include <gtest/gtest.h>

#include "platform/headless/recording_canvas.h"
#include "support/game_fixture.h"

namespace {

using testsupport::GameTest;

class HudTest : public GameTest {
 protected:
  engine::Node root{runtime, "root"};
};

TEST_F(HudTest, CountersFollowTheirEventsOnly) {
  game::CounterDisplay hits(
      root, "acerto", "acerto", [this] { return ctl.acerto; }, &ctl.acerto_changed, "acertos");
  game::CounterDisplay errors(
      root, "erros", "erros", [this] { return ctl.erros; }, &ctl.score_erros, "erros");
  hits.refresh();
  ctl.add_acerto(1);
  ctl.add_acerto(1);
  EXPECT_EQ(hits.label.text, "2");
  ctl.acerto = 0;  // a note's reset raises nothing: the display keeps its number
  EXPECT_EQ(hits.label.text, "2");
  ctl.add_acerto(1);
  // The text is 1, not 3: the display reads the counter again at the event and does not count
  // events itself.
  EXPECT_EQ(hits.label.text, "1");
  ctl.erros = 0;
  ctl.add_erros(-1);
  EXPECT_EQ(errors.label.text, "-1");
}

TEST_F(HudTest, ExtraLivesAreReadEveryFrame) {
  game::ExtraLivesDisplay extra(root, game);
  ctl.ganha_vida(2);  // no event
  frames(1);
  EXPECT_EQ(extra.label.text, "2");
}

TEST_F(HudTest, StoredScoreIsReadOnceForTheCurrentLevel) {
  game.SAVE_SCORE.save_level(7, 1234);
  game.SAVE_SCORE.curLevel = 7;
  game::StoredScoreLabel label(root, game, "label_score", "score");
  label.refresh();
  EXPECT_EQ(label.label.text, "1234");
  game.SAVE_SCORE.save_level(7, 5000);
  frames(5);
  EXPECT_EQ(label.label.text, "1234");
  game.SAVE_SCORE.curLevel = 9;  // never finished: the store holds 0 there
  label.refresh();
  EXPECT_EQ(label.label.text, "0");
}

TEST_F(HudTest, TheLivesDrawingLosesANoteAtEveryErrorAndDrawsNoneBelowOne) {
  game::LivesDrawing lives(root, game);  // 10 by default
  ctl.erros = 5;
  // These calls take ctl.erros from 5 to 0, yet five notes remain: the drawing counts down from
  // its own 10, one per event, and does not show ctl.erros.
  for (int i = 0; i < 5; ++i) ctl.add_erros(-1);
  headless::RecordingCanvas canvas;
  runtime.add_persistent_root(root);
  runtime.draw(canvas);
  ASSERT_EQ(canvas.images("NOTA_VIDA").size(), 5u);
  EXPECT_EQ(canvas.images("NOTA_VIDA")[1]->rect.x, 142);  // side by side, no gap
  for (int i = 0; i < 7; ++i) ctl.add_erros(-1);
  EXPECT_EQ(lives.lifes(), -2);
  canvas.clear();
  runtime.draw(canvas);
  EXPECT_TRUE(canvas.images("NOTA_VIDA").empty());
}

TEST_F(HudTest, TheStartButtonHidesAndRunsTheCountdownInTheLevelsTempo) {
  game::StartPanel panel(root, game, 60);  // one count per second
  bool finished = false;
  panel.anim_contagem.finished.connect(root.lifetime(),
                                       [&](const std::string&) { finished = true; });
  panel.start.press();
  EXPECT_FALSE(panel.start.visible());
  frames(61);
  EXPECT_EQ(panel.numero.text, "2");
  // 61 + 120 = 181 frames, one more than three counts of 60 frames.
  frames(120);
  EXPECT_TRUE(finished);
}

}  // namespace
