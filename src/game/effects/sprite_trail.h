#pragma once
// A trail of fading copies behind a moving picture. Placed as a child of a still or animated
// picture, it snapshots the parent's image every `copy_period` and keeps each copy where it was
// made for `life_time`, tinted along `gradient` as it ages; `fake_velocity` makes the copies
// drift as if the parent moved. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/math.h"
#include "engine/node.h"

namespace game {

class SpriteTrail : public engine::Node {
 public:
  SpriteTrail(engine::Node& parent, std::string name, bool active = true,
              bool behind_parent = true);

  double life_time = 0.6;                    // seconds a copy lives
  engine::Vec2 fake_velocity{0, 0};          // units per second; copies move by minus this
  double copy_period = 0.2;                  // seconds between copies
  std::optional<engine::Gradient> gradient;  // colour over a copy's life; white without

  bool active() const { return active_; }
  void set_active(bool on);
  bool behind_parent() const { return draw_behind_parent(); }
  void set_behind_parent(bool on) { set_draw_behind_parent(on); }

  struct Copy {
    engine::Vec2 position;  // world
    std::string picture;
    double remaining;  // seconds
    double flip_x;     // 1 or -1
    double flip_y;
  };
  const std::vector<Copy>& copies() const { return copies_; }
  engine::Color color_of(const Copy& c) const;

  void frame_update(double dt) override;
  void draw(engine::Canvas& canvas, const engine::DrawState& at) const override;
  std::string_view kind() const override { return "SpriteTrail"; }
  void describe(engine::Fields& out) const override;

  static constexpr const char* kWrongParent =
      "The SpriteTrail has to have a Sprite or an AnimatedSpriet as parent.";

 private:
  void make_copy();
  engine::Node* const owner_;  // the parent, taken once
  std::vector<Copy> copies_;   // oldest first
  double accumulated_ = 0;     // seconds since the last copy
  bool active_ = false;
};

}  // namespace game
