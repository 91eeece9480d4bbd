#include "engine/polygon.h"

#include <numeric>

namespace engine {

namespace {

double cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside or on the edge of the triangle abc, turning the way `sign` says.
bool in_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, double sign) {
  return sign * cross(a, b, p) >= 0 && sign * cross(b, c, p) >= 0 && sign * cross(c, a, p) >= 0;
}

}  // namespace

std::vector<int> triangulate(std::span<const Vec2> outline) {
  std::vector<int> out;
  if (outline.size() < 3) return out;
  double area = 0;  // twice the signed area: its sign tells which way the outline turns
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  const double sign = area >= 0 ? 1 : -1;
  std::vector<int> left(outline.size());
  std::iota(left.begin(), left.end(), 0);
  auto at = [&](std::size_t k) { return outline[static_cast<std::size_t>(left[k])]; };
  while (left.size() > 3) {
    bool cut = false;
    const std::size_t n = left.size();
    for (std::size_t i = 0; i < n && !cut; ++i) {
      const std::size_t p = (i + n - 1) % n, q = (i + 1) % n;
      const Vec2 a = at(p), b = at(i), c = at(q);
      const double turn = sign * cross(a, b, c);
      if (turn < 0) continue;  // a reflex corner is no ear
      if (turn == 0) {         // in a straight line: drop the middle point
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
        cut = true;
        break;
      }
      bool empty = true;
      for (std::size_t j = 0; j < n && empty; ++j) {
        if (j == p || j == i || j == q) continue;
        empty = !in_triangle(at(j), a, b, c, sign);
      }
      if (!empty) continue;
      out.insert(out.end(), {left[p], left[i], left[q]});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
    }
    if (!cut) return out;  // crosses itself: no ear left
  }
  if (sign * cross(at(0), at(1), at(2)) > 0) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

}  // namespace engine
