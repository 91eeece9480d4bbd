#include "game/play/verificador.h"

namespace game {

Verificador::Verificador(engine::Node& parent, Game& game, std::string name, engine::Vec2 at,
                         engine::Vec2 size)
    : engine::Area(parent, std::move(name)),
      shape(*this, "shape", size),
      error(*this, "error", kErrorSound, engine::kMasterBus),
      game_(game) {
  set_position(at);
  set_screen_notice(true);
  body_entered.connect(lifetime(), [this](engine::Body& b) { _on_body_entered(b); });
  body_exited.connect(lifetime(), [this](engine::Body& b) { _on_body_exited(b); });
  screen_exited.connect(lifetime(), [this] { _on_screen_exited(); });
  game.CONTROLADOR.tente_novamente.connect(lifetime(), [this] { _on_tente_novamente(); });
}

void Verificador::_on_body_entered(engine::Body&) {
  if (game_.CONTROLADOR.acerto != 0) return;
  error.play();
  // In practice the sound still tells the slip, but no life goes with it.
  if (!game_.CONTROLADOR.pratica_on) game_.CONTROLADOR.add_erros(-1);
}

void Verificador::_on_body_exited(engine::Body&) {
  runtime().after(*this, 1.0, [this] { error.stop(); });
}

void Verificador::_on_tente_novamente() {
  error.stop();
}

void Verificador::_on_screen_exited() {
  queue_free();
}

}  // namespace game
