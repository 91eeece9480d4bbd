#include "platform/headless/recording_canvas.h"

#include <algorithm>

namespace headless {

using engine::Color;
using engine::Rect;

void RecordingCanvas::image(std::string_view path, const engine::ImageDraw& how) {
  calls.push_back(
      {Call::Kind::image, std::string(path), how.dst, how.color, how.flip_h, how.flip_v});
}

void RecordingCanvas::rect(const Rect& r, Color color) {
  calls.push_back({Call::Kind::rect, {}, r, color});
}

void RecordingCanvas::gradient(const Rect& r, Color from, Color /*to*/, bool /*vertical*/) {
  calls.push_back({Call::Kind::gradient, {}, r, from});
}

void RecordingCanvas::line(engine::Vec2 a, engine::Vec2 b, double /*width*/, Color color) {
  calls.push_back({Call::Kind::line, {}, Rect{a.x, a.y, b.x - a.x, b.y - a.y}, color});
}

void RecordingCanvas::text(std::string_view utf8, const engine::TextDraw& how) {
  calls.push_back(
      {Call::Kind::text, std::string(utf8), Rect{how.pos.x, how.pos.y, 0, how.size}, how.color});
}

void RecordingCanvas::triangles(std::span<const engine::Vec2> points, std::span<const int> indices,
                                Color color) {
  Call c{Call::Kind::triangles, {}, {}, color};
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const int i : indices) {
    const engine::Vec2 p = points[static_cast<std::size_t>(i)];
    if (c.points.empty()) {
      x0 = x1 = p.x;
      y0 = y1 = p.y;
    }
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
    c.points.push_back(p);
  }
  c.rect = Rect{x0, y0, x1 - x0, y1 - y0};
  calls.push_back(std::move(c));
}

std::vector<const RecordingCanvas::Call*> RecordingCanvas::images(std::string_view part) const {
  std::vector<const Call*> out;
  for (const Call& c : calls) {
    if (c.kind == Call::Kind::image && c.what.find(part) != std::string::npos) out.push_back(&c);
  }
  return out;
}

bool RecordingCanvas::drew_text(std::string_view text) const {
  for (const Call& c : calls) {
    if (c.kind == Call::Kind::text && c.what == text) return true;
  }
  return false;
}

}  // namespace headless
