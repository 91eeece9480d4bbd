// The main screen: its two views and their rest points, the mode buttons, the links, the music
// switch, quitting, and the small navigation components.

#include "game/menus/main_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_system.h"
#include "support/level_fixture.h"

namespace {

using testsupport::LevelTest;

class MainScreenTest : public LevelTest {
 protected:
  MainScreenTest() {
    runtime.set_system(system);
    game::register_screens(game);
  }
  using LevelTest::open;
  game::MainScreen& open() {
    enter(game::kMainScreen);
    return screen();
  }
  game::MainScreen& screen() {
    return *dynamic_cast<game::MainScreen*>(runtime.screens().current());
  }
  bool shown(const engine::Node& n) { return n.visible_in_tree(); }
  headless::RecordingSystem system;
};

// The small buttons along the bottom are drawn as one row: one top, one height, even gaps.
TEST_F(MainScreenTest, TheBottomRowIsAligned) {
  auto& m = open();
  headless::RecordingCanvas canvas;
  runtime.run_frame(1.0 / 60, &canvas);
  std::vector<engine::Rect> row;
  for (const engine::Node* b :
       {static_cast<const engine::Node*>(&m.Button_LGPD),
        static_cast<const engine::Node*>(&m.area_de_teste),
        static_cast<const engine::Node*>(&m.hino), static_cast<const engine::Node*>(&m.idioma),
        static_cast<const engine::Node*>(&m.quit)}) {
    for (const auto& c : canvas.calls) {
      if (c.node == b && c.kind == headless::RecordingCanvas::Call::Kind::image)
        row.push_back(c.rect);
    }
  }
  ASSERT_EQ(row.size(), 5u);
  for (const engine::Rect& r : row) {
    EXPECT_EQ(r.y, row[0].y);
    EXPECT_EQ(r.h, row[0].h);
  }
  EXPECT_EQ(row[1].x - row[0].right(), row[2].x - row[1].right());
  EXPECT_EQ(row[4].x - row[3].right(), row[1].x - row[0].right());
  EXPECT_EQ(row[4].right(), 1280 - row[0].x);  // as far from the right edge as the row's start
}

// Fechar hides the pages; the view then says they are closed and how to open them, instead of
// standing blank, until Páginas brings them back.
TEST_F(MainScreenTest, ClosingThePagesNeverLeavesABlankView) {
  ctl.level = true;
  auto& m = open();
  frames(60);
  auto has = [](const std::vector<std::string>& v, const char* t) {
    return std::find(v.begin(), v.end(), t) != v.end();
  };
  EXPECT_TRUE(has(frame_texts(), "Iniciante"));
  EXPECT_FALSE(has(frame_texts(), "Páginas fechadas"));
  m.exit.press();
  m.exit.release();
  const auto closed = frame_texts();
  EXPECT_FALSE(has(closed, "Iniciante"));
  EXPECT_TRUE(has(closed, "Páginas fechadas"));
  EXPECT_TRUE(has(closed, "Toque em Páginas para ver os níveis de novo."));
  m.logo_button.press();
  m.logo_button.release();
  EXPECT_TRUE(has(frame_texts(), "Iniciante"));
  EXPECT_FALSE(has(frame_texts(), "Páginas fechadas"));
}

TEST_F(MainScreenTest, WithBothFlagsOnlyTheLevelViewComesIn) {
  ctl.level = true;
  ctl.level_iniciante = true;
  auto& m = open();
  frames(10);
  EXPECT_TRUE(m.tocar_partitura.is_playing());
  EXPECT_FALSE(m.aprender_notas.is_playing());
  EXPECT_TRUE(ctl.level);
  EXPECT_FALSE(ctl.level_iniciante);
  EXPECT_FALSE(shown(m.levels));
  EXPECT_FALSE(system.auto_accept);
}

TEST_F(MainScreenTest, WithTheLessonFlagTheLessonViewComesIn) {
  ctl.level_iniciante = true;
  auto& m = open();
  frames(10);
  EXPECT_TRUE(m.aprender_notas.is_playing());
  EXPECT_FALSE(ctl.level);
  EXPECT_TRUE(ctl.level_iniciante);  // entry does not clear the flag it obeyed
}

TEST_F(MainScreenTest, WithoutFlagsThePrivacyNoticeIsUpAndClosingItShowsTheModeButtons) {
  auto& m = open();
  frames(5);
  EXPECT_FALSE(m.tocar_partitura.is_playing());
  EXPECT_TRUE(shown(m.LGPD));
  EXPECT_FALSE(shown(m.levels));
  m.LGPD.find("fechar_lgpd");
  auto* close = dynamic_cast<engine::TouchButton*>(m.LGPD.find_all("fechar_lgpd").front());
  close->press();
  EXPECT_FALSE(shown(m.LGPD));
  EXPECT_TRUE(shown(m.levels));
  EXPECT_TRUE(shown(m.aprender_notas2));
}

TEST_F(MainScreenTest, ThePrivacyNoticeShowsAtEveryEntryUntilEntendiAndThenNoMore) {
  auto drawn = [this] {
    headless::RecordingCanvas canvas;
    runtime.draw(canvas);
    return std::pair{canvas.drew_text("Sua privacidade"), canvas.drew_text("Tocar partituras")};
  };
  open();
  EXPECT_EQ(drawn(), std::pair(true, false));
  enter(game::kMainScreen);  // back from somewhere, the notice still not read
  EXPECT_EQ(drawn(), std::pair(true, false));
  dynamic_cast<engine::TouchButton*>(screen().LGPD.find_all("fechar_lgpd").front())->press();
  EXPECT_EQ(drawn(), std::pair(false, true));
  enter(game::kMainScreen);
  EXPECT_EQ(drawn(), std::pair(false, true));  // the menu, with no notice in front
}

TEST_F(MainScreenTest, AfterAFailedRunTheLevelViewComesBackOnTheLevelsPage) {
  open();
  dynamic_cast<engine::TouchButton*>(screen().LGPD.find_all("fechar_lgpd").front())->press();
  LevelTest::open(20, "curta.musicxml");  // page 3; every note missed: the lives run out
  start_run();
  for (int i = 0; i < 60 * 40 && runtime.screens().current()->identifier() != game::kMainScreen;
       ++i) {
    frames(1);
  }
  ASSERT_EQ(runtime.screens().current()->identifier(), game::kMainScreen);
  frames(60);
  headless::RecordingCanvas canvas;
  runtime.draw(canvas);
  EXPECT_FALSE(canvas.drew_text("Sua privacidade"));
  EXPECT_TRUE(canvas.drew_text("Intermediário"));  // page 3's title, in the level view
  EXPECT_EQ(screen().container_level.next_level, 3);
}

TEST_F(MainScreenTest, AViewRestsAtItsPointAndItsHomeButtonTakesItAway) {
  auto& m = open();
  m.levels.press();
  EXPECT_FALSE(ctl.level_iniciante);
  frames(60);
  EXPECT_GT(m.last_anim_pos_partitura, 0);
  EXPECT_FALSE(m.tocar_partitura.is_playing());
  EXPECT_TRUE(shown(m.container_level));
  EXPECT_EQ(m.vista_partitura.position().y, 0);
  // The other mode's button while this view rests: its flag cleared, a console line, no view.
  ctl.level = true;
  log.lines.clear();
  m.aprender_notas2.press();
  EXPECT_FALSE(ctl.level);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"animacao tocar partitura em execucao"}));
  frames(60);
  EXPECT_FALSE(m.aprender_notas.is_playing());
  // Home: the animation plays on from the rest point and the mode buttons come back at its end.
  m.home_partitura.press();
  EXPECT_EQ(m.last_anim_pos_partitura, 0);
  EXPECT_TRUE(m.tocar_partitura.is_playing());
  EXPECT_GT(m.tocar_partitura.position(), 0.5);
  frames(60);
  EXPECT_FALSE(shown(m.vista_partitura));
  EXPECT_TRUE(shown(m.levels));
}

