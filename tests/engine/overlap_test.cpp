// The overlap world: starts and ends at the fixed step, in the documented order.

#include "engine/overlap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using engine::Area;
using engine::Body;
using engine::CollisionRect;
using engine::Node;
using engine::Vec2;
using testsupport::EngineTest;

// A staff that moves left carrying areas past a still head at x = 100.
class OverlapTest : public EngineTest {
 protected:
  Area& add_area(Node& parent, const std::string& name, double x, double w = 20) {
    auto& a = parent.make_child<Area>(name);
    a.make_child<CollisionRect>("shape", Vec2{w, 20}).set_position({w / 2, 0});
    a.set_position({x, 50});
    a.body_entered.connect(root.lifetime(), [this, &a](Body& b) { log_event("+" + a.name() + b.name()); });
    a.body_exited.connect(root.lifetime(), [this, &a](Body& b) { log_event("-" + a.name() + b.name()); });
    return a;
  }
  void log_event(const std::string& e) { events.push_back(e); }
  void move_staff(double dx) { staff.set_position(staff.position() + Vec2{dx, 0}); }

  Node root{runtime, "root"};
  Node staff{root, "staff"};
  Body head{root, "H"};
  CollisionRect head_shape{head, "shape", {4, 100}};
  std::vector<std::string> events;

  void SetUp() override { head.set_position({100, 50}); }
};

TEST_F(OverlapTest, StartsAndEndsAreDeliveredAtTheFixedStep) {
  add_area(staff, "a", 120);
  frames(1);
  EXPECT_TRUE(events.empty());
  move_staff(-20);  // a spans 100..120 on screen: the head (98..102) is inside
  EXPECT_TRUE(events.empty());  // nothing until the next step
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"+aH"}));
  move_staff(-23);  // a spans 77..97: gone past
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"+aH", "-aH"}));
}

TEST_F(OverlapTest, EndsComeBeforeStartsAndAreasGoLeftToRight) {
  head_shape.set_size({60, 100});  // the head spans 70..130 on screen
  add_area(staff, "c", 150);       // made first, furthest right
  add_area(staff, "b", 140);
  add_area(staff, "a", 60);  // under the head from the start
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"+aH"}));
  events.clear();
  move_staff(-30);  // a 30..50 leaves; b 110..130 and c 120..140 arrive in the same step
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"-aH", "+bH", "+cH"}));
}

TEST_F(OverlapTest, TwoAreasLeavingInOneStepLeaveLeftmostFirst) {
  add_area(staff, "late", 140);
  add_area(staff, "early", 100);
  head_shape.set_size({100, 100});  // 50..150 covers both
  frames(1);
  events.clear();
  move_staff(-200);
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"-earlyH", "-lateH"}));
}

TEST_F(OverlapTest, AnAreaDestroyedByAnEarlierHandlerGetsNothingMore) {
  Area& first = add_area(staff, "first", 95, 10);
  Area* second = &add_area(staff, "second", 97, 10);
  first.body_entered.connect(root.lifetime(), [&](Body&) {
    second->queue_free();  // removed at the end of the frame: still delivered this step
  });
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"+firstH", "+secondH"}));
  events.clear();
  auto third_owner = std::make_unique<Node>(staff, "holder");
  Area& third = add_area(*third_owner, "third", 99, 4);
  Area& fourth = add_area(staff, "fourth", 99.5, 4);
  fourth.body_entered.connect(root.lifetime(), [&](Body&) {});
  (void)third;
  third_owner.reset();  // gone before the step
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"+fourthH"}));
}

TEST_F(OverlapTest, TouchingIsNotOverlappingAndMasksSelectBodies) {
  Area& touching = add_area(staff, "t", 102);  // starts where the head ends
  Area& masked = add_area(staff, "m", 90);
  masked.mask = 2;  // the head is on layer 1
  frames(1);
  EXPECT_TRUE(events.empty());
  head.layer = 3;
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"+mH"}));
  (void)touching;
}

TEST_F(OverlapTest, AreasMovedRelativeToTheirParentAreReindexed) {
  Area& a = add_area(staff, "a", 500);
  frames(1);
  a.set_position({95, 50});
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"+aH"}));
}

TEST_F(OverlapTest, LeftTheScreenNoticeComesOnceAfterBeingSeen) {
  Area& far = add_area(staff, "far", 2000);  // never seen yet
  far.set_screen_notice(true);
  Area& near = add_area(staff, "near", 10);
  near.set_screen_notice(true);
  int far_exits = 0, near_exits = 0;
  far.screen_exited.connect(root.lifetime(), [&] { ++far_exits; });
  near.screen_exited.connect(root.lifetime(), [&] { ++near_exits; });
  frames(1);
  move_staff(-25);  // near spans -15..5: partly visible still
  frames(1);
  EXPECT_EQ(near_exits, 0);
  move_staff(-10);  // near spans -25..-5: gone
  frames(2);
  EXPECT_EQ(near_exits, 1);
  EXPECT_EQ(far_exits, 0);
}

TEST_F(OverlapTest, PausedGameDeliversNothing) {
  add_area(staff, "a", 95);
  runtime.set_paused(true);
  frames(3);
  EXPECT_TRUE(events.empty());
  runtime.set_paused(false);
  frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"+aH"}));
}

}  // namespace
