// A frame kept as a list of draw calls: replayed, it draws what drawing directly draws, and two
// lists are equal only when every call and argument is; and the triangles that fill a shape.

#include "engine/draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/polygon.h"
#include "platform/headless/recording_canvas.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

const std::vector<Vec2> kTri{{0, 0}, {10, 0}, {0, 10}};
const std::vector<int> kTriIndices{0, 1, 2};

// One of each call.
void draw_frame(engine::Canvas& c) {
  c.push_clip({0, 0, 640, 360});
  c.image("art/tecla.svg", {{10, 20, 30, 40}, std::nullopt, Color{1, 0.5f, 0.5f, 1}, true});
  c.rect({1, 2, 3, 4}, Color{0, 0, 0, 0.5f});
  c.pop_clip();
  c.gradient({5, 6, 7, 8}, Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, true);
  c.line({1, 1}, {9, 9}, 2.5, Color{0, 1, 0, 1});
  c.text("Olá", {{100, 100}, 24, Color::white(), engine::Align::center, engine::Font::music});
  c.triangles(kTri, kTriIndices, Color{0.1f, 0.2f, 0.3f, 1});
}

TEST(DrawList, ReplayDrawsWhatDrawingDirectlyDraws) {
  headless::RecordingCanvas direct, replayed;
  draw_frame(direct);
  DrawList list;
  draw_frame(list);
  list.replay(replayed);
  ASSERT_EQ(replayed.calls.size(), direct.calls.size());
  for (std::size_t i = 0; i < direct.calls.size(); ++i) {
    const auto &a = direct.calls[i], &b = replayed.calls[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.what, b.what) << i;
    EXPECT_EQ(a.rect, b.rect) << i;
    EXPECT_EQ(a.color, b.color) << i;
    EXPECT_EQ(a.flip_h, b.flip_h) << i;
    EXPECT_EQ(a.points, b.points) << i;
  }
}

TEST(DrawList, EqualOnlyWhenEveryCallIsTheSame) {
  DrawList last, same;
  draw_frame(last);
  draw_frame(same);
  EXPECT_TRUE(last == same);
  same.clear();
  draw_frame(same);
  EXPECT_TRUE(last == same) << "a cleared list drawn again is the same frame";

  const std::vector<Vec2> moved_tri{{0, 0}, {10, 0}, {0, 10.5}};
  const std::vector<std::function<void(engine::Canvas&)>> changes{
      [](engine::Canvas& c) {
        c.rect({1, 2, 3, 4.01}, Color{0, 0, 0, 0.5f});
      },
      [](engine::Canvas& c) {
        c.rect({1, 2, 3, 4}, Color{0, 0, 0, 0.6f});
      },
      [](engine::Canvas& c) {
        c.image("art/tecla.svg", {{10, 20, 30, 40}, std::nullopt});
      },
      [](engine::Canvas& c) {
        c.text("Ola", {{100, 100}, 24, Color::white(), engine::Align::center, engine::Font::music});
      },
      [](engine::Canvas& c) {
        c.line({1, 1}, {9, 9}, 2, Color{0, 1, 0, 1});
      },
      [&](engine::Canvas& c) { c.triangles(moved_tri, kTriIndices, Color::white()); },
      [](engine::Canvas& c) {
        c.push_clip({0, 0, 1, 1});
      },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    DrawList other;
    draw_frame(other);
    changes[i](other);
    DrawList base;
    draw_frame(base);
    EXPECT_FALSE(other == base) << "an extra call, case " << i;
    // The same extra call in both: equal again, so the comparison sees the arguments.
    changes[i](base);
    EXPECT_TRUE(other == base) << i;
    for (std::size_t j = 0; j < changes.size(); ++j) {
      if (j == i) continue;
      DrawList a, b;
      changes[i](a);
      changes[j](b);
      EXPECT_FALSE(a == b) << i << " against " << j;
    }
  }
}

// A canvas of whole-unit cells that fills rectangles (each call's colour overwrites) within its
// clips: enough to see which cells a frame leaves as they were.
class CellCanvas : public engine::Canvas {
 public:
  static constexpr int kW = 64, kH = 36;
  void image(std::string_view, const engine::ImageDraw& how) override { fill(how.dst, how.color); }
  void rect(const Rect& r, Color color) override { fill(r, color); }
  void gradient(const Rect& r, Color from, Color, bool) override { fill(r, from); }
  void line(Vec2, Vec2, double, Color) override {}
  void text(std::string_view, const engine::TextDraw&) override {}
  void triangles(std::span<const Vec2>, std::span<const int>, Color) override {}
  void push_clip(const Rect& r) override {
    Rect c = r;
    if (!clips_.empty()) {
      const Rect& o = clips_.back();
      const double x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
      c = {x0, y0, std::max(0.0, std::min(c.right(), o.right()) - x0),
           std::max(0.0, std::min(c.bottom(), o.bottom()) - y0)};
    }
    clips_.push_back(c);
  }
  void pop_clip() override { clips_.pop_back(); }
  std::vector<float> cells = std::vector<float>(kW * kH, -1);

 private:
  void fill(const Rect& r, Color color) {
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const Vec2 p{x + 0.5, y + 0.5};
        if (!r.contains(p)) continue;
        if (!clips_.empty() && !clips_.back().contains(p)) continue;
        cells[static_cast<std::size_t>(y * kW + x)] = color.r;
      }
    }
  }
  std::vector<Rect> clips_;
};

