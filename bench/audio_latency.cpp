// Key-press latency through the mixer. A simulated device asks for 256 frames (5.33 ms at
// 48 kHz) every period; the game presses a key at some point between two callbacks. The delay
// runs from the press to the first output frame that carries the sound, counting the rest of the
// period still to wait for the next callback: the goal is at most one period. (The device's own
// output buffering comes on top and is the same for any mixer.)
//
// Run: bench_audio_latency. Counters: worst_ms, mean_ms, period_ms, and attack_ms: how long the
// recording itself takes to reach the level counted as sound.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "audio/key_recordings.h"
#include "audio/mixer.h"
#include "audio/soundfont_synth.h"
#include "platform/posix/data_location.h"

namespace {

constexpr int kPeriod = 256;  // frames per callback
constexpr double kMsPerFrame = 1000.0 / audio::kMixRate;
constexpr int kPressPoints = 16;  // press offsets tried within one period

// A tone that is loud from its first frame: the delay measured is the mixer's alone.
std::shared_ptr<const audio::Pcm> test_tone() {
  auto pcm = std::make_shared<audio::Pcm>();
  pcm->channels = 1;
  for (int f = 0; f < audio::kMixRate; ++f) {
    pcm->samples.push_back(0.5f * static_cast<float>(std::cos(2 * 3.14159265 * 440 * f / 48000.0)));
  }
  return pcm;
}

// The recorded C4 of the game, when the soundfont is there: its attack counts too.
std::shared_ptr<const audio::Pcm> piano_c4() {
  std::string error;
  auto synth = audio::SoundFontSynth::open(posix::kSoundfontPath, error);
  if (!synth) return nullptr;
  audio::NoteRender note;
  note.key = 60;
  note.peak_dbfs = -6;
  return std::make_shared<const audio::Pcm>(synth->render_note(note));
}

// First frame whose left sample reaches `threshold` (full scale 1), or kPeriod.
int first_audible(const std::vector<float>& out, float threshold) {
  for (int f = 0; f < kPeriod; ++f) {
    if (std::fabs(out[static_cast<std::size_t>(2 * f)]) >= threshold) return f;
  }
  return kPeriod;
}

void measure(benchmark::State& state, std::shared_ptr<const audio::Pcm> sound, float threshold) {
  if (!sound) {
    state.SkipWithError("no soundfont");
    return;
  }
  auto mixer = std::make_unique<audio::Mixer>();
  mixer->add_sound("key", sound);
  std::vector<float> out(2 * kPeriod);
  double worst = 0;
  double total = 0;
  long presses = 0;
  int point = 0;
  for (auto _ : state) {
    const auto voice = mixer->create_voice("key", engine::kKeyboardBus);
    mixer->render(out.data(), kPeriod);  // the callback before the press
    // The press lands `offset` frames after that callback began: the next one comes
    // kPeriod - offset frames later.
    const int offset = point * kPeriod / kPressPoints;
    point = (point + 1) % kPressPoints;
    mixer->play(voice, 0);
    mixer->render(out.data(), kPeriod);
    const int first = first_audible(out, threshold);
    const double delay = (kPeriod - offset + first) * kMsPerFrame;
    worst = std::max(worst, delay);
    total += delay;
    ++presses;
    mixer->destroy_voice(voice);
    mixer->render(out.data(), kPeriod);
    mixer->update(1.0 / 60);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["worst_ms"] = worst;
  state.counters["mean_ms"] = presses > 0 ? total / static_cast<double>(presses) : 0;
  state.counters["period_ms"] = kPeriod * kMsPerFrame;
  // How long the recording itself takes to reach the threshold, mixer or not.
  std::int64_t attack = 0;
  while (attack < sound->frames() &&
         std::fabs(sound->samples[static_cast<std::size_t>(attack * sound->channels)]) <
             threshold) {
    ++attack;
  }
  state.counters["attack_ms"] = static_cast<double>(attack) * kMsPerFrame;
}

// Any sample that is not exactly 0.
void BM_PressToSoundTestTone(benchmark::State& state) {
  measure(state, test_tone(), 1e-9f);
}
BENCHMARK(BM_PressToSoundTestTone);

// The piano recording: from its first sample that is not 0, and from where it reaches -60 dBFS
// (the attack and the mixer's 5 ms fade-in then count too).
void BM_PressToSoundPianoC4(benchmark::State& state) {
  measure(state, piano_c4(), 1e-9f);
}
BENCHMARK(BM_PressToSoundPianoC4);

void BM_PressToSoundPianoC4Minus60dB(benchmark::State& state) {
  measure(state, piano_c4(), 1e-3f);
}
BENCHMARK(BM_PressToSoundPianoC4Minus60dB);

}  // namespace

BENCHMARK_MAIN();
