// Named animations and the gradual value change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/tween.h"
#include "support/engine_fixture.h"

namespace {

using engine::Animation;
using engine::AnimationPlayer;
using testsupport::EngineTest;

class AnimationTest : public EngineTest {
 protected:
  AnimationTest() {
    player.add(Animation("fade", 1.0)
                   .track<double>([this](const double& v) { value = v; }, {{0.0, 0.0}, {1.0, 10.0}})
                   .track<bool>([this](const bool& v) { shown = v; }, {{0.0, true}, {0.5, false}})
                   .call(0.0, [this] { calls.push_back("start"); })
                   .call(0.5, [this] { calls.push_back("middle"); }));
    player.finished.connect(root.lifetime(), [this](const std::string& n) { finished.push_back(n); });
  }
  engine::Node root{runtime, "root"};
  AnimationPlayer player{root, "anim"};
  double value = -1;
  bool shown = false;
  std::vector<std::string> calls, finished;
};

TEST_F(AnimationTest, PropertyTracksFollowThePlayHeadAndCallsFireAtTheirMoment) {
  player.play("fade");
  EXPECT_EQ(value, 0.0);
  frames(15);
  EXPECT_NEAR(value, 2.5, 1e-9);
  EXPECT_TRUE(shown);
  EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
  frames(15);
  EXPECT_FALSE(shown);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "middle"}));
  frames(30);
  EXPECT_EQ(value, 10.0);
  EXPECT_EQ(finished, (std::vector<std::string>{"fade"}));
  EXPECT_FALSE(player.is_playing());
  frames(30);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AnimationTest, PlayingGoesOnButFinishedOrStoppedStartsAgain) {
  player.play("fade");
  frames(30);
  player.play("fade");  // still running: goes on
  EXPECT_NEAR(player.position(), 0.5, 1e-9);
  player.stop();
  EXPECT_EQ(player.position(), 0.0);
  player.play("fade");
  frames(60);
  player.play("fade");  // finished: from the beginning
  EXPECT_EQ(player.position(), 0.0);
  EXPECT_EQ(calls.size(), 4u);  // start, middle, then start again, middle
}

TEST_F(AnimationTest, SeekAppliesValuesWithoutFiringCalls) {
  player.play("fade");
  player.seek(0.8);
  EXPECT_NEAR(value, 8.0, 1e-9);
  frames(6);
  EXPECT_TRUE(calls.empty());
  EXPECT_NEAR(player.position(), 0.9, 1e-9);
}

TEST_F(AnimationTest, PauseStopsAnimations) {
  player.play("fade");
  runtime.set_paused(true);
  frames(60);
  EXPECT_EQ(player.position(), 0.0);
}

TEST_F(AnimationTest, LoopingAnimationWrapsAndNeverFinishes) {
  int laps = 0;
  player.add(Animation("spin", 0.5).set_loop(true).call(0.0, [&] { ++laps; }));
  player.play("spin");
  frames(61);
  EXPECT_EQ(laps, 3);  // at 0, 0.5, 1.0
  EXPECT_TRUE(player.is_playing());
  EXPECT_TRUE(finished.empty());
}

TEST_F(AnimationTest, TweenMovesStraightAndStopsWhereItIs) {
  engine::Tween tween(root, "fade_out");
  double db = 0;
  tween.interpolate([&](double v) { db = v; }, 0, -80, 1.0);
  tween.start();
  frames(6);
  EXPECT_NEAR(db, -8.0, 1e-9);  // 8 dB every 0.1 s
  frames(24);
  EXPECT_NEAR(db, -40.0, 1e-9);
  tween.stop();
  frames(60);
  EXPECT_NEAR(db, -40.0, 1e-9);
  EXPECT_FALSE(tween.active());
}

TEST_F(AnimationTest, TweenWaitsItsDelayThenArrivesAndReportsCompletion) {
  engine::Tween tween(root, "t");
  double v = 5;
  int done = 0;
  tween.completed.connect(root.lifetime(), [&] { ++done; });
  tween.interpolate([&](double x) { v = x; }, 1, 3, 0.5, 0.5);
  tween.start();
  frames(25);
  EXPECT_EQ(v, 5);  // untouched during the delay
  frames(35);
  EXPECT_NEAR(v, 3, 1e-9);
  EXPECT_EQ(done, 1);
}

}  // namespace
