#pragma once
// What a game with a window (the desktop's or the browser's) sets up once its platform is made:
// the data folder and texts, the computer keys' labels, the system services, the screens. Main
// thread.

#include <functional>

#include "engine/runtime.h"
#include "engine/system.h"
#include "game/game.h"
#include "game/play/pitch_table.h"
#include "platform/sdl/input.h"
#include "world.h"

namespace app {

// `before_screens` runs once the game is configured, before its screens are registered.
inline void set_up_windowed_game(game::Game& game, engine::Runtime& runtime,
                                 engine::System& system,
                                 const std::function<void()>& before_screens = {}) {
  configure(game);
  for (int i = 0; i < game::kPitchCount; ++i) {
    game.settings.computer_keys[i] = sdl::computer_key_label(i);
  }
  runtime.set_system(system);
  if (before_screens) before_screens();
  game::register_screens(game);
}

}  // namespace app