TEST_F(MainScreenTest, TheGuardsLookAtRestingViewsOnly) {
  auto& m = open();
  m.levels.press();
  frames(10);  // appearing, not resting yet
  m.aprender_notas2.press();
  frames(1);
  EXPECT_TRUE(m.aprender_notas.is_playing());
  EXPECT_TRUE(m.tocar_partitura.is_playing());
}

TEST_F(MainScreenTest, HomeWhileAppearingStartsTheAnimationAgain) {
  auto& m = open();
  m.levels.press();
  frames(20);
  m.home_partitura.press();
  EXPECT_EQ(m.tocar_partitura.position(), 0);
  EXPECT_TRUE(m.tocar_partitura.is_playing());
}

TEST_F(MainScreenTest, OpeningALevelSetsTheScoreToZeroAndALessonLeavesIt) {
  auto& m = open();
  ctl.score = 77;
  m.open_lesson(3);
  EXPECT_EQ(ctl.score, 77);
  EXPECT_EQ(game.transition.next_path, "cenas/aprender/nivel_3/licao3");
  m.container_level.level_chosen.raise(7);
  EXPECT_EQ(ctl.score, 0);
  EXPECT_EQ(game.transition.next_path, "cenas/nivel7/nivel_7");
  frames(40);
  EXPECT_EQ(runtime.screens().current()->identifier(), "cenas/nivel7/nivel_7");
}

