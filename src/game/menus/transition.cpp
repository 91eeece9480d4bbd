/*
 * Covers the screen with a plain colour, swaps the screen underneath and uncovers the new one, all
 * from one animation built in the constructor. fade_to() stores the target before playing, since
 * change(), which the animation calls at its midpoint, reads next_path only then.
 */
#include "game/menus/transition.h"

#include "engine/runtime.h"

namespace game {

Transition::Transition(engine::Runtime& runtime)
    : engine::Node(runtime, "transition"),
      cobertura(*this, "cobertura", {1280, 720}, engine::Color{0.08f, 0.07f, 0.1f, 1}),
      anin(*this, "anin") {
  set_draw_layer(kLayer);
  set_pause_mode(engine::PauseMode::always);
  cobertura.hide();
  cobertura.blocks_touches = true;  // nothing is pressed through the fade
  const double half = kFadeSeconds / 2;
  using engine::Color;
  // Alpha reaches 1 at 0.3 * 0.85 = 0.255 s and holds until 0.345 s, so the change at 0.3 s
  // happens under a full cover.
  anin.add(engine::Animation("fade", kFadeSeconds)
               .track<bool>([this](const bool& v) { cobertura.set_visible(v); },
                            {{0.0, true}, {kFadeSeconds, false}}, true)
               .track<Color>([this](const Color& c) { cobertura.set_modulate(c); },
                             {{0.0, Color{1, 1, 1, 0}},
                              {half * 0.85, Color{1, 1, 1, 1}},
                              {half * 1.15, Color{1, 1, 1, 1}},
                              {kFadeSeconds, Color{1, 1, 1, 0}}})
               .call(half, [this] { change(); }));
  runtime.add_persistent_root(*this);
}

void Transition::fade_to(const std::string& screen) {
  next_path = screen;
  anin.play("fade");
}

void Transition::change() {
  // With no target stored, the fade runs through and the current screen stays.
  if (next_path.empty()) return;
  runtime().screens().change_to(next_path);
}

void Transition::describe(engine::Fields& out) const {
  out.push_back({"next_path", next_path});
  out.push_back({"fading", anin.is_playing()});
}

}  // namespace game
