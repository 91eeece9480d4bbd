#include "platform/headless/recording_canvas.h"

#include <algorithm>

#include "engine/widgets.h"
#include "platform/headless/text_measure.h"

namespace headless {

using engine::Color;
using engine::Rect;

namespace {

Rect positive(const Rect& r) {
  return {std::min(r.x, r.right()), std::min(r.y, r.bottom()), std::abs(r.w), std::abs(r.h)};
}

}  // namespace

RecordingCanvas::Call& RecordingCanvas::record(Call::Kind kind, std::string what, const Rect& r,
                                               Color color) {
  Call& c = calls.emplace_back();
  c.kind = kind;
  c.what = std::move(what);
  c.rect = r;
  c.color = color;
  c.bounds = positive(r);
  if (!clips_.empty()) c.clip = clips_.back();
  c.node = node_;
  return c;
}

void RecordingCanvas::image(std::string_view path, const engine::ImageDraw& how) {
  Call& c = record(Call::Kind::image, std::string(path), how.dst, how.color);
  c.flip_h = how.flip_h;
  c.flip_v = how.flip_v;
}

void RecordingCanvas::rect(const Rect& r, Color color) {
  record(Call::Kind::rect, {}, r, color);
}

void RecordingCanvas::gradient(const Rect& r, Color from, Color /*to*/, bool /*vertical*/) {
  record(Call::Kind::gradient, {}, r, from);
}

void RecordingCanvas::line(engine::Vec2 a, engine::Vec2 b, double /*width*/, Color color) {
  record(Call::Kind::line, {}, Rect{a.x, a.y, b.x - a.x, b.y - a.y}, color);
}

void RecordingCanvas::text(std::string_view utf8, const engine::TextDraw& how) {
  Call& c = record(Call::Kind::text, std::string(utf8), Rect{how.pos.x, how.pos.y, 0, how.size},
                   how.color);
  c.align = how.align;
  c.font = how.font;
  const double w = text_width(utf8, how.size, how.font);
  const double left = how.align == engine::Align::left     ? how.pos.x
                      : how.align == engine::Align::center ? how.pos.x - w / 2
                                                           : how.pos.x - w;
  const Extent e = text_extent_estimate(utf8, how.font);
  c.bounds = {left, how.pos.y - e.ascent * how.size, w, (e.ascent + e.descent) * how.size};
}

void RecordingCanvas::push_clip(const Rect& r) {
  clips_.push_back(clips_.empty() ? r : r.intersected(clips_.back()));
}

void RecordingCanvas::pop_clip() {
  if (!clips_.empty()) clips_.pop_back();
}

void RecordingCanvas::begin_node(const engine::Node& node) {
  node_ = &node;
  std::optional<Rect> area;
  if (const auto* b = dynamic_cast<const engine::TouchButton*>(&node)) {
    if (!b->disabled) area = b->global_rect();
  } else if (const auto* s = dynamic_cast<const engine::Slider*>(&node)) {
    area = s->global_rect();
  } else if (const auto* a = dynamic_cast<const engine::ScrollArea*>(&node)) {
    area = a->global_rect();
  }
  if (area && (area->w <= 0 || area->h <= 0)) area.reset();
  visits.push_back({&node, clips_.empty() ? std::nullopt : std::optional(clips_.back()), area});
}

std::size_t RecordingCanvas::touched_visit(engine::Vec2 pos) const {
  for (std::size_t i = visits.size(); i-- > 0;) {
    const Visit& v = visits[i];
    if (v.clip && !v.clip->contains(pos)) continue;
    if (v.node->absorbs_touch(pos)) return visits.size();
    if (v.touch_area && v.touch_area->contains(pos)) return i;
  }
  return visits.size();
}

const engine::Node* RecordingCanvas::touched(engine::Vec2 pos) const {
  const std::size_t i = touched_visit(pos);
  return i < visits.size() ? visits[i].node : nullptr;
}

double RecordingCanvas::text_width(std::string_view utf8, double size, engine::Font font) {
  return measure_ ? measure_->text_width(utf8, size, font) : text_width_estimate(utf8, size, font);
}

void RecordingCanvas::clear() {
  calls.clear();
  visits.clear();
  clips_.clear();
  node_ = nullptr;
}

void RecordingCanvas::triangles(std::span<const engine::Vec2> points, std::span<const int> indices,
                                Color color) {
  std::vector<engine::Vec2> corners;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const int i : indices) {
    const engine::Vec2 p = points[static_cast<std::size_t>(i)];
    if (corners.empty()) {
      x0 = x1 = p.x;
      y0 = y1 = p.y;
    }
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
    corners.push_back(p);
  }
  record(Call::Kind::triangles, {}, Rect{x0, y0, x1 - x0, y1 - y0}, color).points =
      std::move(corners);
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
