#include "game/play/pitch_table.h"

namespace game {

namespace {
template <class Pred>
std::optional<int> find_pitch(Pred pred) {
  for (int i = 0; i < kPitchCount; ++i) {
    if (pred(kPitches[i])) return i;
  }
  return std::nullopt;
}
}  // namespace

std::optional<int> pitch_by_key_name(std::string_view key_name) {
  return find_pitch([&](const PitchInfo& p) { return p.key_name == key_name; });
}

std::optional<int> pitch_by_pitch_name(std::string_view pitch_name) {
  return find_pitch([&](const PitchInfo& p) { return p.pitch_name == pitch_name; });
}

std::optional<int> pitch_by_midi(int midi) {
  if (midi < kPitches.front().midi || midi > kPitches.back().midi) return std::nullopt;
  return midi - kPitches.front().midi;
}

}  // namespace game
