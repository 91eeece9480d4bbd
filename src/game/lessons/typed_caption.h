#pragma once
// A typed caption: a text that types itself out one character per tick of its timer `teste2`,
// up to the shared limit max_charaters of CONTROLADOR, then vanishes and reports text_finish.
// With a limit M of 3 or more it ticks M - 1 times and shows at most M - 2 characters.
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/signal.h"
#include "engine/timer.h"
#include "engine/widgets.h"
#include "game/game.h"

namespace game {

class TypedCaption : public engine::Label {
 public:
  // `tick` is the timer's period in seconds.
  TypedCaption(engine::Node& parent, Game& game, std::string name, double tick = 0.06);

  std::int64_t numero = 1;  // how many characters the next tick shows
  engine::Timer teste2;
  engine::Signal<> text_finish;

  void _on_teste2_timeout();
  std::string_view kind() const override { return "TypedCaption"; }
  void describe(engine::Fields& out) const override;

 private:
  Game& game_;
};

}  // namespace game
