/*
 * Decodes messages on the port's thread and passes the keys to the main thread: receive() is the
 * ring's one producer, take() its one consumer. When the ring is full the new key is dropped and
 * counted.
 */
#include "platform/sdl/midi_lane.h"

namespace sdl {

namespace {
constexpr int kLowestNote = 55;   // G3
constexpr int kHighestNote = 79;  // G5
}  // namespace

std::optional<MidiKey> key_for_midi(std::span<const unsigned char> m) {
  if (m.size() < 3) return std::nullopt;
  // The low four bits are the channel; without them 0x93 reads as 0x90.
  const int status = m[0] & 0xF0;
  const int note = m[1];
  if (status != 0x80 && status != 0x90) return std::nullopt;
  if (note < kLowestNote || note > kHighestNote) return std::nullopt;
  const bool down = status == 0x90 && m[2] > 0;
  return MidiKey{note - kLowestNote, down};
}

void MidiLane::receive(std::span<const unsigned char> message) {
  const std::optional<MidiKey> key = key_for_midi(message);
  if (!key) return;
  // The sound first: the ring only feeds the next frame.
  if (key->down && on_note_on_) on_note_on_(key->pitch);
  if (!keys_.try_push(*key)) lost_.fetch_add(1, std::memory_order_relaxed);
}

void MidiLane::take(std::vector<MidiKey>& out) {
  MidiKey k{};
  while (keys_.try_pop(k)) out.push_back(k);
}

std::uint64_t MidiLane::take_lost() {
  const std::uint64_t lost = lost_.load(std::memory_order_relaxed);
  // lost_ is not reset: with 7 told before and 10 now, 3 are fresh.
  const std::uint64_t fresh = lost - lost_told_;
  lost_told_ = lost;
  return fresh;
}

}  // namespace sdl
