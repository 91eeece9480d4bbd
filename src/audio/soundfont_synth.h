#pragma once
// Renders notes into Pcm with FluidSynth and a General MIDI soundfont, offline: no audio driver,
// the synth is stepped with fluid_synth_write_float. Output is 48 kHz stereo. Game thread or a
// loading thread; one synth is not to be shared between threads.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "audio/pcm.h"

namespace audio {

// One note, held and then released until it has died away.
struct NoteRender {
  int program = 0;  // General MIDI program, from 0 (0 is Acoustic Grand Piano)
  int key = 60;     // MIDI key (60 is C4)
  int velocity = 100;
  double hold_seconds = 2.5;        // from note-on to note-off
  double max_tail_seconds = 4.0;    // the release stops here even if still audible
  double silence_db = -70.0;        // the tail ends once it is this far below the peak
  std::optional<double> peak_dbfs;  // scale the result so its peak sits here
};

// A note of a score; times in seconds from the start of the rendering.
struct NoteEvent {
  double onset = 0;
  double duration = 0;
  int key = 60;
  int velocity = 100;
  int channel = 0;  // MIDI channel 0..15 (9 plays the percussion kit)
  int program = 0;  // General MIDI program of the channel for this note
};

struct EventsRender {
  bool effects = true;                // reverb and chorus
  double max_tail_seconds = 4.0;      // after the last note-off
  double silence_db = -70.0;          // the tail ends once it is this far below the peak
  std::optional<double> max_seconds;  // cut here, with a 20 ms fade-out
  std::optional<double> peak_dbfs;    // scale the result so its peak sits here
  // The tail lasts max_tail_seconds (or up to max_seconds) whatever it holds, its last half
  // second faded out, so that the length is known before rendering (length_of).
  bool exact_tail = false;
};

class SoundFontSynth {
 public:
  // The synth with the soundfont file `soundfont` loaded (FluidSynth reads it); nothing when it
  // cannot load it (`error` says why).
  static std::unique_ptr<SoundFontSynth> open(const std::string& soundfont, std::string& error);
  struct Impl;
  class Key {  // only open() can make one
    friend class SoundFontSynth;
    Key() = default;
  };
  SoundFontSynth(Key, std::unique_ptr<Impl> impl);
  ~SoundFontSynth();
  SoundFontSynth(const SoundFontSynth&) = delete;
  SoundFontSynth& operator=(const SoundFontSynth&) = delete;

  // Synthesisers open in the process now, and the most that were open at once since the last
  // most_open(true), which starts the count again from now. Each holds a FluidSynth with the
  // font's samples it has used: a first render keeps to one or two, not one per core.
  static int open_now();
  static int most_open(bool reset = false);

  // Always dry (no reverb, no chorus), so the recording is the instrument's own pitch. Silence
  // before the attack and after the tail is trimmed.
  Pcm render_note(const NoteRender& note);

  // The events into one recording that starts at time 0 (nothing is trimmed at the start, so
  // onsets keep their place). Events with an out-of-range key, velocity or channel are skipped.
  Pcm render_events(std::span<const NoteEvent> events, const EventsRender& options = {});

  // The frames that rendering `events` gives: exactly with options.exact_tail, else at most.
  static std::int64_t length_of(std::span<const NoteEvent> events, const EventsRender& options);

  // Where a streamed rendering goes: its stereo frames in order, interleaved, left first, in
  // pieces of one to two seconds (the last one up to the whole tail). Returns false to stop the
  // rendering there.
  using FrameSink = std::function<bool(std::span<const float> interleaved)>;
  // render_events without keeping the recording: it is handed to `sink` as it is made, so a
  // long piece never sits whole in float. `options.peak_dbfs` is left to the caller, as the
  // peak is known only at the end.
  void stream_events(std::span<const NoteEvent> events, const EventsRender& options,
                     const FrameSink& sink);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace audio
