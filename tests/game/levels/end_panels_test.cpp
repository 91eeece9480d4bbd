// The star award, the completion panel, the failure panel and the try-again notice, each on its
// own, with the controller's values set by hand.

#include "game/levels/end_panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw_tree.h"
#include "platform/headless/recording_canvas.h"
#include "support/case_printer.h"
#include "support/game_fixture.h"

namespace {

using testsupport::PrintTo;

using testsupport::GameTest;

class EndPanelsTest : public GameTest {
 protected:
  EndPanelsTest() { game.Global.curLevel = game.SAVE_SCORE.curLevel = 7; }
  engine::Node root{runtime, "root"};
};

struct AwardCase {
  const char* name;
  std::int64_t total, stored_stars, score, stored_score;
  std::int64_t stars_after, score_after;  // in the stores
  int notes_shown;
};

class StarAward : public EndPanelsTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(StarAward, TurnsTotalLivesIntoStarsAndKeepsTheBest) {
  const AwardCase& c = GetParam();
  game::GoldenNotesRow row(root, game);
  game.Global.save_level(7, c.stored_stars);
  game.SAVE_SCORE.save_level(7, c.stored_score);
  ctl.vida_total = c.total;
  ctl.score = c.score;
  row._on_player_375_notas_douradas();
  EXPECT_EQ(game.Global.savedata.get("level7"), c.stars_after);
  EXPECT_EQ(game.SAVE_SCORE.savedata.get("level7"), c.score_after);
  frames(60 * 3);
  int shown = 0;
  for (const auto* n : row.notas) shown += n->visible() ? 1 : 0;
  EXPECT_EQ(shown, c.notes_shown);
  EXPECT_EQ(ctl.score, c.notes_shown > 0 ? 0 : c.score);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StarAward,
    ::testing::Values(AwardCase{"five_lives_beat_two_stars", 5, 2, 900, 100, 3, 900, 3},
                      AwardCase{"two_lives_keep_three_stored", 2, 3, 400, 100, 3, 400, 1},
                      AwardCase{"four_lives_two_stars", 4, 0, 50, 0, 2, 50, 2},
                      AwardCase{"lower_score_keeps_the_best", 6, 3, 100, 700, 3, 700, 3},
                      AwardCase{"no_lives_nothing", 0, 1, 300, 200, 1, 200, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndPanelsTest, TrainingAwardsNothingAndLeavesTheScore) {
  game::GoldenNotesRow row(root, game);
  row.treino = true;
  ctl.vida_total = 5;
  ctl.score = 321;
  row._on_player_375_notas_douradas();
  EXPECT_EQ(game.Global.savedata.get("level7"), 0);
  EXPECT_EQ(ctl.score, 321);
}

TEST_F(EndPanelsTest, GoldenNotesComeOneAfterAnother) {
  game::GoldenNotesRow row(root, game);
  row.play(3);
  frames(5);
  EXPECT_TRUE(row.notas[0]->visible());
  EXPECT_FALSE(row.notas[1]->visible());
  frames(40);
  EXPECT_TRUE(row.notas[1]->visible());
  EXPECT_FALSE(row.notas[2]->visible());
}

TEST_F(EndPanelsTest, CompletionSavesTheExtraLivesAndNextStopsAtTheLastLevel) {
  game::CompletionPanel panel(root, game);
  int interstitials = 0;
  panel.interstitial.connect(root.lifetime(), [&] { ++interstitials; });
  ctl.vida_extra = 3;
  ctl.vida_total = 3;
  panel._on_player_375_level_complete();
  EXPECT_TRUE(panel.visible());
  EXPECT_EQ(game.VIDAEXTRA.savedata.get("vida_extra"), 3);
  ctl.vida_extra = 17;  // above the store's limit: not written
  panel._on_player_375_level_complete();
  EXPECT_EQ(game.VIDAEXTRA.savedata.get("vida_extra"), 3);

  ctl.score = 50;
  panel._on_next_pressed();
  EXPECT_EQ(ctl.score, 0);
  EXPECT_EQ(game.transition.next_path, "cenas/nivel8/nivel_8");
  game.Global.curLevel = 48;
  game.transition.next_path.clear();
  panel._on_next_pressed();
  panel._on_next_pressed();
  EXPECT_EQ(game.transition.next_path, "");  // the panel stays
  EXPECT_EQ(interstitials, 3);
}

TEST_F(EndPanelsTest, AFailedRunShowsNoSuccessPanelButSavesTheExtraLives) {
  struct Case {
    const char* name;
    bool lives_ran_out;  // tente_novamente during the run
    std::int64_t total_at_end;
    bool success_drawn;
  };
  for (const Case& c : {Case{"lives left", false, 3, true}, Case{"none left", false, 0, false},
                        Case{"ran out, then the end", true, 2, false}}) {
    game::CompletionPanel panel(root, game);
    if (c.lives_ran_out) ctl.tente_novamente.raise();
    ctl.vida_extra = 2;
    ctl.vida_total = c.total_at_end;
    game.VIDAEXTRA.save_vidaextra(0);
    panel._on_player_375_level_complete();
    EXPECT_EQ(game.VIDAEXTRA.savedata.get("vida_extra"), 2) << c.name;
    headless::RecordingCanvas canvas;
    engine::draw_trees({&panel}, canvas);
    EXPECT_EQ(canvas.drew_text("Muito bem!"), c.success_drawn) << c.name;
    EXPECT_EQ(canvas.drew_text("Próximo nível"), c.success_drawn) << c.name;
  }
}

TEST_F(EndPanelsTest, LevelsHandsOverThePageOfTheLevel) {
  struct Case {
    std::int64_t level, page;
  };
  for (const Case& c :
       {Case{16, 2}, Case{17, 3}, Case{41, 6}, Case{33, 5}, Case{32, 4}, Case{1, 1}}) {
    game::CompletionPanel panel(root, game);
    game.Global.curLevel = c.level;
    ctl.level = false;
    ctl.level_iniciante = true;
    panel._on_levels_pressed();
    EXPECT_EQ(ctl.next_level, c.page) << c.level;
    EXPECT_TRUE(ctl.level);
    EXPECT_FALSE(ctl.level_iniciante);
    EXPECT_EQ(game.transition.next_path, "cenas/main_screen");
  }
}

TEST_F(EndPanelsTest, HomeLeavesTheViewFlagsAsTheyAre) {
  game::FailurePanel panel(root, game);
  ctl.level = true;
  ctl.next_level = 4;
  ctl.level_iniciante = true;
  panel._on_home_pressed();
  EXPECT_TRUE(ctl.level);
  EXPECT_EQ(ctl.next_level, 4);
  EXPECT_FALSE(ctl.level_iniciante);
  EXPECT_EQ(game.transition.next_path, "cenas/main_screen");
}

TEST_F(EndPanelsTest, FailurePanelAtTheEndActsOnlyWithNoLivesLeft) {
  game::FailurePanel panel(root, game);
  ctl.vida_total = 1;
  ctl.score = 40;
  panel._on_player_375_level_fail();
  frames(1);
  EXPECT_FALSE(panel.visible());
  EXPECT_EQ(ctl.score, 40);
  ctl.vida_total = 0;
  panel._on_player_375_level_fail();
  frames(1);
  EXPECT_TRUE(panel.visible());
  EXPECT_EQ(ctl.score, 0);
}

TEST_F(EndPanelsTest, EachFailureEventSchedulesAReturnAndTheFirstOneLeaves) {
  game::TryAgainNotice notice(root, game);
  game::FailurePanel panel(root, game);
  game.Global.curLevel = 20;
  ctl.level_iniciante = true;
  ctl.vida_extra = 2;
  ctl.tente_novamente.raise();
  frames(60);
  ctl.tente_novamente.raise();  // a further miss before the staff stopped
  EXPECT_EQ(game.VIDAEXTRA.savedata.get("vida_extra"), 2);
  frames(119);
  EXPECT_EQ(game.transition.next_path, "");
  frames(1);
  EXPECT_EQ(game.transition.next_path, "cenas/main_screen");
  EXPECT_EQ(ctl.erros, 10);
  // Back on the level view, on the page of the level that failed.
  EXPECT_TRUE(ctl.level);
  EXPECT_FALSE(ctl.level_iniciante);
  EXPECT_EQ(ctl.next_level, 3);
}

TEST_F(EndPanelsTest, TheNoticeAtTheEndActsOnlyWhenTheErrorsRanOut) {
  game::TryAgainNotice notice(root, game);
  ctl.erros = 1;
  ctl.score = 70;
  notice._on_fim_jogo_body_entered();
  frames(200);
  EXPECT_EQ(game.transition.next_path, "");
  ctl.erros = 0;
  notice._on_fim_jogo_body_entered();
  EXPECT_EQ(ctl.score, 0);
  frames(180);
  EXPECT_EQ(game.transition.next_path, "cenas/main_screen");
}

TEST(Stars, ForTotalLives) {
  const std::pair<std::int64_t, std::int64_t> cases[] = {{-3, 0}, {0, 0}, {1, 1}, {3, 1},
                                                         {4, 2},  {5, 3}, {10, 3}};
  for (const auto& [lives, stars] : cases) EXPECT_EQ(game::stars_for(lives), stars) << lives;
}

}  // namespace
