#pragma once
// The drawing interface. Coordinates are logical screen units (1280 x 720, y downwards); the
// platform scales them to the window. Images are named by their path under data/art/.
// Main thread only, during the draw phase of a frame.

#include <optional>
#include <span>
#include <string_view>

#include "engine/math.h"

namespace engine {

class Node;

enum class Font { text, bold, music, emoji };
enum class Align { left, center, right };

struct ImageDraw {
  Rect dst;                      // where, in screen units
  std::optional<Rect> src;       // region of the image in its own pixels; whole image when empty
  Color color = Color::white();  // multiplies the image, transparency included
  bool flip_h = false;           // mirrored left to right
  bool flip_v = false;           // mirrored top to bottom
  friend bool operator==(const ImageDraw&, const ImageDraw&) = default;
};

struct TextDraw {
  Vec2 pos;          // anchor: baseline start (left), centre or end, by align
  double size = 24;  // em size in screen units
  Color color = Color::white();
  Align align = Align::left;
  Font font = Font::text;
  friend bool operator==(const TextDraw&, const TextDraw&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void image(std::string_view path, const ImageDraw& how) = 0;
  virtual void rect(const Rect& r, Color color) = 0;
  // A rectangle whose colour runs from `from` to `to`, left to right or top to bottom.
  virtual void gradient(const Rect& r, Color from, Color to, bool vertical) = 0;
  virtual void line(Vec2 a, Vec2 b, double width, Color color) = 0;
  virtual void text(std::string_view utf8, const TextDraw& how) = 0;
  // A shape filled with one colour, as triangles: each three `indices` into `points` make one
  // (a flag, a tie: one call, however many triangles).
  virtual void triangles(std::span<const Vec2> points, std::span<const int> indices,
                         Color color) = 0;
  // Drawing is limited to the rectangle until the matching pop; clips nest by intersection.
  virtual void push_clip(const Rect& /*r*/) {}
  virtual void pop_clip() {}
  // Called by the draw walk before each node draws itself, so a canvas that records can tell
  // which node drew what.
  virtual void begin_node(const Node& /*node*/) {}
  // Width of a text in screen units; this estimate serves canvases that do not measure.
  virtual double text_width(std::string_view utf8, double size, Font /*font*/) {
    double chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80 ? 1 : 0;
    return chars * size * 0.55;
  }
};

}  // namespace engine
