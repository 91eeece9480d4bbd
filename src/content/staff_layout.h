#pragma once
// Where written notes stand on a treble staff, in screen units. One quarter note spans 180 units at
// every tempo, so a staff moving at 3 x bpm units per second brings bpm quarters per minute to the
// reading head. Pitches are MIDI note numbers; the keyboard spans G3 (55) to G5 (79).

namespace content {

inline constexpr double kUnitsPerQuarter = 180;
inline constexpr int kLowestKey = 55;   // G3
inline constexpr int kHighestKey = 79;  // G5
inline constexpr double kLineSpacing = 24;  // between two staff lines

// Staff speed in units per second for a tempo factor.
constexpr double staff_speed(double bpm) { return 3 * bpm; }

// True for the black keys (C#, D#, F#, G#, A#).
constexpr bool is_black(int midi) {
  const int pc = ((midi % 12) + 12) % 12;
  return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

// Diatonic steps above the bottom line (E4 = 0, F4 = 1, G4 = 2 ...); a sharp stands on the step of
// the natural below it.
constexpr int staff_step(int midi) {
  constexpr int step_of_pc[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};  // C C# D D# E F F# G ...
  const int octave = midi / 12 - 1;
  const int pc = midi % 12;
  const int diatonic = octave * 7 + step_of_pc[pc];  // C4 = 28
  constexpr int kE4 = 4 * 7 + 2;
  return diatonic - kE4;
}

// Height of a step above the bottom line, in units (negative is upwards on screen).
constexpr double step_offset(int step) { return -step * kLineSpacing / 2; }

}  // namespace content
