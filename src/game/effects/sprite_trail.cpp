#include "game/effects/sprite_trail.h"

#include "engine/runtime.h"
#include "engine/widgets.h"

namespace game {

SpriteTrail::SpriteTrail(engine::Node& parent, std::string name, bool active, bool behind_parent)
    : engine::Node(parent, std::move(name)), owner_(&parent) {
  set_active(active);
  set_behind_parent(behind_parent);
}

void SpriteTrail::set_active(bool on) {
  active_ = on;
  // Switching off lets the copies live out their time; the update stops itself after that.
  if (on) set_frame_update(true);
}

engine::Color SpriteTrail::color_of(const Copy& c) const {
  if (!gradient) return engine::Color::white();
  return gradient->at(1.0 - c.remaining / life_time);
}

void SpriteTrail::frame_update(double dt) {
  if (active_) accumulated_ += dt;
  // Every live copy ages and drifts in every frame, also when others are removed.
  std::erase_if(copies_, [&](Copy& c) {
    c.remaining -= dt;
    if (c.remaining <= engine::kTimeEpsilon) return true;
    c.position += fake_velocity * -dt;
    return false;
  });
  if (copies_.empty() && !active_) {
    set_frame_update(false);
    return;
  }
  // Strictly more than a period; the excess is dropped, so copies come whole frames apart.
  if (active_ && accumulated_ > copy_period + engine::kTimeEpsilon) {
    make_copy();
    accumulated_ = 0;
  }
}

void SpriteTrail::make_copy() {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(owner_);
  if (!sprite) {
    runtime().log().error(kWrongParent);
    return;
  }
  std::string picture = sprite->texture;
  if (const auto* animated = dynamic_cast<const engine::AnimatedSprite*>(sprite)) {
    const std::string* frame = animated->current_texture();
    picture = frame ? *frame : std::string();
  }
  if (picture.empty()) return;
  copies_.push_back(Copy{sprite->global_position(), std::move(picture), life_time,
                         sprite->flip_h ? -1.0 : 1.0, sprite->flip_v ? -1.0 : 1.0});
}

void SpriteTrail::draw(engine::Canvas& canvas, const engine::DrawState& at) const {
  const auto* sprite = dynamic_cast<const engine::Sprite*>(owner_);
  if (!sprite) return;
  const engine::Vec2 size = sprite->size;
  const engine::Vec2 own = global_position();
  for (const Copy& c : copies_) {
    // The copy's world position in the trail's frame now, plus the parent's drawing offset.
    const engine::Vec2 anchor = at.origin + (c.position - own) + sprite->offset;
    engine::Vec2 tl = anchor;
    if (sprite->centered) {
      tl = anchor - size * 0.5;
    } else {
      if (c.flip_x < 0) tl.x -= size.x;  // mirrored pictures extend to the left
      if (c.flip_y < 0) tl.y -= size.y;  // and upwards
    }
    canvas.image(c.picture, engine::ImageDraw{{tl.x, tl.y, size.x, size.y},
                                              sprite->region,
                                              color_of(c) * at.tint,
                                              c.flip_x < 0,
                                              c.flip_y < 0});
  }
}

void SpriteTrail::describe(engine::Fields& out) const {
  out.push_back({"active", active_});
  out.push_back({"copies", static_cast<std::int64_t>(copies_.size())});
  out.push_back({"life_time", life_time});
  out.push_back({"copy_period", copy_period});
}

}  // namespace game
