#pragma once
// The hymn stage `cenas/hino_375`: the fixed-speed score `partitura` carries the Doxology's notes
// past the player at 174 units per second while its music plays, to play along with freely:
// every note is a plain note, nothing is lost. Its staff stands as a level's does: the lines, the
// clef and the key stay, the engraved notes ride on the score. Main thread only.

#include <memory>

#include "content/score.h"
#include "engine/screen.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "game/levels/engraving.h"
#include "game/levels/staff.h"
#include "game/menus/nav_components.h"
#include "game/play/partitura.h"
#include "game/play/player.h"

namespace game {

class HinoScreen : public engine::Screen {
 public:
  static constexpr const char* kId = "cenas/hino_375";
  HinoScreen(engine::Runtime& runtime, Game& game, std::shared_ptr<const content::Score> score);
  void enter() override;
  void key_input(int key, bool down, int source) override;

  engine::Sprite fundo;
  engine::Label titulo;
  Staff pauta;  // the lines, the clef and the key; it stands still (its bpm stays 0)
  Partitura partitura;
  engine::Node quadro;    // on the score: the frame a level's staff draws in
  EngravedStaff desenho;  // the hymn as written
  Player player_375;
  HomeButtonSet home;
  QuitDialog sair;

 private:
  Game& game_;
  std::shared_ptr<const content::Score> score_;
};

}  // namespace game
