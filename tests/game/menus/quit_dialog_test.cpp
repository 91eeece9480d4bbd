// The window's close request on every screen that carries the question "Sair do Pauta?": the
// game pauses and the question is drawn over everything; "Não" goes on where the game was,
// "Sim" ends the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/area_de_teste.h"
#include "game/levels/level_screen.h"
#include "platform/headless/recording_system.h"
#include "support/drawn_texts.h"
#include "support/level_fixture.h"

namespace {

using testsupport::LevelTest;

class QuitDialogTest : public LevelTest {
 protected:
  QuitDialogTest() {
    runtime.set_system(system);
    game::register_screens(game);
  }
  // The screen's question, or nullptr when it carries none.
  game::QuitDialog* dialog() {
    // Exactly one node may have this name: none or several give nullptr, and so does a single node
    // of another type.
    const auto found = runtime.screens().current()->find_all("sair");
    return found.size() == 1 ? dynamic_cast<game::QuitDialog*>(found.front()) : nullptr;
  }
  // The texts of one drawn frame, in drawing order.
  std::vector<std::string> drawn_texts() { return testsupport::drawn_texts(runtime); }
  // Texts come in drawing order, so the question lies over the other texts only if its three are
  // the last. The size is tested first because end() - 3 would be invalid on a shorter list.
  bool question_on_top() {
    const auto texts = drawn_texts();
    return texts.size() >= 3 && std::vector<std::string>(texts.end() - 3, texts.end()) ==
                                    std::vector<std::string>{"Sair do Pauta?", "Sim", "Não"};
  }
  headless::RecordingSystem system;
};

TEST_F(QuitDialogTest, EveryScreenAfterTheStartAsksPausesAndGoesOnAtNao) {
  for (const char* screen :
       {"cenas/main_screen", "cenas/nivel4/nivel_4", "cenas/area_de_teste", "cenas/hino_375",
        "cenas/aprender/nivel_1/licao1", "cenas/aprender/tempos/licao_2/licao_2",
        "cenas/aprender/tempos/licao_8/licao_8", "cenas/nivel40/nivel_40"}) {
    // Set to true before each entry, so that the false expected below must come from entering this
    // screen and not from the one before.
    system.auto_accept = true;
    enter(screen);
    frames(5);
    EXPECT_FALSE(system.auto_accept) << screen << ": a close request would end the program";
    EXPECT_FALSE(question_on_top()) << screen;
    runtime.close_requested.raise();
    EXPECT_TRUE(runtime.paused()) << screen;
    frames(2);
    EXPECT_TRUE(question_on_top()) << screen;
    runtime.close_requested.raise();  // asked again while asking: still one question
    game::QuitDialog* d = dialog();
    ASSERT_NE(d, nullptr) << screen;
    d->cancelar.press();
    EXPECT_FALSE(runtime.paused()) << screen;
    frames(1);
    EXPECT_FALSE(question_on_top()) << screen;
    EXPECT_FALSE(system.quit_requested) << screen;
    runtime.close_requested.raise();
    // The same dialog serves for the second request, since "Não" leaves the screen in place.
    d->confirmar.press();
    EXPECT_TRUE(system.quit_requested) << screen;
    // One system serves the whole loop; left true, the flag would fail the check after "Não" on
    // the next screen.
    system.quit_requested = false;
  }
}

TEST_F(QuitDialogTest, OnALevelTheRunStandsStillWhileAskingAndGoesOnWhereItWas) {
  auto& l = open(4, "curta.musicxml");
  start_run();
  frames(60);
  const double x = l.pauta.position().x;
  const std::int64_t score = ctl.score;
  runtime.close_requested.raise();
  // Two seconds, in which a running level would move the staff by 300 units.
  frames(120);
  EXPECT_EQ(l.pauta.position().x, x);
  EXPECT_EQ(ctl.score, score);
  l.sair.cancelar.press();
  frames(60);
  // The 60 frames after "Não" are one second, so the staff moves 150 units to the left. At 2.5
  // units a frame, the tolerance of 3 allows for about one frame.
  EXPECT_NEAR(l.pauta.position().x, x - 150, 3);  // level 4: 150 units a second
}

// Here the game is already paused when the question comes up. "Não" must bring back that state,
// not simply end the pause, and the pause panel's "Continuar" must still be drawn.
TEST_F(QuitDialogTest, NaoLeavesAPausedRunPaused) {
  auto& l = open(4, "curta.musicxml");
  start_run();
  l.pause.botao.press();
  frames(61);
  ASSERT_TRUE(runtime.paused());
  runtime.close_requested.raise();
  l.sair.cancelar.press();
  EXPECT_TRUE(runtime.paused());
  frames(1);
  const auto texts = drawn_texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Continuar"), texts.end());
}

TEST_F(QuitDialogTest, TheTestAreaHasAVisibleWayBackToTheMainScreen) {
  enter(game::AreaDeTeste::kId);
  frames(1);
  const auto texts = drawn_texts();
  ASSERT_NE(std::find(texts.begin(), texts.end(), "Voltar"), texts.end());
  auto& area = dynamic_cast<game::AreaDeTeste&>(*runtime.screens().current());
  const engine::Rect r = area.quit.quit.global_rect();
  // The hit test at the centre shows that a finger would reach the button, which press() on its
  // own would not prove.
  ASSERT_EQ(runtime.hit({r.x + r.w / 2, r.y + r.h / 2}), &area.quit.quit);
  area.quit.quit.press();
  frames(60);
  EXPECT_EQ(runtime.screens().current()->identifier(), game::kMainScreen);
}

}  // namespace
