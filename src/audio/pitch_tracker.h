#pragma once
// Hears which key of a keyboard is being played in a microphone's sound: aubio's YIN pitch
// detector in its FFT form ("yinfast": its "yinfft" reads a C4 sine 3 % sharp at 48 kHz and gives
// no confidence) and its onset detector, run over hops of mono samples, turned into key presses and
// releases. A key is pressed once its pitch has stood, with confidence, for `press_hops` hops in a
// row; it is released after `release_hops` hops of silence or of an unsteady pitch, or when another
// key takes over. A pitch an octave or a twelfth from the held key, or from one just released (the
// detector's usual mistakes: a piano's overtones, or half or a third of its frequency in a decay),
// must stand far longer before it counts as a new key. An onset (a key struck again) releases the
// held key, so the next steady hops press it anew.
//
// Knows no device and no game: it is fed samples and tells key changes, so tests and benchmarks run
// it over rendered notes. One thread at a time (the capture thread in the game); after
// construction it neither allocates nor locks, so it may run on an audio thread.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "audio/pcm.h"

namespace audio {

struct PitchTrackerConfig {
  int sample_rate = 48000;  // frames per second of the samples fed
  int window = 768;         // frames the pitch is read over: 16 ms, three periods of G3
  int hop = 256;            // frames between two readings: 5.3 ms
  int lowest_key = 55;      // MIDI note of key 0 (G3)
  int key_count = 25;       // keys lowest_key .. lowest_key + key_count - 1
  double confidence = 0.7;  // YIN confidence (0..1) a reading needs to count
  double tolerance = 0.45;  // semitones a reading may lie off its key (a detuned string, a voice)
  double silence_db = -60;  // dB full scale: quieter hops are silence
  // A held key holds on a little further (hysteresis), so a note that decays or drifts does not
  // flicker: readings this far off it, and down to this level, still count as it.
  double hold_tolerance = 0.65;  // semitones
  double hold_silence_db = -70;  // dB full scale
  int press_hops = 2;            // steady readings that press a key
  int release_hops = 4;          // readings without the held key that release it
  int octave_hops = 12;  // steady readings an octave or a twelfth off the held key that take over
  // ... or from the key released this recently (1 s), unless the new note came with an attack
  int octave_memory_hops = 190;
  int onset_guard_hops = 12;  // an onset this soon after a press is that press's own attack
  double onset_rise_db = 6;   // a re-strike is this much louder than the quietest recent hop
};

// A key pressed or released, `frame` the stream position (frames fed since the start) at the end
// of the hop in which it was decided.
struct KeyChange {
  int key = 0;  // 0 .. key_count - 1
  bool down = false;
  std::int64_t frame = 0;
};

// One hop's reading, for tests and tuning.
struct PitchReading {
  double midi = 0;        // 0: no pitch
  double confidence = 0;  // 0..1
  double level_db = -120;
  bool onset = false;
};

// What the tracker hears of a recording: its channels mixed to one, at `sample_rate`.
std::vector<float> mono_samples(const Pcm& pcm, int sample_rate);

class PitchTracker {
 public:
  explicit PitchTracker(const PitchTrackerConfig& config = {});
  ~PitchTracker();
  PitchTracker(const PitchTracker&) = delete;
  PitchTracker& operator=(const PitchTracker&) = delete;

  const PitchTrackerConfig& config() const { return config_; }

  // Feeds mono samples (full scale 1.0) and calls on_change(KeyChange) for every change, in order.
  template <typename OnChange>
  void feed(std::span<const float> samples, OnChange&& on_change) {
    for (const float s : samples) {
      if (!push(s)) continue;
      std::array<KeyChange, 2> changes;
      const int n = analyse_hop(changes);
      for (int i = 0; i < n; ++i) on_change(changes[static_cast<std::size_t>(i)]);
    }
  }

  // Releases the held key, if any (the microphone was closed or the stream ended).
  template <typename OnChange>
  void release(OnChange&& on_change) {
    if (held_ >= 0) on_change(KeyChange{held_, false, frames_});
    reset_runs();
    held_ = -1;
  }

  int held_key() const { return held_; }  // -1: none
  std::int64_t frames_fed() const { return frames_; }
  const PitchReading& last_reading() const { return reading_; }

 private:
  // Adds one sample; true when a hop is complete.
  bool push(float s);
  // Reads the hop just completed and decides; returns the number of changes written.
  int analyse_hop(std::array<KeyChange, 2>& out);
  void reset_runs();

  struct Aubio;  // the detectors and their buffers
  PitchTrackerConfig config_;
  std::unique_ptr<Aubio> aubio_;
  int filled_ = 0;           // samples of the current hop
  std::int64_t frames_ = 0;  // samples fed in all
  PitchReading reading_;
  static constexpr int kLong = 1 << 20;  // hops: long ago
  static constexpr int kOnsetSpan = 3;   // hops between an onset and its rise in level
  int held_ = -1;                        // the key held, -1 for none
  int candidate_ = -1;                   // the key the last readings agree on, -1 for none
  int candidate_run_ = 0;                // readings in a row on candidate_
  int misses_ = 0;                       // readings in a row without the held key
  int hops_since_press_ = 0;
  int released_ = -1;  // the key last released, and how long ago
  int hops_since_release_ = kLong;
  int hops_since_onset_ = kLong;
  int hops_since_rise_ = kLong;
  int hops_since_struck_ = kLong;               // an onset with a rise in level
  static constexpr int kLevelHistory = 8;       // hops
  std::array<double, kLevelHistory> levels_{};  // dB of the last hops, a ring
  int level_at_ = 0;
};

}  // namespace audio
