// The cost of one audio callback: 256 frames with the 25 keys sounding on the keyboard bus and
// one long accompaniment on the music bus, while the game presses and releases keys. The goal:
// at most 10 % of the 5.33 ms period on one core.
//
// Run: bench_audio_callback. Counters: us_per_call, pct_of_period.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/key_recordings.h"
#include "audio/mixer.h"
#include "audio/soundfont_synth.h"
#include "platform/posix/data_location.h"

namespace {

constexpr int kPeriod = 256;  // frames per callback
constexpr double kPeriodUs = 1e6 * kPeriod / audio::kMixRate;
constexpr int kKeys = 25;

// Stereo noise shaped like a struck note (a 4 s exponential decay), for when there is no
// soundfont; the decay reaches the tiny values a real tail has.
std::shared_ptr<const audio::Pcm> decaying(double seconds, std::uint32_t seed) {
  auto pcm = std::make_shared<audio::Pcm>();
  const auto frames = static_cast<int>(seconds * audio::kMixRate);
  for (int f = 0; f < frames; ++f) {
    const auto env = static_cast<float>(0.5 * std::exp(-3.0 * f / audio::kMixRate));
    for (int c = 0; c < 2; ++c) {
      seed = seed * 1664525u + 1013904223u;
      pcm->samples.push_back(env * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f));
    }
  }
  return pcm;
}

std::vector<std::shared_ptr<const audio::Pcm>> key_sounds() {
  std::vector<std::shared_ptr<const audio::Pcm>> out;
  std::string error;
  auto synth = audio::SoundFontSynth::open(posix::kSoundfontPath, error);
  for (int k = 0; k < kKeys; ++k) {
    if (synth) {
      audio::NoteRender note;
      note.key = 55 + k;
      note.peak_dbfs = -6;
      out.push_back(std::make_shared<const audio::Pcm>(synth->render_note(note)));
    } else {
      out.push_back(decaying(4.0, 17u + static_cast<std::uint32_t>(k)));
    }
  }
  return out;
}

// state.range(0): 1 to press and release keys while rendering (voice and envelope ramps
// running), 0 for steady voices only.
void BM_Callback25KeysAndMusic(benchmark::State& state) {
  const bool pressing = state.range(0) != 0;
  auto mixer = std::make_unique<audio::Mixer>();
  const auto sounds = key_sounds();
  std::vector<engine::VoiceId> keys;
  for (int k = 0; k < kKeys; ++k) {
    const std::string name = "piano/" + std::to_string(k);
    mixer->add_sound(name, sounds[static_cast<std::size_t>(k)]);
    keys.push_back(mixer->create_voice(name, engine::kKeyboardBus));
  }
  mixer->add_sound("music", decaying(120.0, 99u));
  const auto music = mixer->create_voice("music", engine::kMusicBus);
  mixer->set_bus_volume_db(engine::kMusicBus, -6);
  mixer->play(music, 0);
  for (const auto k : keys) mixer->play(k, 0);

  std::vector<float> out(2 * kPeriod);
  double rendering_us = 0;
  long calls = 0;
  int next_key = 0;
  for (auto _ : state) {
    if (pressing && calls % 4 == 0) {
      // Press one key again and start releasing the one pressed 12 keys before it.
      mixer->set_volume_db(keys[static_cast<std::size_t>(next_key)], 0);
      mixer->play(keys[static_cast<std::size_t>(next_key)], 0);
      mixer->set_volume_db(keys[static_cast<std::size_t>((next_key + 13) % kKeys)], -24);
      next_key = (next_key + 1) % kKeys;
    }
    if (!pressing && calls % 400 == 0) {
      for (const auto k : keys) mixer->play(k, 0);  // keep every key sounding
    }
    const auto start = std::chrono::steady_clock::now();
    mixer->render(out.data(), kPeriod);
    rendering_us +=
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(out.data());
    if (calls % 3 == 0) mixer->update(1.0 / 60);  // the game's frames come about every 3 calls
    ++calls;
  }
  const double per_call = calls > 0 ? rendering_us / static_cast<double>(calls) : 0;
  state.counters["us_per_call"] = per_call;
  state.counters["pct_of_period"] = 100.0 * per_call / kPeriodUs;
}
BENCHMARK(BM_Callback25KeysAndMusic)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
