/*
 * Builds the pause panel hidden and wires its three buttons to their handlers. Playing "show" on
 * anin_pause brings it in; continuing hides it and lifts the runtime's pause in the same step.
 * Restart and home instead set fields of the shared CONTROLADOR first and then start a fade, to
 * this run's own screen or to the main screen.
 */
#include "game/levels/pause_panel.h"

#include <utility>

#include "engine/runtime.h"
#include "game/look.h"

namespace game {

namespace {
engine::TouchButton& style(engine::TouchButton& b, const std::string& text, double y) {
  // Centred on x = 640: a button 300 wide starts at 490.
  style_button(b, text, 26).set_position({640 - b.size.x / 2, y});
  return b;
}
}  // namespace

PausePanel::PausePanel(engine::Node& parent, Game& game, std::string screen)
    : engine::Node(parent, "painel_pausa"),
      veu(*this, "veu", {1280, 720}, engine::Color{0.05f, 0.04f, 0.08f, 0.5f}),
      fundo(*this, "fundo", "ui/painel.svg", {420, 360}),
      titulo(*this, "titulo", game.text("pausa_titulo")),
      continuar(*this, "continuar", {300, 58}),
      recomecar(*this, "recomecar", {300, 58}),
      inicio(*this, "inicio", {300, 58}),
      anin_pause(*this, "anin_pause"),
      game_(game),
      screen_(std::move(screen)) {
  // The panel must keep running while the runtime is paused, or its buttons and fade would stop
  // with the game.
  set_pause_mode(engine::PauseMode::always);
  veu.blocks_touches = true;
  fundo.centered = false;
  fundo.set_position({430, 150});
  titulo.set_position({640, 215});
  titulo.align = engine::Align::center;
  titulo.size = 40;
  titulo.font = engine::Font::bold;
  titulo.color = look::kInk;
  style(continuar, game.text("botao_continuar"), 260);
  style(recomecar, game.text("botao_recomecar"), 330);
  style(inicio, game.text("botao_inicio"), 400);
  hide();
  using engine::Color;
  // The node turns visible at time 0, where the colour track still has alpha 0, so the panel fades
  // in over 0.4 s instead of appearing at once.
  anin_pause.add(engine::Animation("show", 0.4)
                     .track<bool>([this](const bool& v) { set_visible(v); }, {{0.0, true}}, true)
                     .track<Color>([this](const Color& c) { set_modulate(c); },
                                   {{0.0, Color{1, 1, 1, 0}}, {0.4, Color{1, 1, 1, 1}}}));
  continuar.pressed.connect(lifetime(), [this] { _on_continuar_pressed(); });
  recomecar.pressed.connect(lifetime(), [this] { _on_recomecar_pressed(); });
  inicio.pressed.connect(lifetime(), [this] { _on_inicio_pressed(); });
}

void PausePanel::_on_continuar_pressed() {
  hide();
  runtime().set_paused(false);
}

void PausePanel::_on_recomecar_pressed() {
  // The score lives in the shared controller, not in the screen, so it is zeroed here before the
  // run opens again.
  game_.CONTROLADOR.score = 0;
  game_.transition.fade_to(screen_);
}

void PausePanel::_on_inicio_pressed() {
  // As the home button set's home: the main screen brings in its level view.
  game_.CONTROLADOR.level_iniciante = false;
  game_.CONTROLADOR.level = true;
  game_.transition.fade_to(kMainScreen);
}

}  // namespace game
