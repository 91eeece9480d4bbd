#pragma once
// Level 1's tutorial: an overlay of seven typed captions, each started by the tutorial animation
// with its own limit, and a close button. Main thread only.

#include <array>
#include <functional>

#include "engine/animation.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "game/lessons/typed_caption.h"

namespace game {

class Tutorial : public engine::Node {
 public:
  // `done` runs when the animation finishes or the close button is pressed.
  Tutorial(engine::Node& parent, Game& game, std::function<void()> done);

  engine::ColorRect fundo;
  engine::Node texto;  // the captions' container
  TypedCaption vida, mais_vida2, treino, score, volume_fundo, volume_piano, qt_vidaExtra;
  engine::TouchButton close_texto;
  engine::AnimationPlayer tutorial;

  // The tutorial operations: each sets max_charaters and starts its caption.
  void op_vida() { start(vida, 35); }
  void op_mais_vida2() { start(mais_vida2, 60); }
  void op_treino() { start(treino, 40); }
  void op_score() { start(score, 40); }
  void op_volume_fundo() { start(volume_fundo, 30); }
  void op_volume_piano() { start(volume_piano, 30); }
  void op_vidaExtra() { start(qt_vidaExtra, 30); }

  void begin();
  // Shows the start controls: the screen's `done`, then the overlay goes.
  void finish();

 private:
  void start(TypedCaption& caption, std::int64_t limit);
  Game& game_;
  std::function<void()> done_;
};

}  // namespace game
