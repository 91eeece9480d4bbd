#include "game/lessons/typed_caption.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace {

using testsupport::GameTest;

class CaptionTest : public GameTest {
 protected:
  CaptionTest() { caption.text = "Segure a tecla certa e ganhe muitos pontos, sempre!"; }
  // Runs ticks until the caption reports, at most `limit` of them; returns how many ran.
  int ticks_until_report(int limit) {
    int ticks = 0;
    while (!reported && ticks < limit) {
      caption.teste2.timeout.raise();
      ++ticks;
    }
    return ticks;
  }
  engine::Node root{runtime, "root"};
  game::TypedCaption caption{root, game, "texto"};
  bool reported = false;
  int longest = 0;
  void SetUp() override {
    caption.text_finish.connect(root.lifetime(), [this] { reported = true; });
    caption.teste2.timeout.connect(root.lifetime(), [this] {
      longest = std::max(longest, caption.visible_characters);
    });
  }
};

TEST_F(CaptionTest, WithTheLimit40ItReportsAtTheThirtyNinthTickShowingAtMost38) {
  ctl.max_charaters = 40;
  EXPECT_EQ(caption.visible_characters, 0);  // nothing before it starts
  EXPECT_EQ(ticks_until_report(100), 39);
  EXPECT_EQ(longest, 38);
  EXPECT_EQ(caption.visible_characters, 0);
}

TEST_F(CaptionTest, AShortTextStandsWholeUntilItVanishes) {
  caption.text = "Dó ré mi!!";  // 10 characters
  ctl.max_charaters = 40;
  for (int tick = 1; tick <= 38; ++tick) {
    caption.teste2.timeout.raise();
    EXPECT_EQ(std::min(caption.visible_characters, 10), std::min(tick, 10)) << tick;
  }
  caption.teste2.timeout.raise();
  EXPECT_TRUE(reported);
}

TEST_F(CaptionTest, ALimitOfTwoOrLessReportsAtTheFirstTickShowingNothing) {
  for (std::int64_t limit : {2, 0}) {
    game::TypedCaption c(root, game, "c");
    bool done = false;
    c.text_finish.connect(root.lifetime(), [&] { done = true; });
    ctl.max_charaters = limit;
    c.teste2.timeout.raise();
    EXPECT_TRUE(done) << limit;
    EXPECT_EQ(c.visible_characters, 0);
  }
}

TEST_F(CaptionTest, ItsTimerTypesOnTheGameClockAndAStoppedCaptionNeverReports) {
  ctl.max_charaters = 10;
  caption.teste2.start(0.1);
  frames(30);  // 5 ticks
  EXPECT_EQ(caption.visible_characters, 5);
  caption.teste2.stop();
  frames(600);
  EXPECT_FALSE(reported);
  EXPECT_EQ(caption.visible_characters, 5);
}

}  // namespace
