#pragma once
// Perfect play, for scripts and benchmarks: hold exactly the keys whose pitch has a note under
// the player's reading head, and let go of the others. Main thread, between frames.

#include "engine/runtime.h"
#include "game/game.h"
#include "game/play/player.h"

namespace game {

// Pushes the key inputs (as a script's) that make the held keys match the notes under the head.
void autoplay_keys(engine::Runtime& runtime, const Game& game, const Player& player);

// The screen's player_375, if it has one.
Player* player_of(engine::Screen* screen);

}  // namespace game
