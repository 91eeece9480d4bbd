// Start-up cost of the keyboard's sounds: rendering the 25 keys and the error sound with
// FluidSynth into an empty cache, and reading them back from the cache on later starts.
//
// Run: bench_audio_sounds. Time per iteration is the whole load, in ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/key_recordings.h"
#include "key_sounds.h"
#include "platform/headless/recording_log.h"
#include "platform/posix/posix_cache.h"
#include "support/system_soundfont.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::TempDir;

void BM_RenderAllSounds(benchmark::State& state) {
  if (!testsupport::have_soundfont()) {
    state.SkipWithError("no soundfont");
    return;
  }
  const auto keys = app::keyboard_sounds();
  headless::RecordingLog log;
  TempDir dir;
  int run = 0;
  for (auto _ : state) {
    // A fresh, empty cache folder each time.
    posix::PosixCache cache((dir.path() / std::to_string(run++)).string());
    const auto sounds =
        audio::load_or_render_sounds(keys, {cache, nullptr, testsupport::system_soundfont()}, log);
    if (sounds.size() != keys.size() + 1) state.SkipWithError("sounds missing");
  }
}
BENCHMARK(BM_RenderAllSounds)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadAllSoundsFromCache(benchmark::State& state) {
  if (!testsupport::have_soundfont()) {
    state.SkipWithError("no soundfont");
    return;
  }
  const auto keys = app::keyboard_sounds();
  headless::RecordingLog log;
  TempDir dir;
  posix::PosixCache cache(dir.path().string());
  const audio::SoundStore store{cache, nullptr, testsupport::system_soundfont()};
  audio::load_or_render_sounds(keys, store, log);
  int renders = 0;
  for (auto _ : state) {
    const auto sounds =
        audio::load_or_render_sounds(keys, store, log, [&](const std::string&) { ++renders; });
    benchmark::DoNotOptimize(sounds.data());
  }
  if (renders != 0) state.SkipWithError("the cache was not used");
}
BENCHMARK(BM_LoadAllSoundsFromCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
