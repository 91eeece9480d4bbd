// MIDI messages to keyboard keys: apart from RtMidi, so the browser (Web MIDI) reads them alike.

#include "platform/sdl/midi_input.h"

namespace sdl {

namespace {
constexpr int kLowestNote = 55;   // G3
constexpr int kHighestNote = 79;  // G5
}  // namespace

std::optional<MidiKey> key_for_midi(const std::vector<unsigned char>& m) {
  if (m.size() < 3) return std::nullopt;
  const int status = m[0] & 0xF0;
  const int note = m[1];
  if (status != 0x80 && status != 0x90) return std::nullopt;
  if (note < kLowestNote || note > kHighestNote) return std::nullopt;
  const bool down = status == 0x90 && m[2] > 0;
  return MidiKey{note - kLowestNote, down};
}

}  // namespace sdl
