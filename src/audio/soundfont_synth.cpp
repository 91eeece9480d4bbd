#include "audio/soundfont_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace audio {

namespace {

constexpr int kRate = kMixRate;
constexpr int kChunkFrames = 480;                // the tail is judged in 10 ms steps
constexpr int kEndFadeFrames = 240;              // 5 ms fade after a trimmed tail
constexpr int kCutFadeFrames = 960;              // 20 ms fade where a length cap cuts a sound
constexpr int kExactTailFadeFrames = kRate / 2;  // the fade at the end of an exact tail
constexpr int kDrumChannel = 9;                  // MIDI channel 10
constexpr int kDrumBank = 128;
// synth.gain: FluidR3_GM's piano at velocity 100 then peaks around -7 dBFS for a single note.
constexpr double kSynthGain = 2.0;

struct SettingsDeleter {
  void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
  void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

double db_to_amplitude(double db) {
  return std::pow(10.0, db / 20.0);
}

std::int64_t to_frames(double seconds) {
  return seconds > 0 ? static_cast<std::int64_t>(std::llround(seconds * kRate)) : 0;
}

float frame_peak(const std::vector<float>& s, std::size_t frame) {
  return std::max(std::fabs(s[2 * frame]), std::fabs(s[2 * frame + 1]));
}

// The peak of samples [from, to).
float peak_of(const std::vector<float>& s, std::size_t from = 0,
              std::size_t to = std::numeric_limits<std::size_t>::max()) {
  float p = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

// Linear fade to 0 over the last `frames` frames.
void fade_out_end(std::vector<float>& s, std::size_t frames) {
  const std::size_t total = s.size() / 2;
  frames = std::min(frames, total);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto g = static_cast<float>(i) / static_cast<float>(frames);  // 0 at the last frame
    const std::size_t f = total - 1 - i;
    s[2 * f] *= g;
    s[2 * f + 1] *= g;
  }
}

// Drops the frames after the last one at or above `threshold`, then fades the new end.
void trim_tail(std::vector<float>& s, float threshold) {
  std::size_t keep = s.size() / 2;
  while (keep > 0 && frame_peak(s, keep - 1) < threshold) --keep;
  s.resize(2 * keep);
  fade_out_end(s, kEndFadeFrames);
}

void normalise(std::vector<float>& s, std::optional<double> peak_dbfs) {
  const float p = peak_of(s);
  if (!peak_dbfs || p <= 0) return;
  const auto scale = static_cast<float>(db_to_amplitude(*peak_dbfs) / p);
  for (float& x : s) x *= scale;
}

Pcm stereo_pcm(std::vector<float> samples) {
  Pcm pcm;
  pcm.sample_rate = kRate;
  pcm.channels = 2;
  pcm.samples = std::move(samples);
  return pcm;
}

// A rendering on its way: the frames not handed on yet, and the count and peak of all of it.
// Without a sink it keeps everything. With one, it hands on all but the last kHoldFrames once
// more than kSendFrames are held, so the fades at the end always find their frames here.
class Recording {
 public:
  static constexpr std::int64_t kSendFrames = kRate;  // one second
  static constexpr std::int64_t kHoldFrames = std::max(kCutFadeFrames, kExactTailFadeFrames);

  explicit Recording(const SoundFontSynth::FrameSink* sink = nullptr) : sink_(sink) {}
  std::vector<float>& held() { return held_; }
  std::int64_t frames() const { return sent_ + static_cast<std::int64_t>(held_.size() / 2); }
  float peak() const { return std::max(sent_peak_, peak_of(held_)); }
  // False once the sink has asked to stop.
  bool send_some() {
    const auto held = static_cast<std::int64_t>(held_.size() / 2);
    if (sink_ == nullptr || held < kSendFrames + kHoldFrames) return true;
    const auto n = static_cast<std::size_t>(2 * (held - kHoldFrames));
    sent_peak_ = std::max(sent_peak_, peak_of(held_, 0, n));
    const bool go_on = (*sink_)(std::span<const float>(held_.data(), n));
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(n));
    sent_ += static_cast<std::int64_t>(n / 2);
    return go_on;
  }
  void finish() {
    if (sink_ != nullptr && !held_.empty()) (*sink_)(held_);
  }

 private:
  const SoundFontSynth::FrameSink* sink_;
  std::vector<float> held_;
  std::int64_t sent_ = 0;
  float sent_peak_ = 0;
};

struct Action {
  std::int64_t frame;
  bool on;
  int channel, key, velocity, program;
};

// The note-ons and note-offs of `events` in time order, at frames; events with an out-of-range
// key, velocity or channel are left out.
std::vector<Action> actions_of(std::span<const NoteEvent> events) {
  std::vector<Action> actions;
  actions.reserve(2 * events.size());
  for (const NoteEvent& e : events) {
    if (e.key < 0 || e.key > 127 || e.velocity < 1 || e.velocity > 127 || e.channel < 0 ||
        e.channel > 15 || !std::isfinite(e.onset) || !std::isfinite(e.duration)) {
      continue;
    }
    const std::int64_t on = to_frames(e.onset);
    const std::int64_t off = std::max(on + 1, to_frames(e.onset + e.duration));
    const int program = std::clamp(e.program, 0, 127);
    actions.push_back({on, true, e.channel, e.key, e.velocity, program});
    actions.push_back({off, false, e.channel, e.key, 0, program});
  }
  // At one instant the releases go first, so a repeated key sounds again.
  std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) {
    return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
  });
  return actions;
}

