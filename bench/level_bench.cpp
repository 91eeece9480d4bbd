// Opening each of the 48 levels (parse, layout, accompaniment from the cache, and the first time
// with rendering), the cache folder with all of them, and one frame of the first eight levels
// (update and draw into the drawing twin).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "audio/mixer.h"
#include "audio/music_cache.h"
#include "content/level_table.h"
#include "game/game.h"
#include "game/play/autoplay.h"
#include "platform/headless/memory_data_dir.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_log.h"
#include "platform/posix/posix_assets.h"
#include "platform/posix/posix_cache.h"
#include "support/system_soundfont.h"
#include "support/temp_dir.h"
#include "world.h"

namespace {

// The game with the real mixer and accompaniment cache; the mixer is never drained by a
// device, which costs nothing here.
struct MixerWorld {
  explicit MixerWorld(const std::string& cache)
      : folder(cache),
        music({folder, nullptr, testsupport::system_soundfont()}),
        assets(app::data_dir()),
        runtime(mixer, log),
        game(runtime, data, assets) {
    mixer.set_music_source(music.source(), log);
    app::configure(game);
    game::register_screens(game);
  }
  ~MixerWorld() { runtime.screens().discard_current(); }
  // Opens the level; `wait_music` also waits for its accompaniment to be ready.
  void open(int level, bool wait_music = false) {
    runtime.screens().change_to(content::level_screen(level));
    runtime.screens().apply_pending();
    while (wait_music && mixer.music_pending()) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      mixer.update(0);
    }
  }
  headless::RecordingLog log;
  posix::PosixCache folder;
  audio::MusicCache music;  // before the mixer: its worker threads may still be reading it
  audio::Mixer mixer;
  headless::MemoryDataDir data;
  posix::PosixAssets assets;
  engine::Runtime runtime;
  game::Game game;
};

// One cache folder for the whole run, each level's accompaniment rendered into it once.
const std::string& warm_cache(int level) {
  static testsupport::TempDir dir;
  static std::set<int> warmed;
  if (warmed.insert(level).second) {
    MixerWorld warm(dir.path().string());
    warm.open(level, true);
    warm.music.wait_idle();
  }
  static const std::string path = dir.path().string();
  return path;
}

// Opening with the accompaniment in the cache: the screen is ready at once; the accompaniment is
// read, checked and its first seconds decoded on a worker thread. "ready" (the second argument 1)
// waits for that, after which it plays; whole_ms is the time until all of it is decoded.
void BM_OpenLevelCached(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const std::string& cache = warm_cache(level);
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<MixerWorld>(cache);
    state.ResumeTiming();
    w->open(level, state.range(1) != 0);
    state.PauseTiming();
    w.reset();  // waits for a reading still going on: not part of opening
    state.ResumeTiming();
  }
  if (state.range(1) != 0) {
    MixerWorld w(cache);
    const auto t0 = std::chrono::steady_clock::now();
    w.open(level, true);
    w.music.wait_idle();
    state.counters["whole_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
}
BENCHMARK(BM_OpenLevelCached)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 48, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The cache folder once every level's accompaniment is in it (without the key recordings).
void BM_CacheFolderWithAllLevels(benchmark::State& state) {
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    for (int level = 1; level <= 48; ++level) warm_cache(level);
    bytes = 0;
    for (const auto& f : std::filesystem::directory_iterator(warm_cache(1))) bytes += f.file_size();
  }
  state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_CacheFolderWithAllLevels)->Iterations(1)->Unit(benchmark::kSecond);

// The first opening: the accompaniment renders; "ready" waits until it plays (its first seconds
// rendered), whole_ms until it is all rendered and its file written.
void BM_OpenLevelFirstTime(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const bool ready = state.range(1) != 0;
  double whole_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testsupport::TempDir cache;
    auto w = std::make_unique<MixerWorld>(cache.path().string());
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    w->open(level, ready);
    state.PauseTiming();
    if (ready) {
      w->music.wait_idle();
      whole_ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    w.reset();
    state.ResumeTiming();
  }
  if (ready) state.counters["whole_ms"] = whole_ms;
}
BENCHMARK(BM_OpenLevelFirstTime)
    ->ArgsProduct({{1, 8, 37}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One frame of a running level, in the middle of its score, with perfect play and a draw into
// the recording canvas: the median and the worst of a thousand frames.
void BM_LevelFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  app::HeadlessWorld w(app::memory_data_dir(), false);
  w.runtime.screens().change_to(content::level_screen(level));
  w.runtime.screens().apply_pending();
  auto* screen = w.runtime.screens().current();
  auto* start = dynamic_cast<engine::TouchButton*>(screen->find("hud/start_nivel/start"));
  if (!start) {
    state.SkipWithError("no start button");
    return;
  }
  start->press();
  game::Autoplay perfect(w.runtime);
  auto frame = [&](headless::RecordingCanvas& canvas) {
    canvas.clear();
    w.runtime.run_frame(1.0 / 60, &canvas);
  };
  headless::RecordingCanvas canvas;
  for (int i = 0; i < 60 * 15; ++i) frame(canvas);  // into the melody
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame(canvas);
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["worst_us"] = times.back();
  state.counters["draw_calls"] = static_cast<double>(canvas.calls.size());
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 8)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
