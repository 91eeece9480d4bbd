/*
 * Draws the basic screen elements and keeps the state behind buttons, sliders and scrolling.
 * Drawing places things from the origin and tint in DrawState, while touch areas are worked out
 * from global_position(). State changes go through methods such as press(), set_value() and
 * scroll_to(), which keep the limits and raise the signals; drawing then reads the result. A Label
 * also records the room it took while drawing, so its drawn_size() reflects the last draw.
 */
#include "engine/widgets.h"

#include <algorithm>
#include <cmath>

namespace engine {

Sprite::Sprite(Node& parent, std::string name, std::string texture_, Vec2 size_)
    : Node(parent, std::move(name)), texture(std::move(texture_)), size(size_) {}

Vec2 Sprite::top_left(Vec2 origin) const {
  const Vec2 at = origin + offset;
  return centered ? at - size * 0.5 : at;
}

void Sprite::draw(Canvas& canvas, const DrawState& at) const {
  if (texture.empty()) return;
  const Vec2 tl = top_left(at.origin);
  canvas.image(texture, ImageDraw{{tl.x, tl.y, size.x, size.y}, region, at.tint, flip_h, flip_v});
}

void Sprite::describe(Fields& out) const {
  out.push_back({"texture", texture});
  out.push_back({"flip_h", flip_h});
  out.push_back({"flip_v", flip_v});
}

const std::string* AnimatedSprite::current_texture() const {
  // A frame index past the end falls back to the plain texture, and null means there is nothing to
  // draw.
  if (frame < frames.size()) return &frames[frame];
  return texture.empty() ? nullptr : &texture;
}

void AnimatedSprite::draw(Canvas& canvas, const DrawState& at) const {
  const std::string* t = current_texture();
  if (!t) return;
  const Vec2 tl = top_left(at.origin);
  canvas.image(*t, ImageDraw{{tl.x, tl.y, size.x, size.y}, region, at.tint, flip_h, flip_v});
}

Label::Label(Node& parent, std::string name, std::string text_)
    : Node(parent, std::move(name)), text(std::move(text_)) {}

namespace {
// The first n code points of a UTF-8 text.
std::string_view first_code_points(std::string_view s, int n) {
  std::size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    // Steps over the lead byte, then over its continuation bytes (10xxxxxx), so the cut never
    // splits a character: two code points of "né" are three bytes.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}
}  // namespace

// Fills lines greedily, paragraph by paragraph. Empty text gives one empty line, and a trailing
// "\n" adds an empty line at the end, because the outer loop also runs with start equal to the
// text's size.
std::vector<std::string> wrap_lines(Canvas& canvas, std::string_view text, double width,
                                    double size, Font font) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view para =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::string line;
    std::size_t i = 0;
    while (i < para.size()) {
      const std::size_t sp = para.find(' ', i);
      const std::string_view word =
          para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
      const std::string candidate =
          line.empty() ? std::string(word) : line + " " + std::string(word);
      // A word is accepted unmeasured on an empty line, so one wider than the width gets a line of
      // its own and sticks out instead of being split.
      if (!line.empty() && canvas.text_width(candidate, size, font) > width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = candidate;
      }
      if (sp == std::string_view::npos) break;
      i = sp + 1;
    }
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

double Label::fitted_size(Canvas& canvas, std::string_view shown) const {
  // Wrapping decides which limit counts: fit_width is ignored while wrap_width is set, and
  // max_lines is ignored without it.
  const bool by_width = wrap_width <= 0 && fit_width > 0;
  const bool by_lines = wrap_width > 0 && max_lines > 0;
  if (!by_width && !by_lines) return size;
  auto fits = [&](double s) {
    if (by_width) return canvas.text_width(shown, s, font) <= fit_width;
    const auto lines = wrap_lines(canvas, shown, wrap_width, s, font);
    if (static_cast<int>(lines.size()) > max_lines) return false;
    for (const std::string& l : lines) {
      if (canvas.text_width(l, s, font) > wrap_width) return false;  // one word too long
    }
    return true;
  };
  // Shrinks in steps of 5 percent, for example 28, 26.6, 25.27, so the result can be a little
  // smaller than the largest size that fits. A min_fit_size at or above size leaves size
  // unchanged.
  double s = size;
  while (s > min_fit_size && !fits(s)) s = std::max(min_fit_size, s * 0.95);
  return s;
}

void Label::draw(Canvas& canvas, const DrawState& at) const {
  const std::string_view shown =
      visible_characters < 0 ? std::string_view(text) : first_code_points(text, visible_characters);
  // Cleared first, so a label showing nothing reports just its min_size.
  drawn_ = {};
  if (shown.empty()) return;
  // Typed captions reveal a text bit by bit: the size is chosen for the whole of it.
  const double em = fitted_size(canvas, text);
  const TextDraw how{at.origin, em, color * at.tint, align, font};
  if (wrap_width <= 0) {
    canvas.text(shown, how);
    drawn_ = {canvas.text_width(shown, em, font), em * line_spacing};
    return;
  }
  const auto lines = wrap_lines(canvas, shown, wrap_width, em, font);
  TextDraw line_how = how;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    line_how.pos = at.origin + Vec2{0, static_cast<double>(i) * em * line_spacing};
    // Empty lines draw nothing but still take their height, since the position comes from the
    // line's index.
    if (!lines[i].empty()) canvas.text(lines[i], line_how);
  }
  drawn_ = {wrap_width, static_cast<double>(lines.size()) * em * line_spacing};
}

void Label::describe(Fields& out) const {
  out.push_back({"text", text});
  out.push_back({"visible_characters", static_cast<std::int64_t>(visible_characters)});
}

ColorRect::ColorRect(Node& parent, std::string name, Vec2 size_, Color color_)
    : Node(parent, std::move(name)), size(size_), color(color_) {}

void ColorRect::draw(Canvas& canvas, const DrawState& at) const {
  canvas.rect({at.origin.x, at.origin.y, size.x, size.y}, color * at.tint);
}

bool ColorRect::absorbs_touch(Vec2 pos) const {
  if (!blocks_touches) return false;
  const Vec2 g = global_position();
  return Rect{g.x, g.y, size.x, size.y}.contains(pos);
}

TouchButton::TouchButton(Node& parent, std::string name, Vec2 size_)
    : Node(parent, std::move(name)), size(size_) {}

void TouchButton::press() {
  if (disabled) return;
  // Counts fingers: two presses and two releases take holders_ through 1, 2, 1, 0, raising pressed
  // at the first 1 and released at 0.
  if (++holders_ == 1) pressed.raise();
}

void TouchButton::release() {
  // A release without a counted press, such as one made while disabled, is ignored. There is no
  // check of disabled here, so a button disabled while held can still be let go.
  if (holders_ == 0) return;
  if (--holders_ == 0) released.raise();
}

Rect TouchButton::global_rect() const {
  const Vec2 g = global_position();
  return {g.x, g.y, size.x, size.y};
}

void TouchButton::draw(Canvas& canvas, const DrawState& at) const {
  const Rect r{at.origin.x, at.origin.y, size.x, size.y};
  // While held without a pressed_texture, the button keeps its normal picture.
  const std::string& pic = (holders_ > 0 && !pressed_texture.empty()) ? pressed_texture : texture;
  if (!pic.empty()) {
    canvas.image(pic, ImageDraw{r, std::nullopt, at.tint, false, false});
  } else if (size.x > 0 && size.y > 0) {
    canvas.rect(r, color * at.tint);
  }
  if (const std::string shown = caption(); !shown.empty()) {
    // The text is placed by its baseline, so it goes 0.35 em below the middle to look centred: 9.8
    // units for a size of 28.
    canvas.text(shown, TextDraw{{r.x + r.w / 2, r.y + r.h / 2 + text_size * 0.35},
                                text_size,
                                text_color * at.tint,
                                Align::center,
                                Font::text});
  }
}

void TouchButton::describe(Fields& out) const {
  out.push_back({"pressed", holders_ > 0});
  out.push_back({"disabled", disabled});
  out.push_back({"text", text});
}

// The starting value is stored as given, without the clamping and rounding of set_value(), and
// raises no signal.
Slider::Slider(Node& parent, std::string name, double min, double max, double step_, double value)
    : Node(parent, std::move(name)), min_value(min), max_value(max), step(step_), value_(value) {}

void Slider::set_value(double v) {
  v = std::clamp(v, min_value, max_value);
  if (step > 0) v = min_value + std::round((v - min_value) / step) * step;
  // Rounding can leave the range again: with 0 to 10 and step 4, the value 10 is 2.5 steps, rounds
  // to 3 and becomes 12, which is brought back to 10.
  v = std::clamp(v, min_value, max_value);
  if (v == value_) return;
  // Stored before the signal, so listeners that ask value() see the new one.
  value_ = v;
  value_changed.raise(value_);
}

double Slider::value_at(double screen_x) const {
  const double x0 = global_position().x;
  // A slider at x 100 and 240 wide gives t = 0.25 for screen x 160. Positions beyond the ends
  // count as the ends; the step is left to set_value().
  const double t = size.x > 0 ? std::clamp((screen_x - x0) / size.x, 0.0, 1.0) : 0.0;
  return min_value + t * (max_value - min_value);
}

Rect Slider::global_rect() const {
  const Vec2 g = global_position();
  return {g.x, g.y, size.x, size.y};
}

void Slider::draw(Canvas& canvas, const DrawState& at) const {
  const double t = max_value > min_value ? (value_ - min_value) / (max_value - min_value) : 0.0;
  const double mid = at.origin.y + size.y / 2;
  canvas.rect({at.origin.x, mid - 3, size.x, 6}, Color{0.3f, 0.3f, 0.35f, 1} * at.tint);
  canvas.rect({at.origin.x, mid - 3, size.x * t, 6}, Color{0.95f, 0.75f, 0.2f, 1} * at.tint);
  // The knob is 16 wide and centred on the value, so it reaches 8 units past the bar at either
  // end.
  canvas.rect({at.origin.x + size.x * t - 8, at.origin.y, 16, size.y}, Color::white() * at.tint);
}

void Slider::describe(Fields& out) const {
  out.push_back({"value", value_});
}

ScrollArea::ScrollArea(Node& parent, std::string name, Vec2 size_)
    : Node(parent, std::move(name)), size(size_), content(*this, "content") {}

void ScrollArea::scroll_to(double y) {
  // Content shorter than the viewport pins the scroll to 0. The limit is applied here, so after a
  // change of content_height the old scroll stays until the next call.
  scroll_ = std::clamp(y, 0.0, std::max(0.0, content_height - size.y));
  content.set_position({0, -scroll_});
}

Rect ScrollArea::global_rect() const {
  const Vec2 g = global_position();
  return {g.x, g.y, size.x, size.y};
}

void ScrollArea::draw(Canvas& canvas, const DrawState& at) const {
  if (content_height <= size.y) return;  // nothing to scroll: no bar
  constexpr double kBar = 8;
  const Rect track{at.origin.x + size.x - kBar, at.origin.y, kBar, size.y};
  if (draw_track) canvas.rect(track, track_color * at.tint);
  // The thumb's share of the track equals the visible share of the content, but at least 24 units:
  // a view of 400 over 1000 gives 160.
  const double h = std::max(24.0, size.y * size.y / content_height);
  // Maps the scroll range onto the free track: in that example, scroll 300 of 600 puts the thumb
  // at 120 of 240. The early return above keeps the divisor positive.
  const double y = (size.y - h) * scroll_ / (content_height - size.y);
  canvas.rect({track.x, track.y + y, kBar, h}, thumb_color * at.tint);
}

void ScrollArea::describe(Fields& out) const {
  out.push_back({"scroll", scroll_});
  out.push_back({"content_height", content_height});
  out.push_back({"draw_track", draw_track});
}

}  // namespace engine
