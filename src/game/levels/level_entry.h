#pragma once
// The entry steps that every level screen runs once all its objects exist: the run's counters,
// training off and the current level. Showing the level's key groups is the screen's own step.

#include <cstdint>

#include "game/game.h"

namespace game {

void run_level_entry(Game& game, std::int64_t level, std::int64_t lives);

}  // namespace game
