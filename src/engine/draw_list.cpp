#include "engine/draw_list.h"

namespace engine {

void DrawList::image(std::string_view path, const ImageDraw& how) {
  Call c;
  c.kind = Call::Kind::image;
  c.what = path;
  c.image = how;
  calls_.push_back(std::move(c));
}

void DrawList::rect(const Rect& r, Color color) {
  Call c;
  c.kind = Call::Kind::rect;
  c.image.dst = r;
  c.color = color;
  calls_.push_back(std::move(c));
}

void DrawList::gradient(const Rect& r, Color from, Color to, bool vertical) {
  Call c;
  c.kind = Call::Kind::gradient;
  c.image.dst = r;
  c.color = from;
  c.to = to;
  c.vertical = vertical;
  calls_.push_back(std::move(c));
}

void DrawList::line(Vec2 a, Vec2 b, double width, Color color) {
  Call c;
  c.kind = Call::Kind::line;
  c.image.dst = {a.x, a.y, b.x, b.y};
  c.width = width;
  c.color = color;
  calls_.push_back(std::move(c));
}

void DrawList::text(std::string_view utf8, const TextDraw& how) {
  Call c;
  c.kind = Call::Kind::text;
  c.what = utf8;
  c.text = how;
  calls_.push_back(std::move(c));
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
  calls_.push_back(std::move(c));
}

void DrawList::push_clip(const Rect& r) {
  Call c;
  c.kind = Call::Kind::push_clip;
  c.image.dst = r;
  calls_.push_back(std::move(c));
}

void DrawList::pop_clip() {
  Call c;
  c.kind = Call::Kind::pop_clip;
  calls_.push_back(std::move(c));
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

void DrawList::clear() {
  calls_.clear();
  points_.clear();
  indices_.clear();
}

}  // namespace engine
