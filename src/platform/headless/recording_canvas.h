#pragma once
// The drawing twin: records every draw call of a frame, so tests can assert "the pressed picture
// of C4 is shown". Main thread only.

#include <string>
#include <vector>

#include "engine/canvas.h"

namespace headless {

class RecordingCanvas : public engine::Canvas {
 public:
  struct Call {
    enum class Kind { image, rect, gradient, line, text, triangles } kind;
    std::string what;   // image path or text
    engine::Rect rect;  // triangles: the box around their points
    engine::Color color;
    bool flip_h = false;
    bool flip_v = false;
    std::vector<engine::Vec2> points = {};  // triangles: their corners, three by three
  };
  void image(std::string_view path, const engine::ImageDraw& how) override;
  void rect(const engine::Rect& r, engine::Color color) override;
  void gradient(const engine::Rect& r, engine::Color from, engine::Color to,
                bool vertical) override;
  void line(engine::Vec2 a, engine::Vec2 b, double width, engine::Color color) override;
  void text(std::string_view utf8, const engine::TextDraw& how) override;
  void triangles(std::span<const engine::Vec2> points, std::span<const int> indices,
                 engine::Color color) override;

  void clear() { calls.clear(); }
  // Draw calls of images whose path contains `part`.
  std::vector<const Call*> images(std::string_view part) const;
  bool drew_text(std::string_view text) const;

  std::vector<Call> calls;
};

}  // namespace headless
