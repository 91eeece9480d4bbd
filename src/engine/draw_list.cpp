#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DrawList::add(Call c, const Rect& bounds) {
  constexpr double kMargin = 2;  // units: smoothing and rounding to pixels spill a little
  c.bounds = {bounds.x - kMargin, bounds.y - kMargin, bounds.w + 2 * kMargin,
              bounds.h + 2 * kMargin};
  calls_.push_back(std::move(c));
}

void DrawList::image(std::string_view path, const ImageDraw& how) {
  Call c;
  c.kind = Call::Kind::image;
  c.what = path;
  c.image = how;
  add(std::move(c), how.dst);
}

void DrawList::rect(const Rect& r, Color color) {
  Call c;
  c.kind = Call::Kind::rect;
  c.image.dst = r;
  c.color = color;
  add(std::move(c), r);
}

void DrawList::gradient(const Rect& r, Color from, Color to, bool vertical) {
  Call c;
  c.kind = Call::Kind::gradient;
  c.image.dst = r;
  c.color = from;
  c.to = to;
  c.vertical = vertical;
  add(std::move(c), r);
}

void DrawList::line(Vec2 a, Vec2 b, double width, Color color) {
  Call c;
  c.kind = Call::Kind::line;
  c.image.dst = {a.x, a.y, b.x, b.y};
  c.width = width;
  c.color = color;
  add(std::move(c), Rect{std::min(a.x, b.x) - width, std::min(a.y, b.y) - width,
                         std::abs(b.x - a.x) + 2 * width, std::abs(b.y - a.y) + 2 * width});
}

void DrawList::text(std::string_view utf8, const TextDraw& how) {
  Call c;
  c.kind = Call::Kind::text;
  c.what = utf8;
  c.text = how;
  // Glyphs reach well above the baseline and below it (a clef most of all), and a little
  // beyond their advance on either side.
  const double w = text_width(utf8, how.size, how.font);
  const double left = how.align == Align::left     ? how.pos.x
                      : how.align == Align::center ? how.pos.x - w / 2
                                                   : how.pos.x - w;
  add(std::move(c),
      Rect{left - how.size, how.pos.y - 2 * how.size, w + 2 * how.size, 3 * how.size});
}

void DrawList::triangles(std::span<const Vec2> points, std::span<const int> indices, Color color) {
  Call c;
  c.kind = Call::Kind::triangles;
  c.color = color;
  c.first = static_cast<std::uint32_t>(points_.size());
  c.count = static_cast<std::uint32_t>(points.size());
  c.index_first = static_cast<std::uint32_t>(indices_.size());
  c.index_count = static_cast<std::uint32_t>(indices.size());
  points_.insert(points_.end(), points.begin(), points.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  Rect box;
  if (!points.empty()) {
    double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Vec2 p : points) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    box = {x0, y0, x1 - x0, y1 - y0};
  }
  add(std::move(c), box);
}

void DrawList::push_clip(const Rect& r) {
  Call c;
  c.kind = Call::Kind::push_clip;
  c.image.dst = r;
  add(std::move(c), r);
}

void DrawList::pop_clip() {
  Call c;
  c.kind = Call::Kind::pop_clip;
  add(std::move(c), Rect{});
}

double DrawList::text_width(std::string_view utf8, double size, Font font) {
  return measure_ ? measure_->text_width(utf8, size, font) : Canvas::text_width(utf8, size, font);
}

void DrawList::replay(Canvas& canvas) const {
  for (const Call& c : calls_) {
    const Rect& r = c.image.dst;
    switch (c.kind) {
      case Call::Kind::image:
        canvas.image(c.what, c.image);
        break;
      case Call::Kind::rect:
        canvas.rect(r, c.color);
        break;
      case Call::Kind::gradient:
        canvas.gradient(r, c.color, c.to, c.vertical);
        break;
      case Call::Kind::line:
        canvas.line({r.x, r.y}, {r.w, r.h}, c.width, c.color);
        break;
      case Call::Kind::text:
        canvas.text(c.what, c.text);
        break;
      case Call::Kind::triangles:
        canvas.triangles(std::span(points_).subspan(c.first, c.count),
                         std::span(indices_).subspan(c.index_first, c.index_count), c.color);
        break;
      case Call::Kind::push_clip:
        canvas.push_clip(r);
        break;
      case Call::Kind::pop_clip:
        canvas.pop_clip();
        break;
    }
  }
}

void DrawList::replay(Canvas& canvas, const Rect& area) const {
  canvas.push_clip(area);
  canvas.rect(area, Color{0, 0, 0, 1});  // what a cleared screen holds
  replay(canvas);
  canvas.pop_clip();
}

std::optional<Rect> DrawList::changed_area(const DrawList& shown, const Rect& whole) const {
  if (*this == shown) return std::nullopt;
  const auto same = [&](std::size_t i, std::size_t j) {
    const Call &a = calls_[i], &b = shown.calls_[j];
    if (a.kind != Call::Kind::triangles) return a == b;
    // Triangles: the same points and indices, wherever each list keeps them.
    Call moved = a;
    moved.first = b.first;
    moved.index_first = b.index_first;
    if (!(moved == b)) return false;
    return std::equal(points_.begin() + a.first, points_.begin() + a.first + a.count,
                      shown.points_.begin() + b.first) &&
           std::equal(indices_.begin() + a.index_first,
                      indices_.begin() + a.index_first + a.index_count,
                      shown.indices_.begin() + b.index_first);
  };
  const std::size_t n = calls_.size(), m = shown.calls_.size();
  std::size_t head = 0;
  while (head < n && head < m && same(head, head)) ++head;
  std::size_t tail = 0;
  while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) ++tail;
  // Calls both frames share after the differing ones draw the same only under the same clips.
  const auto clips_before = [](const std::vector<Call>& calls, std::size_t end) {
    std::vector<Rect> stack;
    for (std::size_t i = 0; i < end; ++i) {
      if (calls[i].kind == Call::Kind::push_clip) stack.push_back(calls[i].image.dst);
      if (calls[i].kind == Call::Kind::pop_clip && !stack.empty()) stack.pop_back();
    }
    return stack;
  };
  if (clips_before(calls_, n - tail) != clips_before(shown.calls_, m - tail)) return whole;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  const auto take = [&](const std::vector<Call>& calls, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const Call& c = calls[i];
      if (c.kind == Call::Kind::push_clip || c.kind == Call::Kind::pop_clip) continue;
      const Rect& r = c.bounds;
      if (!any) {
        x0 = r.x, y0 = r.y, x1 = r.right(), y1 = r.bottom();
        any = true;
      }
      x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
      x1 = std::max(x1, r.right()), y1 = std::max(y1, r.bottom());
    }
  };
  take(calls_, head, n - tail);
  take(shown.calls_, head, m - tail);
  if (!any) return Rect{};
  // Whole units, outwards, within the screen.
  x0 = std::max(whole.x, std::floor(x0)), y0 = std::max(whole.y, std::floor(y0));
  x1 = std::min(whole.right(), std::ceil(x1)), y1 = std::min(whole.bottom(), std::ceil(y1));
  return Rect{x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

void DrawList::clear() {
  calls_.clear();
  points_.clear();
  indices_.clear();
}

}  // namespace engine
