#include "audio/render_core.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {

// A sample at full scale 1.0, from float or 16-bit storage.
inline float level(float s) {
  return s;
}
inline float level(std::int16_t s) {
  return static_cast<float>(s) * (1.0f / kInt16FullScale);
}

// Adds `n` frames of `src` (mono or stereo) into the stereo `mix`, each frame times gain() and
// the bus gain of that frame. Called on the audio thread.
template <int Channels, typename Sample, typename GainFn>
void accumulate(const Sample* src, float* mix, const float* bus, int n, GainFn gain) {
  for (int i = 0; i < n; ++i) {
    const float g = gain() * bus[i];
    if constexpr (Channels == 1) {
      const float v = level(src[i]) * g;
      mix[2 * i] += v;
      mix[2 * i + 1] += v;
    } else {
      mix[2 * i] += level(src[2 * i]) * g;
      mix[2 * i + 1] += level(src[2 * i + 1]) * g;
    }
  }
}

template <typename GainFn>
void accumulate(const Pcm& pcm, std::int64_t pos, int n, const float* bus, float* mix,
                GainFn gain) {
  const std::int64_t at = pos * pcm.channels;
  if (pcm.samples.empty()) {
    const std::int16_t* src = pcm.samples16.data() + at;
    if (pcm.channels == 1) {
      accumulate<1>(src, mix, bus, n, gain);
    } else {
      accumulate<2>(src, mix, bus, n, gain);
    }
    return;
  }
  const float* src = pcm.samples.data() + at;
  if (pcm.channels == 1) {
    accumulate<1>(src, mix, bus, n, gain);
  } else {
    accumulate<2>(src, mix, bus, n, gain);
  }
}

// Frames of the sound left to mix from `pos`, at most `frames`.
int run_length(const Pcm& pcm, std::int64_t pos, int frames) {
  return static_cast<int>(std::clamp<std::int64_t>(pcm.frames() - pos, 0, frames));
}

// Mixes `n` frames from `pos`, of which those not decoded yet are silence: the playback keeps
// its time, and its gain ramps move on as if they sounded. Called on the audio thread.
template <typename GainFn>
void mix_run(const Pcm& pcm, std::int64_t pos, int n, const float* bus, float* mix, GainFn gain) {
  const int heard =
      std::min(n, static_cast<int>(std::max<std::int64_t>(pcm.frames_ready() - pos, 0)));
  accumulate(pcm, pos, heard, bus, mix, gain);
  for (int i = heard; i < n; ++i) gain();
}

}  // namespace

float soft_clip(float x) {
  constexpr float kKnee = 0.9f;
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  if (std::isnan(x)) return 0.0f;
  const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return std::copysign(bent, x);
}

RenderCore::RenderCore(CommandQueue& commands, ReportQueue& reports, KeyStartQueue& key_starts)
    : commands_(commands), reports_(reports), key_starts_(key_starts) {
  for (auto& bus : buses_) bus.jump(1.0f);
  key_slot_.fill(Command::kNoSlot);
}

void RenderCore::render(float* out, int frames) {
  if (out == nullptr || frames <= 0) return;
  Command c;
  while (commands_.try_pop(c)) apply(c);
  KeyStart k;
  while (key_starts_.try_pop(k)) start_key(k.key);
  for (auto& s : slots_) s.take_over = std::max<std::int64_t>(s.take_over - frames, 0);
  for (int done = 0; done < frames;) {
    const int n = std::min(kBlockFrames, frames - done);
    std::fill_n(mix_.begin(), 2 * n, 0.0f);
    fill_bus_gains(n);
    for (auto& s : slots_) {
      if (s.main.active || s.tail.active) mix_slot(s, n);
      if (s.releasing) settle(s);
    }
    float* dst = out + 2 * static_cast<std::ptrdiff_t>(done);
    for (int i = 0; i < 2 * n; ++i) dst[i] = soft_clip(mix_[static_cast<std::size_t>(i)]);
    done += n;
  }
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    published_[i].store(s.main.active && !s.stopping ? s.main.pos : -1, std::memory_order_relaxed);
  }
  rendered_.fetch_add(frames, std::memory_order_relaxed);
  send_reports();
}

