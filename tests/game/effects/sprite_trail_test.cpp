#include "game/effects/sprite_trail.h"

#include <gtest/gtest.h>

#include "engine/widgets.h"
#include "platform/headless/recording_canvas.h"
#include "support/case_printer.h"
#include "support/engine_fixture.h"

namespace {

using testsupport::PrintTo;

using engine::Vec2;
using game::SpriteTrail;
using testsupport::EngineTest;

class SpriteTrailTest : public EngineTest {
 protected:
  SpriteTrailTest() {
    picture.set_position({100, 100});
    runtime.add_persistent_root(root);
  }
  headless::RecordingCanvas draw() {
    headless::RecordingCanvas canvas;
    runtime.draw(canvas);
    return canvas;
  }
  engine::Node root{runtime, "root"};
  engine::Sprite picture{root, "nota", "HUD/nota.svg", {20, 40}};
};

TEST_F(SpriteTrailTest, CopiesComeWholeFramesApartAndLiveTheirLifeTime) {
  SpriteTrail trail(picture, "rastro");
  trail.copy_period = 0.2;
  trail.life_time = 0.5;
  frames(12);  // 0.2 s: not more than the period yet
  EXPECT_TRUE(trail.copies().empty());
  frames(1);
  ASSERT_EQ(trail.copies().size(), 1u);
  frames(13);
  EXPECT_EQ(trail.copies().size(), 2u);
  frames(16);
  EXPECT_EQ(trail.copies().size(), 3u);
  frames(1);  // the first one is 0.5 s old now
  EXPECT_EQ(trail.copies().size(), 2u);
}

TEST_F(SpriteTrailTest, ACopyStaysWhereItWasMadeWhileTheParentMoves) {
  SpriteTrail trail(picture, "rastro");
  trail.copy_period = 0;
  frames(1);
  picture.set_position({300, 100});
  const auto canvas = draw();
  const auto copies = canvas.images("HUD/nota.svg");
  ASSERT_EQ(copies.size(), 2u);  // the copy behind, then the picture itself
  EXPECT_EQ(copies[0]->rect, (engine::Rect{90, 80, 20, 40}));
  EXPECT_EQ(copies[1]->rect, (engine::Rect{290, 80, 20, 40}));
}

TEST_F(SpriteTrailTest, FakeVelocityDriftsTheCopiesAndTheGradientTintsThemByAge) {
  SpriteTrail trail(picture, "rastro");
  trail.copy_period = 10;
  trail.life_time = 1.0;
  trail.fake_velocity = {60, 0};
  trail.gradient = engine::Gradient{{{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}}};
  frames(601);  // the first copy comes after more than 10 s
  ASSERT_EQ(trail.copies().size(), 1u);
  frames(30);
  const SpriteTrail::Copy& c = trail.copies().front();
  EXPECT_NEAR(c.position.x, 100 - 30, 1e-6);
  EXPECT_NEAR(trail.color_of(c).g, 0.5, 1e-6);
  EXPECT_NEAR(trail.color_of(c).a, 0.5, 1e-6);
}

TEST_F(SpriteTrailTest, ALifeShorterThanAFrameDrawsOnceAndGoes) {
  SpriteTrail trail(picture, "rastro");
  trail.copy_period = 0;
  trail.life_time = 0.001;
  frames(1);
  EXPECT_EQ(trail.copies().size(), 1u);
  EXPECT_EQ(draw().images("nota").size(), 2u);
  trail.set_active(false);
  frames(1);
  EXPECT_TRUE(trail.copies().empty());
}

struct FlipCase {
  const char* name;
  bool centered, flip_h, flip_v;
  engine::Rect expected;  // the copy of a 20 x 40 picture made at (100, 100)
};

class TrailFlip : public SpriteTrailTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(TrailFlip, MirroredCopiesKeepTheAnchorAndExtendTheMirroredWay) {
  const FlipCase& c = GetParam();
  picture.centered = c.centered;
  picture.flip_h = c.flip_h;
  picture.flip_v = c.flip_v;
  SpriteTrail trail(picture, "rastro");
  trail.copy_period = 0;
  frames(1);
  picture.set_position({500, 500});
  const auto canvas = draw();
  const auto copies = canvas.images("nota");
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]->rect, c.expected);
  EXPECT_EQ(copies[0]->flip_h, c.flip_h);
  EXPECT_EQ(copies[0]->flip_v, c.flip_v);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrailFlip,
    ::testing::Values(FlipCase{"centered", true, false, false, {90, 80, 20, 40}},
                      FlipCase{"centered_flipped", true, true, false, {90, 80, 20, 40}},
                      FlipCase{"corner", false, false, false, {100, 100, 20, 40}},
                      FlipCase{"corner_flipped_h", false, true, false, {80, 100, 20, 40}},
                      FlipCase{"corner_flipped_v", false, false, true, {100, 60, 20, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteTrailTest, SwitchedOffItMakesNoMoreCopiesAndWindsDown) {
  SpriteTrail trail(picture, "rastro");
  trail.copy_period = 0.05;
  trail.life_time = 0.2;
  frames(10);
  const auto made = trail.copies().size();
  ASSERT_GT(made, 0u);
  trail.set_active(false);
  frames(1);
  EXPECT_LE(trail.copies().size(), made);
  frames(12);
  EXPECT_TRUE(trail.copies().empty());
  trail.set_active(true);
  frames(4);
  EXPECT_FALSE(trail.copies().empty());
}

TEST_F(SpriteTrailTest, AnInactiveTrailStaysIdleUntilActivated) {
  SpriteTrail trail(picture, "rastro", false);
  frames(60);
  EXPECT_TRUE(trail.copies().empty());
}

TEST_F(SpriteTrailTest, AnimatedPicturesGiveTheirCurrentFrame) {
  engine::AnimatedSprite anim(root, "anim", "", {10, 10});
  anim.frames = {"a.svg", "b.svg"};
  anim.frame = 1;
  SpriteTrail trail(anim, "rastro");
  trail.copy_period = 0;
  frames(1);
  ASSERT_EQ(trail.copies().size(), 1u);
  EXPECT_EQ(trail.copies().front().picture, "b.svg");
}

TEST_F(SpriteTrailTest, AWrongParentIsReportedAtEveryAttemptAndMakesNoCopy) {
  engine::Label label(root, "label", "x");
  SpriteTrail trail(label, "rastro");
  trail.copy_period = 0.1;
  frames(21);  // three attempts in 0.35 s
  EXPECT_TRUE(trail.copies().empty());
  ASSERT_EQ(log.errors.size(), 3u);
  EXPECT_EQ(log.errors[0], SpriteTrail::kWrongParent);
}

}  // namespace
