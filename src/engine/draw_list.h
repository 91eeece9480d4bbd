#pragma once
// A frame's drawing as a list of calls, kept to be compared with the next frame's and replayed
// onto the real canvas: a frame that draws exactly what the last one drew needs no drawing at all.
// Texts are measured by the canvas the list is replayed on. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.h"

namespace engine {

class DrawList : public Canvas {
 public:
  // `measure` measures texts (the canvas the list will be replayed on), or nothing: the estimate.
  explicit DrawList(Canvas* measure = nullptr) : measure_(measure) {}

  void image(std::string_view path, const ImageDraw& how) override;
  void rect(const Rect& r, Color color) override;
  void gradient(const Rect& r, Color from, Color to, bool vertical) override;
  void line(Vec2 a, Vec2 b, double width, Color color) override;
  void text(std::string_view utf8, const TextDraw& how) override;
  void triangles(std::span<const Vec2> points, std::span<const int> indices, Color color) override;
  void push_clip(const Rect& r) override;
  void pop_clip() override;
  double text_width(std::string_view utf8, double size, Font font) override;

  // Draws every call onto `canvas`, in order.
  void replay(Canvas& canvas) const;
  // The same, clipped to `area` (screen units).
  void replay(Canvas& canvas, const Rect& area) const;
  // Where this frame's picture may differ from `shown`'s, in screen units: nothing when they
  // are equal, else a rectangle that holds every pixel either frame drew differently (the
  // calls between their common first and last ones), or `whole` when the calls they share
  // after those are cut by different clips. Outside it both frames draw the very same calls.
  std::optional<Rect> changed_area(const DrawList& shown, const Rect& whole) const;
  void clear();
  std::size_t size() const { return calls_.size(); }
  // The same calls with the same arguments, so the same picture.
  friend bool operator==(const DrawList& a, const DrawList& b) {
    return a.calls_ == b.calls_ && a.points_ == b.points_ && a.indices_ == b.indices_;
  }

 private:
  struct Call {
    enum class Kind : std::uint8_t {
      image,
      rect,
      gradient,
      line,
      text,
      triangles,
      push_clip,
      pop_clip
    };
    Kind kind = Kind::rect;
    std::string what;  // image path or text
    ImageDraw image;   // image; rect, gradient, clip: dst; line: dst.x/y and dst.w/h as the ends
    TextDraw text;     // text
    Color color, to;   // rect, gradient, line, triangles; gradient's second colour
    double width = 0;  // line
    bool vertical = false;
    std::uint32_t first = 0, count = 0;  // triangles: points_ from first, indices_ after them
    std::uint32_t index_first = 0, index_count = 0;
    Rect bounds;  // what the call may touch, with a margin (screen units)
    friend bool operator==(const Call&, const Call&) = default;
  };
  void add(Call c, const Rect& bounds);
  Canvas* measure_;
  std::vector<Call> calls_;
  std::vector<Vec2> points_;
  std::vector<int> indices_;
};

}  // namespace engine
