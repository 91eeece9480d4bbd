/*
 * Pairs the recording name of each pitch index with that pitch's MIDI number, in table order.
 */
#include "key_sounds.h"

#include "game/piano/sounding_keyboard.h"
#include "game/play/pitch_table.h"

namespace app {

std::vector<audio::KeySound> keyboard_sounds() {
  std::vector<audio::KeySound> keys;
  for (int i = 0; i < game::kPitchCount; ++i) {
    keys.push_back({game::piano_sound(i), game::kPitches[i].midi});
  }
  return keys;
}

}  // namespace app
