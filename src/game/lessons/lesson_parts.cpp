#include "game/lessons/lesson_parts.h"

#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "game/look.h"

namespace game {

namespace {
constexpr double kBlackKeyDepth = 0.5;   // of a black key's length, from its top
constexpr double kWhiteKeyDepth = 0.78;  // of a white key's length: below the black keys
constexpr double kCircle = 58;           // units across
constexpr int kSparkles = 7;
constexpr double kSparkleSize = 26;     // units
constexpr double kOrbit = 28;           // units from the key's centre
constexpr double kTurn = 1.6;           // seconds a turn
constexpr double kSparkleAlpha = 0.45;  // a sparkle's opacity at its brightest
}  // namespace

engine::Vec2 key_marker_position(const SoundingKeyboard& keyboard, int pitch) {
  const bool black = kPitches.at(pitch).black;
  const engine::TouchButton* key =
      keyboard.button(pitch, black ? keyboard.teclas_sustenido : keyboard.teclas_brancas);
  if (!key) return keyboard.position();
  const double depth = black ? kBlackKeyDepth : kWhiteKeyDepth;
  return keyboard.position() + key->position() + engine::Vec2{key->size.x / 2, key->size.y * depth};
}

KeyMarker::KeyMarker(engine::Node& parent, std::string name, Look look_)
    : engine::Node(parent, std::move(name)), look(look_) {
  hide();
  set_frame_update(true);
}

void KeyMarker::frame_update(double dt) {
  time_ += dt;
}

void KeyMarker::draw(engine::Canvas& canvas, const engine::DrawState& at) const {
  if (look == Look::circle) {
    const double h = kCircle / 2;
    canvas.image("licoes/circulo.svg",
                 engine::ImageDraw{
                     {at.origin.x - h, at.origin.y - h, kCircle, kCircle}, std::nullopt, at.tint});
    return;
  }
  // Sparkles circling the key, each twinkling on its own beat, see-through at their brightest:
  // they pass over the key's name and its neighbours' names, which stay legible under them.
  for (int i = 0; i < kSparkles; ++i) {
    const double phase = 2 * std::numbers::pi * (i / double(kSparkles) + time_ / kTurn);
    const double r = kOrbit + 5 * std::sin(3 * time_ + i);
    const double s = kSparkleSize * (0.7 + 0.3 * std::sin(5 * time_ + 2 * i));
    engine::Color c = at.tint;
    c.a *= static_cast<float>(kSparkleAlpha * (0.55 + 0.45 * std::sin(4 * time_ + 1.7 * i)));
    canvas.image("licoes/brilho.svg",
                 engine::ImageDraw{{at.origin.x + r * std::cos(phase) - s / 2,
                                    at.origin.y + r * std::sin(phase) - s / 2, s, s},
                                   std::nullopt,
                                   c});
  }
}

StartControls::StartControls(engine::Node& parent, const Game& game)
    : start(parent, "start", {220, 72}), START2(parent, "START2"), start2(parent, "start2") {
  style_button(start, game.text("botao_comecar"), 32);
  START2.text = game.text("licao_toque_para_comecar");
  START2.size = 20;
  START2.align = engine::Align::center;
  START2.color = engine::Color{0.4f, 0.36f, 0.32f, 1};
  using engine::Color;
  start2.add(
      engine::Animation("brilho", 1.2)
          .set_loop(true)
          .track<Color>(
              [this](const Color& c) { start.set_modulate(c); },
              {{0.0, Color::white()}, {0.6, Color{1, 0.9f, 0.7f, 1}}, {1.2, Color::white()}}));
  start2.play("brilho");
  start.set_position({950, lesson_layout::kPanelTop + 30});
  START2.set_position({1060, lesson_layout::kPanelTop + 140});
  start.hide();
  START2.hide();
}

void StartControls::show() {
  start.show();
  START2.show();
}

void StartControls::started() {
  start2.stop();
  start.set_modulate(engine::Color::white());
  start.hide();
  START2.hide();
}

}  // namespace game
