#pragma once
// The pause panel: runs while the game is paused and offers the way back: resume the run, play
// the level again, or go home. Main thread only.

#include <string>

#include "engine/animation.h"
#include "engine/widgets.h"
#include "game/game.h"

namespace game {

class PausePanel : public engine::Node {
 public:
  // `screen`: what "recomeçar" opens, the screen of this run.
  PausePanel(engine::Node& parent, Game& game, std::string screen);
  engine::ColorRect veu;
  engine::Sprite fundo;
  engine::Label titulo;
  engine::TouchButton continuar, recomecar, inicio;
  engine::AnimationPlayer anin_pause;  // "show" brings the panel in

  void _on_continuar_pressed();
  void _on_recomecar_pressed();
  void _on_inicio_pressed();

 private:
  Game& game_;
  std::string screen_;
};

}  // namespace game
