// The draw walk leaves out what lies off screen: nodes with a draw extent outside the visible
// rectangle, and the children of a node with many (a staff of notes) found through its index,
// which must keep their order and follow children that come, go or move.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/draw_tree.h"
#include "platform/headless/recording_canvas.h"
#include "support/engine_fixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Draws a 20 x 20 square at its position and says so by its name; it says it draws nowhere
// else, unless it is told it has no known extent.
class Mark : public Node {
 public:
  Mark(Node& parent, std::string name, Vec2 at, bool bounded = true)
      : Node(parent, std::move(name)), bounded_(bounded) {
    set_position(at);
  }
  void draw(engine::Canvas& canvas, const engine::DrawState& at) const override {
    canvas.image(this->name(), {{at.origin.x, at.origin.y, 20, 20}, std::nullopt});
  }
  std::optional<Rect> draw_extent() const override {
    if (!bounded_) return std::nullopt;
    return Rect{0, 0, 20, 20};
  }

 private:
  bool bounded_;
};

std::vector<std::string> drawn(const Node& root) {
  headless::RecordingCanvas canvas;
  engine::draw_trees({&root}, canvas);
  std::vector<std::string> out;
  for (const auto& c : canvas.calls) out.push_back(c.what);
  return out;
}

// What a walk that visits everything draws on screen, in tree order.
std::vector<std::string> on_screen(const Node& strip, const std::vector<Mark*>& marks) {
  std::vector<std::string> out;
  for (const Mark* m : marks) {
    const double x = strip.position().x + m->position().x;
    const double y = strip.position().y + m->position().y;
    if (x + 20 >= 0 && x <= 1280 && y + 20 >= 0 && y <= 720) out.push_back(m->name());
  }
  return out;
}

class DrawCulling : public testsupport::EngineTest {
 protected:
  // A strip of 200 marks, 50 units apart, listed out of their x order (as a score's voices
  // are), with one mark lower than the screen.
  void SetUp() override {
    for (int i = 0; i < 200; ++i) {
      const int k = (i * 37) % 200;
      const double y = k == 120 ? 800 : 100;
      marks.push_back(&strip.make_child<Mark>("m" + std::to_string(k), Vec2{k * 50.0, y}));
    }
  }
  Node root{runtime, "root"};
  Node strip{root, "strip"};
  std::vector<Mark*> marks;
};

TEST_F(DrawCulling, OnlyMarksOnScreenAreDrawnInTreeOrderWhereverTheStripScrolls) {
  for (const double x : {0.0, -10.0, -3000.0, -6000.0, -9990.0, -12000.0, 600.0}) {
    strip.set_position({x, 0});
    const auto got = drawn(root);
    EXPECT_EQ(got, on_screen(strip, marks)) << "strip at " << x;
    EXPECT_LE(got.size(), 27u) << "strip at " << x;
  }
}

TEST_F(DrawCulling, MarksThatComeGoOrMoveAreFollowed) {
  strip.set_position({-5000, 0});
  drawn(root);                          // the index is built
  marks[0]->set_position({5100, 300});  // from far left onto the screen
  EXPECT_EQ(drawn(root), on_screen(strip, marks));
  auto& late = strip.make_child<Mark>("late", Vec2{5300, 400});
  marks.push_back(&late);
  Mark* gone = marks[10];
  marks.erase(marks.begin() + 10);
  gone->queue_free();
  runtime.run_frame(testsupport::kFrame);  // frees it
  const auto got = drawn(root);
  EXPECT_EQ(got, on_screen(strip, marks));
  EXPECT_NE(std::find(got.begin(), got.end(), marks[0]->name()), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "late"), got.end());
}

TEST_F(DrawCulling, AMarkWithoutAnExtentAndAHiddenOneAreNeverCulledWrongly) {
  auto& anywhere = strip.make_child<Mark>("anywhere", Vec2{-90000, 0}, false);
  strip.set_position({-2000, 0});
  auto want = on_screen(strip, marks);
  ASSERT_FALSE(want.empty());
  strip.find(want.front())->hide();
  want.erase(want.begin());
  want.push_back(anywhere.name());  // last among the children, as in the tree
  const auto got = drawn(root);
  EXPECT_EQ(got, want);
}

}  // namespace
