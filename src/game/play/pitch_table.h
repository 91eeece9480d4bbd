#pragma once
// The 25 pitches of the keyboard, G3 to G5 in ascending order. Each has a key name (letter and
// octave, "sus" for a sharp: "C4sus") carried by keyboard buttons, and a pitch name (solfège and
// octave, "_sus" for a sharp: "do4_sus") under which note targets register. The order is the order
// of the player's hit check.

#include <array>
#include <optional>
#include <string_view>

namespace game {

inline constexpr int kPitchCount = 25;

struct PitchInfo {
  std::string_view key_name;
  std::string_view pitch_name;
  int midi;
  bool black;
};

inline constexpr std::array<PitchInfo, kPitchCount> kPitches{{
    {"G3", "sol3", 55, false},      {"G3sus", "sol3_sus", 56, true}, {"A3", "la3", 57, false},
    {"A3sus", "la3_sus", 58, true}, {"B3", "si3", 59, false},        {"C4", "do4", 60, false},
    {"C4sus", "do4_sus", 61, true}, {"D4", "re4", 62, false},        {"D4sus", "re4_sus", 63, true},
    {"E4", "mi4", 64, false},       {"F4", "fa4", 65, false},        {"F4sus", "fa4_sus", 66, true},
    {"G4", "sol4", 67, false},      {"G4sus", "sol4_sus", 68, true}, {"A4", "la4", 69, false},
    {"A4sus", "la4_sus", 70, true}, {"B4", "si4", 71, false},        {"C5", "do5", 72, false},
    {"C5sus", "do5_sus", 73, true}, {"D5", "re5", 74, false},        {"D5sus", "re5_sus", 75, true},
    {"E5", "mi5", 76, false},       {"F5", "fa5", 77, false},        {"F5sus", "fa5_sus", 78, true},
    {"G5", "sol5", 79, false},
}};

std::optional<int> pitch_by_key_name(std::string_view key_name);
std::optional<int> pitch_by_pitch_name(std::string_view pitch_name);
std::optional<int> pitch_by_midi(int midi);

}  // namespace game