TEST(DrawList, RedrawingOnlyTheChangedAreaGivesTheWholeNewFrame) {
  const Rect whole{0, 0, CellCanvas::kW, CellCanvas::kH};
  // Frames of rectangles drawn over each other, with a clip around some, from a fixed seed;
  // each next frame moves, recolours, adds or drops a few.
  std::uint32_t seed = 12345;
  const auto next = [&](int n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  struct Box {
    Rect r;
    float shade;
    bool clipped;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < 12; ++i) {
    boxes.push_back(
        {{double(next(56)), double(next(30)), double(1 + next(20)), double(1 + next(12))},
         float(next(100)) / 100,
         next(4) == 0});
  }
  const auto draw = [&](engine::Canvas& c) {
    for (const Box& b : boxes) {
      if (b.clipped) c.push_clip({10, 5, 30, 20});
      c.rect(b.r, Color{b.shade, 0, 0, 1});
      if (b.clipped) c.pop_clip();
    }
  };
  DrawList shown;
  draw(shown);
  CellCanvas screen;  // what the window holds: the first frame whole
  shown.replay(screen, whole);
  int partial = 0;
  for (int frame = 0; frame < 300; ++frame) {
    const int k = next(static_cast<int>(boxes.size()));
    switch (next(4)) {
      case 0:
        boxes[static_cast<std::size_t>(k)].r.x += next(5) - 2;
        break;
      case 1:
        boxes[static_cast<std::size_t>(k)].shade = float(next(100)) / 100;
        break;
      case 2:
        boxes.insert(boxes.begin() + k, {{double(next(56)), double(next(30)), 4, 3}, 0.5f, false});
        break;
      default:
        if (boxes.size() > 4) boxes.erase(boxes.begin() + k);
        break;
    }
    DrawList now;
    draw(now);
    const std::optional<Rect> area = now.changed_area(shown, whole);
    if (area) {
      if (!(*area == whole)) ++partial;
      now.replay(screen, *area);
    }
    CellCanvas fresh;
    now.replay(fresh, whole);
    ASSERT_EQ(screen.cells, fresh.cells) << "frame " << frame;
    std::swap(shown, now);
  }
  EXPECT_GT(partial, 100) << "most changes redraw only a part";
}

TEST(DrawList, TheChangedAreaHoldsWhatMovedAndLeavesOutWhatStayed) {
  const Rect whole{0, 0, 1280, 720};
  const auto frame = [](double x, double clip_w) {
    DrawList d;
    d.rect({0, 0, 100, 100}, Color::white());  // stays
    d.push_clip({0, 0, clip_w, 720});
    d.rect({x, 300, 50, 20}, Color::white());        // moves
    d.triangles(kTri, kTriIndices, Color::white());  // stays, after the one that moved
    d.pop_clip();
    d.rect({1200, 600, 50, 50}, Color::white());  // stays
    return d;
  };
  EXPECT_EQ(frame(400, 500).changed_area(frame(400, 500), whole), std::nullopt);
  const auto area = frame(420, 500).changed_area(frame(400, 500), whole);
  ASSERT_TRUE(area);
  EXPECT_LE(area->x, 400);
  EXPECT_GE(area->right(), 470);
  EXPECT_LE(area->y, 300);
  EXPECT_GE(area->bottom(), 320);
  EXPECT_LT(area->w, 100);  // none of the calls that stayed
  EXPECT_GT(area->x, 100);
  // A clip that changes around calls both frames share: they are cut differently.
  EXPECT_EQ(frame(400, 600).changed_area(frame(400, 500), whole), whole);
}

double area(const std::vector<Vec2>& p, std::size_t i, std::size_t j, std::size_t k) {
  return ((p[j].x - p[i].x) * (p[k].y - p[i].y) - (p[j].y - p[i].y) * (p[k].x - p[i].x)) / 2;
}

double polygon_area(const std::vector<Vec2>& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

TEST(Triangulate, TrianglesCoverTheShapeExactlyEitherWayRound) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
  };
  std::vector<Case> cases{
      {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
      {"L, concave", {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}},
      {"points in a line", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}},
      {"a hook like a flag", {{0, 0}, {1, 0}, {3, 2}, {2.5, 5}, {2.2, 4.6}, {2, 2.5}, {0, 1}}},
  };
  for (Case c : std::vector<Case>(cases)) {  // and each again turning the other way
    std::reverse(c.outline.begin(), c.outline.end());
    cases.push_back({c.name, c.outline});
  }
  for (const Case& c : cases) {
    const std::vector<int> idx = engine::triangulate(c.outline);
    ASSERT_EQ(idx.size() % 3, 0u) << c.name;
    const double whole = polygon_area(c.outline);
    double sum = 0;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
      for (int k = 0; k < 3; ++k) ASSERT_LT(static_cast<std::size_t>(idx[t + k]), c.outline.size());
      const double a =
          area(c.outline, static_cast<std::size_t>(idx[t]), static_cast<std::size_t>(idx[t + 1]),
               static_cast<std::size_t>(idx[t + 2]));
      EXPECT_GT(a * whole, 0) << c.name << ": a triangle turned the wrong way or flat";
      sum += a;
    }
    // Same total area, and none turned back: they cover it without overlap or gaps.
    EXPECT_NEAR(sum, whole, 1e-9) << c.name;
  }
  EXPECT_TRUE(engine::triangulate(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
}

}  // namespace