void RenderCore::apply(const Command& c) {
  if (c.kind == Command::Kind::kBusVolume) {
    if (c.bus < kMixBuses) buses_[c.bus].to(c.gain);
    return;
  }
  if (c.kind == Command::Kind::kKeyVoice) {
    if (c.key < kFastKeys) key_slot_[c.key] = c.slot < kVoiceSlots ? c.slot : Command::kNoSlot;
    return;
  }
  if (c.slot >= kVoiceSlots) return;
  Slot& s = slots_[c.slot];
  switch (c.kind) {
    case Command::Kind::kAssign:
      s = Slot{};
      s.pcm = c.pcm;
      s.bus = c.bus < kMixBuses ? c.bus : 0;
      s.volume.jump(c.gain);
      break;
    case Command::Kind::kPlay:
      if (s.take_over > 0 && c.from_frame == 0) {
        // The game's press of a key that a fast source has already started: it sounds on.
        s.take_over = 0;
        s.generation = c.generation;
      } else if (s.pcm != nullptr && !s.releasing) {
        play(s, c.from_frame, c.generation);
      }
      break;
    case Command::Kind::kStop:
      s.take_over = 0;
      if (s.main.active) {
        s.envelope.to(0.0f);
        s.stopping = true;
      }
      break;
    case Command::Kind::kVolume:
      // Sent before the game knew of a fast key's start (a fade of the last release): stale.
      if (s.take_over > 0) break;
      // A quiet voice takes its new volume at once, so its next start begins at that level.
      if (s.main.active) {
        s.volume.to(c.gain);
      } else {
        s.volume.jump(c.gain);
      }
      break;
    case Command::Kind::kRelease:
      s.releasing = true;
      s.take_over = 0;
      for (auto& slot : key_slot_) {
        if (slot == c.slot) slot = Command::kNoSlot;
      }
      if (s.main.active) {
        s.envelope.to(0.0f);
        s.stopping = true;
      }
      break;
    case Command::Kind::kBusVolume:
    case Command::Kind::kKeyVoice:
      break;
  }
}

void RenderCore::start_key(int key) {
  if (key < 0 || key >= kFastKeys || key_slot_[static_cast<std::size_t>(key)] == Command::kNoSlot) {
    return;
  }
  Slot& s = slots_[key_slot_[static_cast<std::size_t>(key)]];
  if (s.pcm == nullptr || s.releasing) return;
  // As the game's press would: from the start, at 0 dB.
  s.volume.jump(1.0f);
  play(s, 0, s.generation);
  s.take_over = kTakeOverFrames;
}

void RenderCore::play(Slot& s, std::int64_t from, std::uint32_t generation) {
  // Restarting a sounding voice would jump the waveform: hand the old playback to the tail,
  // which fades it out over one ramp while the new start fades in.
  const float sounding = s.main.active ? s.envelope.value() * s.volume.value() : 0.0f;
  if (sounding > 0.0f) {
    s.tail = s.main;
    s.tail_gain.jump(sounding);
    s.tail_gain.to(0.0f);
  }
  s.main.pos = std::max<std::int64_t>(from, 0);
  s.main.active = true;
  s.envelope.jump(0.0f);
  s.envelope.to(1.0f);
  s.stopping = false;
  s.generation = generation;
  s.report_end = false;
}

void RenderCore::fill_bus_gains(int frames) {
  auto& master = bus_gain_[0];
  for (int i = 0; i < frames; ++i) master[static_cast<std::size_t>(i)] = buses_[0].next();
  for (int b = 1; b < kMixBuses; ++b) {
    auto& gain = bus_gain_[static_cast<std::size_t>(b)];
    for (int i = 0; i < frames; ++i) {
      const auto k = static_cast<std::size_t>(i);
      gain[k] = buses_[static_cast<std::size_t>(b)].next() * master[k];
    }
  }
}

void RenderCore::mix_slot(Slot& s, int frames) {
  const Pcm& pcm = *s.pcm;
  const float* bus = bus_gain_[static_cast<std::size_t>(s.bus)].data();
  float* mix = mix_.data();
  if (s.main.active) {
    const int n = run_length(pcm, s.main.pos, frames);
    if (s.envelope.moving() || s.volume.moving()) {
      mix_run(pcm, s.main.pos, n, bus, mix, [&s] { return s.envelope.next() * s.volume.next(); });
    } else if (const float g = s.envelope.value() * s.volume.value(); g != 0.0f) {
      mix_run(pcm, s.main.pos, n, bus, mix, [g] { return g; });
    }
    s.main.pos += n;
    if (s.main.pos >= pcm.frames()) {
      s.main.active = false;
      s.stopping = false;
      s.report_end = true;
    } else if (s.stopping && !s.envelope.moving()) {
      s.main.active = false;
      s.stopping = false;
    }
  }
  if (s.tail.active) {
    const int n = run_length(pcm, s.tail.pos, frames);
    mix_run(pcm, s.tail.pos, n, bus, mix, [&s] { return s.tail_gain.next(); });
    s.tail.pos += n;
    if (s.tail.pos >= pcm.frames() || !s.tail_gain.moving()) s.tail.active = false;
  }
}

void RenderCore::settle(Slot& s) {
  if (s.main.active || s.tail.active) return;
  s.pcm = nullptr;
  s.releasing = false;
  s.report_end = false;
  s.report_released = true;
}

void RenderCore::send_reports() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    const auto slot = static_cast<std::uint16_t>(i);
    if (s.report_end) {
      if (!reports_.try_push({Report::Kind::kEnded, slot, s.generation})) return;
      s.report_end = false;
    }
    if (s.report_released) {
      if (!reports_.try_push({Report::Kind::kReleased, slot, 0})) return;
      s.report_released = false;
    }
  }
}

}  // namespace audio
