#pragma once
// MIDI keyboards through RtMidi's ALSA backend (never JACK: it crashes when no server runs).
// Every input port is opened, and ports are looked for again every 2 s, so a keyboard plugged in
// later works. Note-on 55..79 press G3..G5, note-off or velocity 0 releases; other notes are
// ignored. Without an ALSA sequencer one console line says so and there is no MIDI.
// Main thread only: messages wait in RtMidi's own queue until poll().

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"

class RtMidiIn;

namespace sdl {

struct MidiKey {
  int pitch;  // 0 = G3 .. 24 = G5
  bool down;
};

// The keyboard key a MIDI message plays, if any.
std::optional<MidiKey> key_for_midi(const std::vector<unsigned char>& message);

class MidiInput {
 public:
  explicit MidiInput(engine::Log& log);
  ~MidiInput();
  MidiInput(const MidiInput&) = delete;
  MidiInput& operator=(const MidiInput&) = delete;

  // Takes the waiting messages; looks for new ports when `now` (seconds, any clock) has moved 2 s
  // past the last look.
  std::vector<MidiKey> poll(double now);

 private:
  void rescan();
  struct Port {
    std::string name;
    std::unique_ptr<RtMidiIn> in;
  };
  engine::Log& log_;
  std::unique_ptr<RtMidiIn> scanner_;
  std::vector<Port> ports_;
  double last_scan_ = -1e9;
};

}  // namespace sdl
