#pragma once
// A checker on a staff: when a reading head reaches it with nothing hit since the last note left,
// it counts an error and plays its error sound until 1.0 s after the head has left it, or until
// the run fails. It never enters the overlap registry. Main thread only.

#include <string>

#include "engine/overlap.h"
#include "engine/sound.h"
#include "game/game.h"

namespace game {

inline constexpr const char* kErrorSound = "sfx/erro";

class Verificador : public engine::Area {
 public:
  // `at` is the checker's point on the staff, in the parent's frame.
  Verificador(engine::Node& parent, Game& game, std::string name, engine::Vec2 at,
              engine::Vec2 size);

  void _on_body_entered(engine::Body& body);
  void _on_body_exited(engine::Body& body);
  void _on_tente_novamente();
  void _on_screen_exited();

  std::string_view kind() const override { return "Verificador"; }
  // A checker and its parts draw nothing.
  std::optional<engine::Rect> draw_extent() const override { return engine::Rect{}; }

  engine::CollisionRect shape;
  engine::AudioPlayer error;

 private:
  Game& game_;
};

}  // namespace game