TEST_F(MainScreenTest, MutingIsForgottenWhenTheScreenIsLeft) {
  auto& m = open();
  m.volume.press();
  EXPECT_EQ(m.musica.volume_db(), -100);
  EXPECT_TRUE(shown(m.mute));
  enter(game::kMainScreen);
  EXPECT_EQ(screen().musica.volume_db(), 0);
  EXPECT_TRUE(shown(screen().volume));
  EXPECT_FALSE(shown(screen().mute));
}

TEST_F(MainScreenTest, EachScreenStartsWithItsOwnVolumes) {
  for (int entry = 0; entry < 2; ++entry) {
    auto& l = open(4, "curta.musicxml");
    EXPECT_DOUBLE_EQ(audio.bus_volume_db(engine::kKeyboardBus), -10.5) << entry;
    EXPECT_DOUBLE_EQ(audio.bus_volume_db(engine::kMusicBus), -7.5) << entry;
    l.player_375.fundo_vol.set_value(-30);  // turned down by hand during the run
    EXPECT_DOUBLE_EQ(audio.bus_volume_db(engine::kMusicBus), -18.75);
    auto& m = open();
    EXPECT_EQ(audio.bus_volume_db(engine::kMusicBus), 0);  // the menu music at its own volume
    EXPECT_EQ(audio.bus_volume_db(engine::kKeyboardBus), 0);
    EXPECT_TRUE(m.musica.playing());
  }
}

TEST_F(MainScreenTest, LinksQuitAndTheCloseRequest) {
  auto& m = open();
  m.facebook.press();
  m.Button_LGPD.press();
  EXPECT_EQ(system.opened,
            (std::vector<std::string>{game.links.social_url, game.links.privacy_url}));
  runtime.close_requested.raise();
  EXPECT_TRUE(shown(m.sair));
  m.sair.cancelar.press();
  EXPECT_FALSE(system.quit_requested);
  m.quit.press();
  EXPECT_TRUE(system.quit_requested);
}

TEST_F(MainScreenTest, StageButtonsReloadTheStarsAndGoToTheirStages) {
  auto& m = open();
  game.Global.savedata.set("level1", 9);  // memory only: the reload brings the file back
  m.area_de_teste.press();
  EXPECT_EQ(game.Global.savedata.get("level1"), 0);
  EXPECT_EQ(game.transition.next_path, "cenas/area_de_teste");
  m.hino.press();
  EXPECT_EQ(game.transition.next_path, "cenas/hino_375");
}

TEST_F(MainScreenTest, TheMenuNotesPlayTheirFirstTwoOneAfterTheOther) {
  auto& m = open();
  int raised = 0;
  m.menu_notas.notas_menu.connect(m.lifetime(), [&] { ++raised; });
  frames(60);
  EXPECT_EQ(raised, 1);
  frames(60);
  EXPECT_EQ(raised, 2);
  frames(120);
  EXPECT_EQ(raised, 2);
}

TEST_F(MainScreenTest, TheHomeButtonSetBringsInTheLevelView) {
  engine::Node root(runtime, "root");
  game::HomeButtonSet set(root, game);
  ctl.level_iniciante = true;
  set.home.press();
  EXPECT_TRUE(ctl.level);
  EXPECT_FALSE(ctl.level_iniciante);
  EXPECT_EQ(game.transition.next_path, game::kMainScreen);
  ctl.level = false;
  set.level.press();
  EXPECT_FALSE(ctl.level);  // left as it is
}

}  // namespace

namespace {

// The language button steps through the bundled languages: the screen comes back in the next one
// and the choice is in the user data folder for the next start.
TEST_F(MainScreenTest, TheLanguageButtonSpeaksTheNextLanguageAndKeepsTheChoice) {
  game.privacy_notice_closed = true;
  game.settings.languages = {"pt_BR", "en"};
  open();
  auto drawn = [this] {
    headless::RecordingCanvas canvas;
    runtime.run_frame(1.0 / 60, &canvas);
    return canvas;
  };
  auto canvas = drawn();
  EXPECT_TRUE(canvas.drew_text("Português"));
  EXPECT_TRUE(canvas.drew_text("Tocar partituras"));
  screen().idioma.press();
  frames(120);  // the fade out, the new screen, the fade in
  canvas = drawn();
  EXPECT_TRUE(canvas.drew_text("English"));
  EXPECT_TRUE(canvas.drew_text("Play scores"));
  EXPECT_FALSE(canvas.drew_text("Tocar partituras"));
  EXPECT_EQ(game::LanguageStore(data, log).language(), "en");
  screen().idioma.press();
  frames(120);
  EXPECT_TRUE(drawn().drew_text("Tocar partituras")) << "round to the first again";
  EXPECT_EQ(game::LanguageStore(data, log).language(), "pt_BR");
}

}  // namespace
