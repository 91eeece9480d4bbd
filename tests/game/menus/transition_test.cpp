/*
 * Checks the fade between screens on three empty ones: a request leaves the old screen in place
 * until the cover is up, and the change comes about halfway through.
 */
#include "game/menus/transition.h"

#include <gtest/gtest.h>

#include "engine/screen.h"
#include "support/game_fixture.h"

namespace {

using testsupport::GameTest;

class TransitionTest : public GameTest {
 protected:
  TransitionTest() {
    for (const char* id : {"cenas/a", "cenas/b", "cenas/c"}) {
      runtime.screens().registry().add(
          id, [id](engine::Runtime& rt) { return std::make_unique<engine::Screen>(rt, id); });
    }
    enter("cenas/a");
  }
  std::string current() { return runtime.screens().current()->identifier(); }
};

TEST_F(TransitionTest, ChangesTheScreenWhileCoveredAndTheLastRequestWins) {
  // Both requests come before any frame, so the second replaces the first target.
  game.transition.fade_to("cenas/b");
  game.transition.fade_to("cenas/c");
  frames(10);
  EXPECT_EQ(current(), "cenas/a");
  EXPECT_TRUE(game.transition.cobertura.visible_in_tree());
  frames(10);  // past half of the fade
  EXPECT_EQ(current(), "cenas/c");
  frames(20);
  EXPECT_FALSE(game.transition.cobertura.visible_in_tree());
}

TEST_F(TransitionTest, WorksWhileTheGameIsPausedAndTheNewScreenStartsUnpaused) {
  // The fade must advance during a pause, or the change would never come.
  runtime.set_paused(true);
  game.transition.fade_to("cenas/b");
  frames(40);
  EXPECT_EQ(current(), "cenas/b");
  EXPECT_FALSE(runtime.paused());
}

TEST_F(TransitionTest, TheChangeStepWithNoTargetDoesNothing) {
  // Called directly, with no fade_to() before it, so there is no target.
  game.transition.change();
  frames(1);
  EXPECT_EQ(current(), "cenas/a");
}

}  // namespace
