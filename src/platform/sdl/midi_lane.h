#pragma once
// The messages of one MIDI port on their way from the port's thread to the main thread, through
// a lock-free ring of its own. A note-on is also handed at once, on the port's thread, to
// `on_note_on` (the mixer starts the key's sound without waiting for a frame); the game still
// hears it at its next frame, for the rules. Knows nothing of RtMidi, so a test or a benchmark
// can play a port from a thread of its own.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "audio/spsc_queue.h"

namespace sdl {

struct MidiKey {
  int pitch;  // 0 = G3 .. 24 = G5
  bool down;
};

// The keyboard key a MIDI message plays, if any: note-on 55..79 presses G3..G5, note-off or
// velocity 0 releases; anything else is none.
std::optional<MidiKey> key_for_midi(std::span<const unsigned char> message);

class MidiLane {
 public:
  // Called on the port's thread with the pitch of a note-on; must not block for long.
  using NoteOn = std::function<void(int pitch)>;
  explicit MidiLane(NoteOn on_note_on = {}) : on_note_on_(std::move(on_note_on)) {}

  // The port's thread only: one MIDI message as it arrives.
  void receive(std::span<const unsigned char> message);
  // Main thread only: appends the keys received since the last call, oldest first.
  void take(std::vector<MidiKey>& out);
  // Main thread only: messages lost since the last call because the main thread fell more than
  // the ring's capacity behind.
  std::uint64_t take_lost();

 private:
  NoteOn on_note_on_;
  audio::SpscQueue<MidiKey, 512> keys_;
  std::atomic<std::uint64_t> lost_{0};
  std::uint64_t lost_told_ = 0;  // main thread
};

}  // namespace sdl