std::int64_t cap_of(const EventsRender& options) {
  return options.max_seconds ? std::max<std::int64_t>(to_frames(*options.max_seconds), 1)
                             : std::numeric_limits<std::int64_t>::max();
}

// The frame of the last action before the cap: where the tail begins.
std::int64_t tail_start(const std::vector<Action>& actions, std::int64_t cap) {
  std::int64_t last = 0;
  for (const Action& a : actions) {
    if (a.frame < cap) last = a.frame;
  }
  return last;
}

}  // namespace

struct SoundFontSynth::Impl {
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings;
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth;  // declared last: destroyed first

  std::int64_t written = 0;  // frames rendered since the synth was made

  // Cuts every voice, puts every channel on bank 0, program 0 with its controllers reset, sets
  // the effects and moves to the start of one of the synth's internal blocks, so that a render
  // does not depend on what came before it (MIDI events only take effect between blocks). The
  // percussion channel is made a melodic one too: with dynamic sample loading the drum kit (11 MB
  // of FluidR3_GM) then stays unloaded until a rendering plays percussion. A system reset would
  // make it a drum channel again, and load the kit.
  void reset(bool effects) {
    fluid_synth_t* s = synth.get();
    fluid_synth_all_sounds_off(s, -1);
    fluid_synth_set_channel_type(s, kDrumChannel, CHANNEL_TYPE_MELODIC);
    for (int channel = 0; channel < 16; ++channel) {
      fluid_synth_cc(s, channel, 121, 0);  // all controllers off
      fluid_synth_bank_select(s, channel, 0);
      fluid_synth_program_change(s, channel, 0);
    }
    fluid_synth_reverb_on(s, -1, effects ? 1 : 0);
    fluid_synth_chorus_on(s, -1, effects ? 1 : 0);
    const std::int64_t block = std::max(fluid_synth_get_internal_bufsize(s), 1);
    std::vector<float> discard;
    write(discard, block + (block - written % block) % block);
    for (int i = 0; i < 16 && fluid_synth_get_active_voice_count(s) > 0; ++i) write(discard, block);
  }

  // Appends `frames` stereo frames of the synth's output, handing them on as they come. False
  // once the sink has asked to stop.
  bool write(Recording& out, std::int64_t frames) {
    while (frames > 0) {
      const std::int64_t n = std::min(frames, Recording::kSendFrames);
      write(out.held(), n);
      if (!out.send_some()) return false;
      frames -= n;
    }
    return true;
  }
  void write(std::vector<float>& out, std::int64_t frames) {
    while (frames > 0) {
      const int n = static_cast<int>(std::min<std::int64_t>(frames, 4096));
      const std::size_t at = out.size();
      out.resize(at + 2 * static_cast<std::size_t>(n));
      float* base = out.data() + at;
      fluid_synth_write_float(synth.get(), n, base, 0, 2, base, 1, 2);
      written += n;
      frames -= n;
    }
  }

  // After the last note-off: renders until a 10 ms step stays below the peak by `silence_db`, or
  // for `max_frames`. Returns the threshold, in amplitude.
  // The tail is held whole, so that it can be trimmed.
  float render_tail(Recording& out, double silence_db, std::int64_t max_frames) {
    float loudest = out.peak();
    const auto ratio = static_cast<float>(db_to_amplitude(silence_db));
    std::vector<float>& held = out.held();
    for (std::int64_t done = 0; done < max_frames; done += kChunkFrames) {
      const std::size_t from = held.size();
      write(held, std::min<std::int64_t>(kChunkFrames, max_frames - done));
      const float step = peak_of(held, from);
      loudest = std::max(loudest, step);
      if (step < loudest * ratio || loudest == 0) break;
    }
    return loudest * ratio;
  }
};

namespace {
std::atomic<int> g_open{0};
std::atomic<int> g_most_open{0};
}  // namespace

SoundFontSynth::SoundFontSynth(Key, std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  const int now = g_open.fetch_add(1) + 1;
  int most = g_most_open.load();
  while (now > most && !g_most_open.compare_exchange_weak(most, now)) {
  }
}

SoundFontSynth::~SoundFontSynth() {
  g_open.fetch_sub(1);
}

int SoundFontSynth::open_now() {
  return g_open.load();
}

int SoundFontSynth::most_open(bool reset) {
  return reset ? g_most_open.exchange(g_open.load()) : g_most_open.load();
}

