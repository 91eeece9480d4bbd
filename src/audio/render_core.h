#pragma once
// The audio-thread half of the mixer: a fixed pool of voice slots, the bus gains and the mix
// buffers, all allocated up front. It learns what to do only from commands popped off a lock-free
// queue, and answers only through reports pushed onto another, so render() never allocates,
// locks or waits.

#include <array>
#include <atomic>
#include <cstdint>

#include "audio/gain_ramp.h"
#include "audio/pcm.h"
#include "audio/spsc_queue.h"

namespace audio {

inline constexpr int kVoiceSlots = 128;
inline constexpr int kMixBuses = 3;   // master, music, keyboard: the bus numbers of engine::Bus
inline constexpr int kFastKeys = 32;  // keys a fast source may start (the game has 25)
// How long a voice started by a fast key waits for the game's own press to take it over: until
// then the game's volume changes, made before it knew of the press, are not applied.
inline constexpr std::int64_t kTakeOverFrames = kMixRate / 2;

// Game thread -> audio thread.
struct Command {
  enum class Kind : std::uint8_t {
    kAssign,     // give an idle slot its sound, bus and a gain of 1; the slot stays silent
    kPlay,       // start from `from_frame`; a sounding voice crossfades into the new start
    kStop,       // ramp to 0, then go quiet
    kVolume,     // ramp the voice gain to `gain`
    kBusVolume,  // ramp bus `bus` to `gain`
    kRelease,    // ramp out, forget the sound and report kReleased
    kKeyVoice,   // fast key `key` starts slot `slot` from now on (kNoSlot: nothing)
  };
  static constexpr std::uint16_t kNoSlot = 0xFFFF;
  Kind kind = Kind::kStop;
  std::uint8_t bus = 0;
  std::uint8_t key = 0;  // kKeyVoice
  std::uint16_t slot = 0;
  std::uint32_t generation = 0;  // which play() of the voice a kPlay is
  float gain = 0;                // linear amplitude
  std::int64_t from_frame = 0;
  const Pcm* pcm = nullptr;  // kept alive by the game thread until the slot reports kReleased
};

// Audio thread -> game thread.
struct Report {
  enum class Kind : std::uint8_t {
    kEnded,     // the play() numbered `generation` reached the end of its sound
    kReleased,  // the slot no longer reads its sound and may be reused
  };
  Kind kind = Kind::kEnded;
  std::uint16_t slot = 0;
  std::uint32_t generation = 0;
};

// A fast source -> audio thread: key `key` went down (a MIDI note-on), to sound at once.
struct KeyStart {
  std::uint8_t key = 0;
};

using CommandQueue = SpscQueue<Command, 1024>;
using ReportQueue = SpscQueue<Report, 512>;
using KeyStartQueue = SpscQueue<KeyStart, 256>;

class RenderCore {
 public:
  static constexpr int kBlockFrames = 256;  // mixed in blocks of at most this many frames

  RenderCore(CommandQueue& commands, ReportQueue& reports, KeyStartQueue& key_starts);

  // Called on the audio thread: applies the pending commands, then starts the keys that went
  // down, then writes `frames` stereo frames (2 × frames floats, left first) of the soft-clipped
  // mix.
  void render(float* out, int frames);

  // Any thread: where a slot's playback stood at the end of the last render, in frames of its
  // sound (-1 while it is not playing), and how many frames have been rendered in all.
  std::int64_t published_position(int slot) const {
    return published_[static_cast<std::size_t>(slot)].load(std::memory_order_relaxed);
  }
  std::int64_t frames_rendered() const { return rendered_.load(std::memory_order_relaxed); }

 private:
  // Everything below runs on the audio thread.
  struct Playhead {
    std::int64_t pos = 0;  // next frame of the sound to mix
    bool active = false;
  };
  struct Slot {
    const Pcm* pcm = nullptr;
    int bus = 0;
    std::uint32_t generation = 0;
    Playhead main;
    GainRamp envelope;  // 0..1: the play start, stop and release fades
    GainRamp volume;    // the voice volume
    bool stopping = false;
    bool releasing = false;
    // Frames left for the game's press to take over a start by a fast key (0: none waits).
    std::int64_t take_over = 0;
    // After a restart, the old playback fades out here while the new one fades in.
    Playhead tail;
    GainRamp tail_gain;
    // Reports not yet sent (the queue may have been full); sent at the end of each render.
    bool report_end = false;
    bool report_released = false;
  };

  void apply(const Command& c);
  void start_key(int key);
  void play(Slot& s, std::int64_t from, std::uint32_t generation);
  void fill_bus_gains(int frames);
  void mix_slot(Slot& s, int frames);
  void settle(Slot& s);
  void send_reports();

  CommandQueue& commands_;
  ReportQueue& reports_;
  KeyStartQueue& key_starts_;
  std::array<Slot, kVoiceSlots> slots_{};
  std::array<std::uint16_t, kFastKeys> key_slot_{};  // Command::kNoSlot where none
  std::array<GainRamp, kMixBuses> buses_{};
  // Per-frame gain of each bus for the current block, master gain included.
  std::array<std::array<float, kBlockFrames>, kMixBuses> bus_gain_{};
  std::array<float, 2 * kBlockFrames> mix_{};
  // Written by the audio thread, read by the game thread.
  std::array<std::atomic<std::int64_t>, kVoiceSlots> published_{};
  std::atomic<std::int64_t> rendered_{0};
};

// The master output stage: unchanged up to 0.9, then a tanh knee that approaches but never
// passes full scale, so any number of loud voices bends instead of wrapping. NaN becomes 0.
float soft_clip(float x);

}  // namespace audio
