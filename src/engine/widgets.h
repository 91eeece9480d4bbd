#pragma once
// Screen elements that draw or take touches: pictures, text, filled rectangles, touch buttons and
// sliders. Main thread only.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/signal.h"

namespace engine {

// A picture from data/art/, drawn at its size in screen units.
class Sprite : public Node {
 public:
  Sprite(Node& parent, std::string name, std::string texture = {}, Vec2 size = {});
  std::string texture;
  Vec2 size;
  bool centered = true;  // centred on the position, else its top-left corner is there
  Vec2 offset;           // drawing offset from the position
  bool flip_h = false;
  bool flip_v = false;
  std::optional<Rect> region;  // part of the picture, in its pixels
  void draw(Canvas& canvas, const DrawState& at) const override;
  // Top-left corner of the picture on screen for a node at `origin`.
  Vec2 top_left(Vec2 origin) const;
  std::string_view kind() const override { return "Sprite"; }
  void describe(Fields& out) const override;
};

// A picture that shows one of several frames (an animated picture).
class AnimatedSprite : public Sprite {
 public:
  using Sprite::Sprite;
  std::vector<std::string> frames;  // textures
  std::size_t frame = 0;
  const std::string* current_texture() const;
  void draw(Canvas& canvas, const DrawState& at) const override;
  std::string_view kind() const override { return "AnimatedSprite"; }
};

class Label : public Node {
 public:
  Label(Node& parent, std::string name, std::string text = {});
  std::string text;
  double size = 28;  // em size in screen units
  Color color = Color::white();
  Align align = Align::left;
  Font font = Font::text;
  // How many characters (code points) show; -1 shows all.
  int visible_characters = -1;
  // Above 0: the text wraps into lines this wide (units), and "\n" starts a new line. The first
  // baseline lies at the position; each further line `line_spacing` ems below.
  double wrap_width = 0;
  double line_spacing = 1.35;
  // A text too long for its room is drawn smaller, down to `min_fit_size` (units), until it fits:
  // unwrapped, into `fit_width` units (above 0); wrapped, into `max_lines` lines (above 0) none
  // wider than wrap_width. What still does not fit is drawn at the least size.
  double fit_width = 0;
  int max_lines = 0;
  double min_fit_size = 0;
  // The least room the label takes (the layout's minimum size), and the room its last drawing took.
  Vec2 min_size;
  Vec2 drawn_size() const {
    return {std::max(drawn_.x, min_size.x), std::max(drawn_.y, min_size.y)};
  }
  void draw(Canvas& canvas, const DrawState& at) const override;
  std::string_view kind() const override { return "Label"; }
  void describe(Fields& out) const override;

 private:
  // The em size the text is drawn at, `size` or less, as the fitting settings ask.
  double fitted_size(Canvas& canvas, std::string_view shown) const;
  mutable Vec2 drawn_;
};

// Lines of `text` no wider than `width` at em size `size`, measured by the canvas; "\n" breaks.
std::vector<std::string> wrap_lines(Canvas& canvas, std::string_view text, double width,
                                    double size, Font font);

class ColorRect : public Node {
 public:
  ColorRect(Node& parent, std::string name, Vec2 size = {}, Color color = Color::white());
  Vec2 size;
  Color color;
  bool blocks_touches = false;  // a cover: touches on it reach nothing behind it
  void draw(Canvas& canvas, const DrawState& at) const override;
  bool absorbs_touch(Vec2 pos) const override;
  std::string_view kind() const override { return "ColorRect"; }
};

// A button that reports its press and its release. Its touch area is `size` from its position.
// Several fingers may hold it: it is pressed by the first and released by the last.
class TouchButton : public Node {
 public:
  TouchButton(Node& parent, std::string name, Vec2 size = {});
  Vec2 size;
  std::string texture;          // picture while up (optional)
  std::string pressed_texture;  // picture while held (optional)
  std::string text;
  double text_size = 28;
  Color color{0.2f, 0.2f, 0.25f, 0.9f};  // fill when there is no picture
  Color text_color = Color::white();
  bool disabled = false;
  // A finger sliding onto the button presses it (keyboard keys: glissando).
  bool passby_press = false;

  bool is_pressed() const { return holders_ > 0; }
  // One holder more or less; pressed is raised by the first, released by the last.
  void press();
  void release();
  Rect global_rect() const;

  Signal<> pressed;
  Signal<> released;

  void draw(Canvas& canvas, const DrawState& at) const override;
  std::string_view kind() const override { return "TouchButton"; }
  void describe(Fields& out) const override;

 protected:
  // What the button writes on itself: its text, unless a kind of button shows it another way.
  virtual std::string caption() const { return text; }

 private:
  int holders_ = 0;
};

// A horizontal slider. Assigning a value clamps it to the range and rounds it to the step; a
// value that then differs from the current one raises value_changed with it.
class Slider : public Node {
 public:
  Slider(Node& parent, std::string name, double min, double max, double step, double value);
  double min_value;
  double max_value;
  double step;
  Vec2 size{240, 32};
  double value() const { return value_; }
  void set_value(double v);
  // The value under a screen x, for dragging.
  double value_at(double screen_x) const;
  Rect global_rect() const;
  Signal<double> value_changed;
  void draw(Canvas& canvas, const DrawState& at) const override;
  std::string_view kind() const override { return "Slider"; }
  void describe(Fields& out) const override;

 private:
  double value_;
};

// A viewport that scrolls its `content` vertically: dragged by a finger or turned by a mouse
// wheel. Children of `content` outside the viewport are neither drawn nor touched.
class ScrollArea : public Node {
 public:
  ScrollArea(Node& parent, std::string name, Vec2 size);
  Vec2 size;
  Node content;
  double content_height = 0;  // units; scrolling stops at its end
  // The scroll bars' looks: a track style that is empty draws no track at all.
  bool draw_track = true;
  Color track_color{0.85f, 0.82f, 0.76f, 0.8f};
  Color thumb_color{0.55f, 0.5f, 0.44f, 0.9f};

  double scroll() const { return scroll_; }
  void scroll_to(double y);
  void scroll_by(double dy) { scroll_to(scroll_ + dy); }
  Rect global_rect() const;

  std::optional<Rect> child_clip() const override { return Rect{0, 0, size.x, size.y}; }
  void draw(Canvas& canvas, const DrawState& at) const override;
  std::string_view kind() const override { return "ScrollArea"; }
  void describe(Fields& out) const override;

 private:
  double scroll_ = 0;
};

}  // namespace engine
