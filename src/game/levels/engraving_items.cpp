#include "game/levels/engraving_items.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/polygon.h"

namespace game::engraving {

namespace {

struct P {
  double x, y;
};

// One cubic Bezier piece of an outline, in staff spaces.
struct Curve {
  P a, c1, c2, b;
};

constexpr P bezier(const Curve& c, double t) {
  const double u = 1 - t;
  const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
  return {k0 * c.a.x + k1 * c.c1.x + k2 * c.c2.x + k3 * c.b.x,
          k0 * c.a.y + k1 * c.c1.y + k2 * c.c2.y + k3 * c.b.y};
}

// An eighth's flag on a stem going up, in spaces from the stem tip (x right, y down the stem):
// it leaves the stem's top, swells out to the right and narrows to a tail three spaces down,
// then returns along a hollow inner edge to the stem two thirds of a space below the tip.
constexpr double kFlagRoot = 0.65;  // how far down the stem the flag holds on
constexpr std::array<Curve, 4> kFlagCurves{{
    {{0, 0}, {0.3, 0.5}, {1.0, 0.9}, {1.0, 1.9}},
    {{1.0, 1.9}, {1.0, 2.4}, {0.9, 2.75}, {0.7, 3.05}},
    {{0.7, 3.05}, {0.85, 2.7}, {0.87, 2.4}, {0.82, 2.15}},
    {{0.82, 2.15}, {0.84, 1.7}, {0.45, 1.0}, {0, kFlagRoot}},
}};
constexpr int kFlagSteps = 8;        // points per curve
constexpr double kFlagWidth = 1.05;  // spaces, the widest point with some margin

constexpr std::array<P, kFlagCurves.size() * kFlagSteps + 2> make_flag_outline() {
  std::array<P, kFlagCurves.size() * kFlagSteps + 2> out{};
  std::size_t n = 0;
  for (const Curve& c : kFlagCurves) {
    for (int i = 0; i < kFlagSteps; ++i) out[n++] = bezier(c, static_cast<double>(i) / kFlagSteps);
  }
  out[n] = {-0.06, kFlagRoot};  // back up the stem (a little inside it) to the start
  out[n + 1] = {-0.06, 0};
  return out;
}
constexpr auto kFlagOutline = make_flag_outline();

constexpr double kFlagDepth = 3.05;  // spaces from the tip to the tail

// The flag's outline filled, and stroked a unit wide so its edges stay smooth where a unit is
// several pixels: one shape of triangles, drawn in one call.
void fill_flag(engine::Canvas& canvas, engine::Vec2 tip, double scale, bool up, engine::Color ink) {
  static const std::vector<int> kFill = [] {
    std::array<engine::Vec2, kFlagOutline.size()> outline{};
    for (std::size_t i = 0; i < outline.size(); ++i) {
      outline[i] = {kFlagOutline[i].x, kFlagOutline[i].y};
    }
    return engine::triangulate(outline);
  }();
  const double k = kSpace * scale;                    // units per space across the stem
  const double along = up ? k : k * kDownFlagSquash;  // ... and along it
  const double dir = up ? 1 : -1;
  constexpr double kStroke = 1.0;                          // units
  constexpr std::size_t kEdges = kFlagOutline.size() - 2;  // not back up the stem
  std::vector<engine::Vec2> points;
  points.reserve(kFlagOutline.size() + 4 * kEdges);
  for (const P p : kFlagOutline) points.push_back({tip.x + p.x * k, tip.y + dir * p.y * along});
  std::vector<int> indices(kFill);
  indices.reserve(kFill.size() + 6 * kEdges);
  for (std::size_t i = 0; i < kEdges; ++i) {
    // A stroke from one outline point to the next: a quad, as a canvas line is drawn.
    const engine::Vec2 a = points[i], b = points[i + 1];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) continue;
    const engine::Vec2 n{-(b.y - a.y) / len * kStroke / 2, (b.x - a.x) / len * kStroke / 2};
    const int first = static_cast<int>(points.size());
    points.insert(points.end(), {a + n, b + n, a - n, b - n});
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
  }
  canvas.triangles(points, indices, ink);
}

}  // namespace

double flag_width(double scale) {
  return kFlagWidth * kSpace * scale;
}

double flags_reach(int flags, double scale, bool up) {
  if (flags <= 0) return 0;
  const double reach = kFlagDepth * kSpace + (flags - 1) * kFlagPitch;
  return reach * scale * (up ? 1 : kDownFlagSquash);
}

void Items::line(engine::Vec2 a, engine::Vec2 b, double width) {
  Item it;
  it.kind = Item::Kind::line;
  it.a = a;
  it.b = b;
  it.size = width;
  it.x0 = std::min(a.x, b.x) - width / 2;
  it.x1 = std::max(a.x, b.x) + width / 2;
  items_.push_back(it);
}

void Items::rect(const engine::Rect& r) {
  Item it;
  it.kind = Item::Kind::rect;
  it.a = {r.x, r.y};
  it.b = {r.w, r.h};
  it.x0 = r.x;
  it.x1 = r.right();
  items_.push_back(it);
}

void Items::glyph(const Glyph& g, double scale, double ink_left, double baseline,
                  engine::Font font) {
  Item it;
  it.kind = Item::Kind::glyph;
  it.font = font;
  it.text = g.text;
  it.size = kEm * scale;
  it.a = {ink_left - g.x0 * kFontUnit * scale, baseline};
  it.x0 = ink_left;
  it.x1 = ink_left + g.width(scale);
  items_.push_back(it);
}

void Items::flag(engine::Vec2 tip, double scale, bool up) {
  Item it;
  it.kind = Item::Kind::flag;
  it.a = tip;
  it.size = scale;
  it.up = up;
  it.x0 = tip.x - kStemWidth / 2;
  it.x1 = tip.x + flag_width(scale);
  items_.push_back(it);
}

void Items::dot(engine::Vec2 at, double diameter) {
  const double scale = diameter / kAugmentationDot.width(1);
  glyph(kAugmentationDot, scale, at.x - diameter / 2, at.y + kDotCentre * kFontUnit * scale);
}

void draw_item(engine::Canvas& canvas, const Item& item, engine::Vec2 origin, engine::Color ink) {
  switch (item.kind) {
    case Item::Kind::line:
      canvas.line(item.a + origin, item.b + origin, item.size, ink);
      break;
    case Item::Kind::rect:
      canvas.rect({item.a.x + origin.x, item.a.y + origin.y, item.b.x, item.b.y}, ink);
      break;
    case Item::Kind::glyph:
      canvas.text(item.text, engine::TextDraw{item.a + origin, item.size, ink, engine::Align::left,
                                              item.font});
      break;
    case Item::Kind::flag:
      fill_flag(canvas, item.a + origin, item.size, item.up, ink);
      break;
  }
}

}  // namespace game::engraving
