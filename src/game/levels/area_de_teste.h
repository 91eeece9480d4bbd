#pragma once
// The test area: a sandbox level of 5 lives whose staff moves from entry at 150 units per second,
// carrying a short tune of penalty notes over the whole keyboard range, one plain note, one checker
// and the end-of-score marker, which reaches the reading head about 18 s after entry.

#include "engine/overlap.h"
#include "engine/screen.h"
#include "game/game.h"
#include "game/levels/staff.h"
#include "game/play/player.h"

namespace game {

class AreaDeTeste : public engine::Screen {
 public:
  static constexpr const char* kId = "cenas/area_de_teste";
  static constexpr double kBpm = 50;

  AreaDeTeste(engine::Runtime& runtime, Game& game);
  void enter() override;
  void key_input(int key, bool down, int source) override;

  Staff pauta;
  engine::Node verificadores;
  engine::Area fim_jogo;
  engine::CollisionRect fim_jogo_shape;
  Player player_375;

 private:
  Game& game_;
};

}  // namespace game
