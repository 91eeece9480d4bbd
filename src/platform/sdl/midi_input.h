#pragma once
// MIDI keyboards through RtMidi's ALSA backend (never JACK: it crashes when no server runs).
// Every input port is opened, and ports are looked for again every 2 s, so a keyboard plugged in
// later works. Note-on 55..79 press G3..G5, note-off or velocity 0 releases; other notes are
// ignored. Without an ALSA sequencer one console line says so and there is no MIDI.
// Each port's messages come on RtMidi's thread for it into a MidiLane, which hands a note-on
// to `on_note_on` at once and keeps every key for poll(). Main thread only, but for on_note_on.

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/sdl/midi_lane.h"

class RtMidiIn;

namespace sdl {

class MidiInput {
 public:
  MidiInput(engine::Log& log, MidiLane::NoteOn on_note_on = {});
  ~MidiInput();
  MidiInput(const MidiInput&) = delete;
  MidiInput& operator=(const MidiInput&) = delete;

  // Takes the waiting messages; looks for new ports when `now` (seconds, any clock) has moved 2 s
  // past the last look.
  std::vector<MidiKey> poll(double now);

 private:
  void rescan();
  struct Port;  // a port's name, its MidiLane and the RtMidiIn that feeds it
  engine::Log& log_;
  MidiLane::NoteOn on_note_on_;
  std::unique_ptr<RtMidiIn> scanner_;
  std::vector<std::unique_ptr<Port>> ports_;
  double last_scan_ = -1e9;
};

}  // namespace sdl
