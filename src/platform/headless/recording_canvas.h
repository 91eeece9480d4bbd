#pragma once
// The drawing twin: records every draw call of a frame, in order, with the node that drew it and
// the clip it was drawn in, and the nodes in the order the draw walk met them, so tests
// can assert "the pressed picture of C4 is shown" and the layout check can look at a whole frame.
// Texts are measured as the window's fonts would draw them, or by another canvas. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/node.h"

namespace headless {

class RecordingCanvas : public engine::Canvas {
 public:
  struct Call {
    enum class Kind { image, rect, gradient, line, text, triangles } kind;
    std::string what;  // image path or text
    // Where: the destination of an image, a rectangle or a gradient; from one end of a line to the
    // other (w, h the way from a to b); for a text its anchor (x, y) and em size (h); for
    // triangles the box around their points.
    engine::Rect rect;
    engine::Color color;
    bool flip_h = false;
    bool flip_v = false;
    // What the call covers on screen: for a text the box its letters take (its measured width,
    // from the top of its tallest letter to the bottom of its deepest); for the others `rect`
    // with its width and height made positive.
    engine::Rect bounds;
    engine::Align align = engine::Align::left;  // texts
    engine::Font font = engine::Font::text;     // texts
    std::optional<engine::Rect> clip;           // the clip it was drawn in, if any
    const engine::Node* node = nullptr;         // who drew it; valid while the frame's nodes live
    std::vector<engine::Vec2> points = {};      // triangles: their corners, three by three
  };
  // A node as the draw walk met it (the walk that touches follow too), with the clip it was
  // drawn in and, for a touch button that takes touches, a slider or a scroll area, its touch area.
  struct Visit {
    const engine::Node* node;
    std::optional<engine::Rect> clip;
    std::optional<engine::Rect> touch_area;
  };

  // Texts are measured by `measure` when one is given (the window's canvas), else by the tables
  // of the game's fonts.
  explicit RecordingCanvas(engine::Canvas* measure = nullptr) : measure_(measure) {}

  void image(std::string_view path, const engine::ImageDraw& how) override;
  void rect(const engine::Rect& r, engine::Color color) override;
  void gradient(const engine::Rect& r, engine::Color from, engine::Color to,
                bool vertical) override;
  void line(engine::Vec2 a, engine::Vec2 b, double width, engine::Color color) override;
  void text(std::string_view utf8, const engine::TextDraw& how) override;
  void triangles(std::span<const engine::Vec2> points, std::span<const int> indices,
                 engine::Color color) override;
  void push_clip(const engine::Rect& r) override;
  void pop_clip() override;
  void begin_node(const engine::Node& node) override;
  double text_width(std::string_view utf8, double size, engine::Font font) override;

  void clear();
  // Draw calls of images whose path contains `part`.
  std::vector<const Call*> images(std::string_view part) const;
  bool drew_text(std::string_view text) const;

  // The node a touch at `pos` reaches in this frame, as the runtime finds it: the last one in
  // draw order that takes the touch there, or nullptr when a cover in front takes it.
  const engine::Node* touched(engine::Vec2 pos) const;
  // The same as the index of its visit; visits.size() for none (a cover, or nothing).
  std::size_t touched_visit(engine::Vec2 pos) const;

  std::vector<Call> calls;
  std::vector<Visit> visits;

 private:
  Call& record(Call::Kind kind, std::string what, const engine::Rect& r, engine::Color color);
  engine::Canvas* measure_;
  std::vector<engine::Rect> clips_;  // each already cut to the one around it
  const engine::Node* node_ = nullptr;
};

}  // namespace headless