std::unique_ptr<SoundFontSynth> SoundFontSynth::open(const std::string& soundfont,
                                                     std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->settings.reset(new_fluid_settings());
  if (!impl->settings) {
    error = "FluidSynth cannot make its settings";
    return nullptr;
  }
  fluid_settings_t* s = impl->settings.get();
  fluid_settings_setnum(s, "synth.sample-rate", kRate);
  fluid_settings_setnum(s, "synth.gain", kSynthGain);
  // Samples are read when a program first uses them: the whole font would take far longer.
  fluid_settings_setint(s, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(s, "synth.reverb.active", 1);
  fluid_settings_setint(s, "synth.chorus.active", 1);
  impl->synth.reset(new_fluid_synth(s));
  if (!impl->synth) {
    error = "FluidSynth cannot make a synth";
    return nullptr;
  }
  // Loading the font selects every channel's program: the percussion channel's is the drum kit,
  // which reset() does not want loaded.
  fluid_synth_set_channel_type(impl->synth.get(), kDrumChannel, CHANNEL_TYPE_MELODIC);
  fluid_synth_bank_select(impl->synth.get(), kDrumChannel, 0);
  if (fluid_synth_sfload(impl->synth.get(), soundfont.c_str(), 1) == FLUID_FAILED) {
    error = "FluidSynth cannot load the soundfont " + soundfont;
    return nullptr;
  }
  return std::make_unique<SoundFontSynth>(Key{}, std::move(impl));
}

Pcm SoundFontSynth::render_note(const NoteRender& note) {
  Impl& m = *impl_;
  m.reset(false);
  fluid_synth_t* synth = m.synth.get();
  const int key = std::clamp(note.key, 0, 127);
  fluid_synth_program_change(synth, 0, std::clamp(note.program, 0, 127));
  fluid_synth_noteon(synth, 0, key, std::clamp(note.velocity, 1, 127));
  Recording whole;
  std::vector<float>& s = whole.held();
  m.write(s, std::max<std::int64_t>(to_frames(note.hold_seconds), 1));
  fluid_synth_noteoff(synth, 0, key);
  const float threshold = m.render_tail(whole, note.silence_db, to_frames(note.max_tail_seconds));
  trim_tail(s, threshold);
  // The attack should start at frame 0: a key must sound the moment it is pressed. 20 dB below
  // the tail threshold, the trimmed lead-in is inaudible.
  const float lead_in = threshold * 0.1f;
  std::size_t first = 0;
  while (first < s.size() / 2 && frame_peak(s, first) < lead_in) ++first;
  s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(2 * first));
  normalise(s, note.peak_dbfs);
  m.reset(false);
  return stereo_pcm(std::move(s));
}

std::int64_t SoundFontSynth::length_of(std::span<const NoteEvent> events,
                                       const EventsRender& options) {
  const std::int64_t cap = cap_of(options);
  const std::int64_t now = tail_start(actions_of(events), cap);
  return now + std::min(to_frames(options.max_tail_seconds), cap - now);
}

Pcm SoundFontSynth::render_events(std::span<const NoteEvent> events, const EventsRender& options) {
  std::vector<float> s;
  stream_events(events, options, [&s](std::span<const float> piece) {
    s.insert(s.end(), piece.begin(), piece.end());
    return true;
  });
  normalise(s, options.peak_dbfs);
  return stereo_pcm(std::move(s));
}

void SoundFontSynth::stream_events(std::span<const NoteEvent> events, const EventsRender& options,
                                   const FrameSink& sink) {
  const std::vector<Action> actions = actions_of(events);

  Impl& m = *impl_;
  m.reset(options.effects);
  fluid_synth_t* synth = m.synth.get();
  const std::int64_t cap = cap_of(options);
  int programs[16];
  std::fill(std::begin(programs), std::end(programs), -1);
  Recording out(&sink);
  std::int64_t now = 0;
  for (const Action& a : actions) {
    if (a.frame >= cap) break;
    if (!m.write(out, a.frame - now)) return m.reset(options.effects);
    now = a.frame;
    if (!a.on) {
      fluid_synth_noteoff(synth, a.channel, a.key);
      continue;
    }
    if (programs[a.channel] != a.program) {
      if (a.channel == kDrumChannel) {
        fluid_synth_set_channel_type(synth, kDrumChannel, CHANNEL_TYPE_DRUM);
        fluid_synth_bank_select(synth, kDrumChannel, kDrumBank);
      }
      fluid_synth_program_change(synth, a.channel, a.program);
      programs[a.channel] = a.program;
    }
    fluid_synth_noteon(synth, a.channel, a.key, a.velocity);
  }
  const std::int64_t tail = std::min(to_frames(options.max_tail_seconds), cap - now);
  std::vector<float>& held = out.held();
  if (options.exact_tail) {
    if (!m.write(out, tail)) return m.reset(options.effects);
    fade_out_end(held, out.frames() >= cap ? kCutFadeFrames : kExactTailFadeFrames);
  } else {
    const float threshold = m.render_tail(out, options.silence_db, tail);
    if (out.frames() >= cap) {
      held.resize(held.size() - 2 * static_cast<std::size_t>(out.frames() - cap));
      fade_out_end(held, kCutFadeFrames);
    } else {
      trim_tail(held, threshold);
    }
  }
  out.finish();
  m.reset(options.effects);
}

}  // namespace audio
