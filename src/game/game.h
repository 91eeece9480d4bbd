#pragma once
// The process-wide objects of the game, in one struct: the app makes one for the process, each
// test makes its own. Screens receive it by reference. Main thread only.

#include "engine/data_dir.h"
#include "engine/runtime.h"
#include "game/play/overlap_registry.h"
#include "game/state/controlador.h"
#include "game/state/progress_store.h"

namespace game {

struct Game {
  // Creates the four stores (each creates its file if missing, then reads it).
  Game(engine::Runtime& runtime, engine::DataDir& data_dir);

  engine::Runtime& runtime;
  Controlador CONTROLADOR;
  LevelStore Global;
  LevelStore SAVE_SCORE;
  LevelStore GlobalIniciante;
  ExtraLifeStore VIDAEXTRA;
  OverlapRegistry registry;
};

// Registers every screen of the game with the runtime's screen registry.
void register_screens(Game& game);

// The screen the program opens on.
inline constexpr const char* kFirstScreen = "cenas/area_de_teste";

}  // namespace game
