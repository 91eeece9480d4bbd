#pragma once
// The sounds the on-screen keyboard plays: one recording per key of the pitch table, by the
// sound name its player asks for.

#include <vector>

#include "audio/key_recordings.h"

namespace app {

std::vector<audio::KeySound> keyboard_sounds();

}  // namespace app
