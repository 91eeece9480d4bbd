// Touches and the mouse: what each finger holds, glissando, and letting go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets.h"
#include "support/engine_fixture.h"

namespace {

using engine::PointerInput;
using engine::Vec2;
using Phase = engine::PointerInput::Phase;
using testsupport::EngineTest;

class PointerTest : public EngineTest {
 protected:
  PointerTest() {
    for (auto* k : {&c4, &d4}) {
      k->passby_press = true;
      k->pressed.connect(root.lifetime(), [this, k] { log_event("+" + k->name()); });
      k->released.connect(root.lifetime(), [this, k] { log_event("-" + k->name()); });
    }
    c4.set_position({0, 500});
    d4.set_position({100, 500});
    plain.set_position({0, 0});
    plain.pressed.connect(root.lifetime(), [this] { log_event("+plain"); });
    plain.released.connect(root.lifetime(), [this] { log_event("-plain"); });
    black.set_position({80, 500});  // drawn after the white keys: on top
    black.passby_press = true;
    black.pressed.connect(root.lifetime(), [this] { log_event("+black"); });
    black.released.connect(root.lifetime(), [this] { log_event("-black"); });
    slider.set_position({300, 0});
    runtime.add_persistent_root(root);
  }
  void touch(Phase phase, int finger, Vec2 at) {
    runtime.push_input(PointerInput{phase, finger, at});
    frames(1);
  }
  void log_event(const std::string& e) { events.push_back(e); }

  engine::Node root{runtime, "root"};
  engine::TouchButton c4{root, "C4", {100, 200}};
  engine::TouchButton d4{root, "D4", {100, 200}};
  engine::TouchButton black{root, "C4sus", {40, 120}};
  engine::TouchButton plain{root, "plain", {100, 50}};
  engine::Slider slider{root, "vol", -40, 0, 1, 0};
  std::vector<std::string> events;
};

TEST_F(PointerTest, SlidingAcrossKeysPlaysAGlissandoAndLiftingAnywhereReleases) {
  touch(Phase::down, 1, {10, 600});
  touch(Phase::move, 1, {90, 550});  // onto the black key, which lies over C4 and D4
  touch(Phase::move, 1, {150, 690});
  touch(Phase::move, 1, {150, 300});  // off the keyboard: nothing held
  touch(Phase::move, 1, {150, 650});  // back onto D4
  touch(Phase::up, 1, {900, 50});
  EXPECT_EQ(events, (std::vector<std::string>{"+C4", "-C4", "+black", "-black", "+D4", "-D4", "+D4",
                                              "-D4"}));
}

TEST_F(PointerTest, AKeyHeldByTwoFingersIsReleasedByTheLast) {
  touch(Phase::down, 1, {10, 600});
  touch(Phase::down, 2, {20, 650});
  touch(Phase::up, 1, {10, 600});
  EXPECT_EQ(events, (std::vector<std::string>{"+C4"}));
  touch(Phase::up, 2, {20, 650});
  EXPECT_EQ(events, (std::vector<std::string>{"+C4", "-C4"}));
}

TEST_F(PointerTest, AButtonNotPressedInPassingIsLeftButNotTakenUp) {
  touch(Phase::down, 1, {10, 550});  // C4
  touch(Phase::move, 1, {10, 20});   // onto the plain button: released from C4 only
  touch(Phase::up, 1, {10, 20});
  EXPECT_EQ(events, (std::vector<std::string>{"+C4", "-C4"}));
}

TEST_F(PointerTest, HiddenButtonsTakeNoTouch) {
  plain.hide();
  touch(Phase::down, 1, {10, 20});
  touch(Phase::up, 1, {10, 20});
  EXPECT_TRUE(events.empty());
}

TEST_F(PointerTest, ASliderFollowsItsFinger) {
  slider.size = {400, 32};
  touch(Phase::down, 3, {300 + 100, 10});
  EXPECT_EQ(slider.value(), -30);
  touch(Phase::move, 3, {300 + 300, 400});  // the finger may leave the slider's row
  EXPECT_EQ(slider.value(), -10);
  touch(Phase::up, 3, {300 + 300, 400});
  touch(Phase::move, 3, {300, 10});
  EXPECT_EQ(slider.value(), -10);
}

TEST_F(PointerTest, LosingTheFocusLetsGoOfEverything) {
  touch(Phase::down, 1, {10, 600});
  touch(Phase::down, 2, {150, 650});
  runtime.release_all_pointers();
  EXPECT_EQ(events, (std::vector<std::string>{"+C4", "+D4", "-C4", "-D4"}));
  touch(Phase::up, 1, {10, 600});
  EXPECT_EQ(events.size(), 4u);
}

}  // namespace

namespace {

class ScrollTest : public testsupport::EngineTest {
 protected:
  ScrollTest() {
    area.set_position({100, 100});
    area.content_height = 1000;
    inner.set_position({0, 250});  // below the viewport until scrolled
    inner.pressed.connect(root.lifetime(), [this] { ++presses; });
    runtime.add_persistent_root(root);
  }
  void touch(engine::PointerInput::Phase phase, engine::Vec2 at) {
    runtime.push_input(engine::PointerInput{phase, 1, at});
    frames(1);
  }
  engine::Node root{runtime, "root"};
  engine::ScrollArea area{root, "area", {300, 200}};
  engine::TouchButton inner{area.content, "inner", {100, 40}};
  int presses = 0;
};

TEST_F(ScrollTest, AFingerDragsTheContentAndHiddenButtonsTakeNoTouch) {
  using Phase = engine::PointerInput::Phase;
  touch(Phase::down, {150, 360});  // where the button is, below the viewport: not reachable
  touch(Phase::up, {150, 360});
  EXPECT_EQ(presses, 0);
  touch(Phase::down, {150, 280});  // on the area itself: a drag upwards
  touch(Phase::move, {150, 180});
  touch(Phase::up, {150, 180});
  EXPECT_EQ(area.scroll(), 100);
  touch(Phase::down, {150, 260});  // the button now stands at 250 - 100 = 150 in the area
  touch(Phase::up, {150, 260});
  EXPECT_EQ(presses, 1);
}

TEST_F(ScrollTest, TheWheelScrollsWithinTheContent) {
  runtime.push_input(engine::WheelInput{{150, 150}, 5000});
  frames(1);
  EXPECT_EQ(area.scroll(), 800);  // 1000 of content in a 200 viewport
  runtime.push_input(engine::WheelInput{{150, 150}, -9000});
  frames(1);
  EXPECT_EQ(area.scroll(), 0);
  runtime.push_input(engine::WheelInput{{900, 600}, 50});  // not over the area
  frames(1);
  EXPECT_EQ(area.scroll(), 0);
}

}  // namespace
