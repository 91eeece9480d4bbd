// Microphone latency: from a note's sound reaching the microphone to its key pressed in the game.
// The notes (the game's piano recording of every key, and a sine and a sung vowel on five keys)
// go through the same pitch tracker the capture thread runs, started at 16 offsets within a
// 256-frame capture period, and the detection delay is read off the stream: from the note's
// first frame to the end of the hop in which its key is pressed. The tracker's hop is the capture
// period (256 frames), so a hop ends as the device hands its period over: waiting for the period
// is inside that delay. On top come the tracker's work on the period (timed below, well under a
// millisecond: counted as 1 ms) and, at worst, one displayed frame of 1/60 s (the game takes the
// key at the start of its next frame), half of it on average. Not counted: the sound card's and
// the system's own input buffering, which no program can see. The goal: worst_ms at most 60.
//
// Run: bench_audio_mic_latency. Counters of DetectionDelay: detect_median_ms, detect_max_ms,
// worst_ms, mean_ms, wrong_keys (presses of a key other than the note's: must be 0).
// TrackerPerPeriod: CPU time of one 256-frame period on the capture thread.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "audio/mic_signals.h"
#include "audio/pitch_tracker.h"
#include "platform/headless/recording_log.h"

namespace {

constexpr int kPeriod = 256;  // frames of one capture callback
constexpr int kOffsets = 16;  // onsets tried within one period
constexpr double kFrameMs = 1000.0 / 60;

struct Note {
  int key;
  std::vector<float> sound;
};

std::vector<Note> notes() {
  std::vector<Note> out;
  headless::RecordingLog log;
  const auto piano =
      mictest::piano_keys(std::filesystem::temp_directory_path() / "pauta-bench-keys", log);
  for (int k = 0; k < static_cast<int>(piano.size()); ++k)
    out.push_back({k, piano[std::size_t(k)]});
  for (const int k : {0, 5, 12, 19, 24}) {
    out.push_back({k, mictest::sine(mictest::kLowestKey + k, 1.0)});
    out.push_back({k, mictest::vowel(mictest::kLowestKey + k, 1.0)});
  }
  return out;
}

void DetectionDelay(benchmark::State& state) {
  const auto all = notes();
  std::vector<double> delays;
  int wrong = 0;
  int unheard = 0;
  for (auto _ : state) {
    delays.clear();
    for (const Note& n : all) {
      for (int o = 0; o < kOffsets; ++o) {
        const int lead = 4 * kPeriod + o * kPeriod / kOffsets;  // frames of silence first
        auto x = mictest::then(std::vector<float>(std::size_t(lead), 0.0f), n.sound);
        x.resize(std::min(x.size(), std::size_t(lead + mictest::kRate / 2)));
        const auto changes = mictest::track(x);
        const auto press = std::find_if(changes.begin(), changes.end(),
                                        [](const audio::KeyChange& c) { return c.down; });
        if (press == changes.end()) {
          ++unheard;
          continue;
        }
        if (press->key != n.key) ++wrong;
        delays.push_back(mictest::ms_of(press->frame - lead));
      }
    }
  }
  std::sort(delays.begin(), delays.end());
  if (delays.empty()) {
    state.SkipWithError("nothing was heard");
    return;
  }
  double mean = 0;
  for (const double d : delays) mean += d;
  mean /= double(delays.size());
  state.counters["detect_median_ms"] = delays[delays.size() / 2];
  state.counters["detect_max_ms"] = delays.back();
  state.counters["worst_ms"] = delays.back() + 1 + kFrameMs;
  state.counters["mean_ms"] = mean + 1 + kFrameMs / 2;
  state.counters["wrong_keys"] = wrong;
  state.counters["unheard"] = unheard;
}
BENCHMARK(DetectionDelay)->Iterations(1)->Unit(benchmark::kMillisecond);

void TrackerPerPeriod(benchmark::State& state) {
  const auto x = mictest::vowel(64, 2.0);
  audio::PitchTracker tracker;
  std::size_t at = 0;
  int changes = 0;
  for (auto _ : state) {
    if (at + kPeriod > x.size()) at = 0;
    tracker.feed(std::span<const float>(x).subspan(at, kPeriod),
                 [&](const audio::KeyChange&) { ++changes; });
    at += kPeriod;
  }
  benchmark::DoNotOptimize(changes);
}
BENCHMARK(TrackerPerPeriod)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
