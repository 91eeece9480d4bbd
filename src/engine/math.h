#pragma once
// Small value types. Positions and sizes are in screen units (the logical screen is 1280 x 720).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

// Game time adds up frame times of 1/60 s, which are not exact in binary: moments within this
// many seconds of each other count as the same moment.
inline constexpr double kTimeEpsilon = 1e-9;

struct Vec2 {
  double x = 0;
  double y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
  friend Vec2 operator*(double k, Vec2 a) { return {a.x * k, a.y * k}; }
  Vec2& operator+=(Vec2 b) {
    x += b.x;
    y += b.y;
    return *this;
  }
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

// Axis-aligned rectangle: top-left corner and size.
struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  // Open intervals: rectangles that only touch do not overlap.
  bool overlaps(const Rect& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  bool contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  Rect moved(Vec2 d) const { return {x + d.x, y + d.y, w, h}; }
  // The part shared with o (empty, of no width or height, when they do not overlap).
  Rect intersected(const Rect& o) const {
    const double ix = std::max(x, o.x), iy = std::max(y, o.y);
    return {ix, iy, std::max(0.0, std::min(right(), o.right()) - ix),
            std::max(0.0, std::min(bottom(), o.bottom()) - iy)};
  }
  // Whether o lies wholly inside, with `slack` units to spare on each side.
  bool contains(const Rect& o, double slack = 0) const {
    return o.x >= x - slack && o.y >= y - slack && o.right() <= right() + slack &&
           o.bottom() <= bottom() + slack;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Linear RGBA, each 0..1. Colours multiply what they tint.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  friend Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
};

// A colour gradient: colours at offsets 0..1, straight lines between them.
struct Gradient {
  struct Stop {
    double offset;
    Color color;
  };
  std::vector<Stop> stops;  // by offset
  Color at(double t) const {
    if (stops.empty()) return Color::white();
    if (t <= stops.front().offset) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
      if (t <= stops[i].offset) {
        const Stop& a = stops[i - 1];
        const Stop& b = stops[i];
        const double span = b.offset - a.offset;
        const double k = span > 0 ? (t - a.offset) / span : 1.0;
        auto f = [k](float p, float q) { return static_cast<float>(p + (q - p) * k); };
        return {f(a.color.r, b.color.r), f(a.color.g, b.color.g), f(a.color.b, b.color.b),
                f(a.color.a, b.color.a)};
      }
    }
    return stops.back().color;
  }
};

inline double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}
inline Vec2 lerp(Vec2 a, Vec2 b, double t) {
  return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
inline Color lerp(Color a, Color b, double t) {
  auto f = [t](float p, float q) { return static_cast<float>(p + (q - p) * t); };
  return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)};
}

}  // namespace engine
