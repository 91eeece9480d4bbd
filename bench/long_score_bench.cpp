// A level screen from a long generated score (bars of 4 quarter notes and bars of one whole note,
// which carries a checker, over a bass of whole notes). Building it: the screen's construction and
// entry, without reading the file, for 1,000 to 16,000 bars; the time per bar should stay flat as
// the score grows, and leaving the screen (its discard) is timed apart, as "discard_ms". A frame of
// it while it plays (update and draw into the drawing twin), with 2,000 and 20,000 notes: a frame
// should cost the same whatever the length of the score.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "content/level_table.h"
#include "content/musicxml.h"
#include "engine/signal.h"
#include "game/levels/level_screen.h"
#include "game/play/autoplay.h"
#include "platform/headless/recording_canvas.h"
#include "world.h"

namespace {

std::string pitch(const char* step, int octave) {
  return std::string("<pitch><step>") + step + "</step><octave>" + std::to_string(octave) +
         "</octave></pitch>";
}

// `bars` bars of melody after one bar of rest, at 120 bpm, with the level's markers.
std::string long_score(int bars) {
  static constexpr const char* kSteps[] = {"C", "D", "E", "F", "G", "A", "B"};
  const std::string attributes =
      "<attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
      "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
  std::string melody = "<part id=\"P1\"><measure number=\"1\">" + attributes +
                       "<direction><direction-type><words>start</words></direction-type>"
                       "</direction><direction><direction-type><metronome><beat-unit>quarter"
                       "</beat-unit><per-minute>120</per-minute></metronome></direction-type>"
                       "<sound tempo=\"120\"/></direction>"
                       "<note><rest/><duration>4</duration><type>whole</type></note></measure>";
  std::string bass = "<part id=\"P2\"><measure number=\"1\">" + attributes +
                     "<note><rest/><duration>4</duration><type>whole</type></note></measure>";
  int step = 0;
  for (int bar = 2; bar <= bars + 1; ++bar) {
    const std::string open = "<measure number=\"" + std::to_string(bar) + "\">";
    melody += open;
    if (bar % 2 == 0) {
      for (int q = 0; q < 4; ++q) {
        melody += "<note>" + pitch(kSteps[step++ % 7], 4) +
                  "<duration>1</duration><type>quarter</type></note>";
      }
    } else {  // a whole note carries a checker, with its error sound
      melody += "<note>" + pitch(kSteps[step++ % 7], 4) +
                "<duration>4</duration><type>whole</type></note>";
    }
    if (bar == bars + 1) {
      melody +=
          "<direction><direction-type><words>stop</words></direction-type></direction>"
          "<direction><direction-type><words>fim_jogo</words></direction-type></direction>";
    }
    melody += "</measure>";
    bass += open + "<note>" + pitch("C", 3) +
            "<duration>4</duration><type>whole</type></note></measure>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"4.0\"><part-list>"
         "<score-part id=\"P1\"><part-name>Melodia</part-name></score-part>"
         "<score-part id=\"P2\"><part-name>Baixo</part-name></score-part></part-list>" +
         melody + "</part>" + bass + "</part></score-partwise>";
}

void BM_BuildLongLevel(benchmark::State& state) {
  const int bars = static_cast<int>(state.range(0));
  const auto score = std::make_shared<const content::Score>(
      content::parse_musicxml(long_score(bars), "longa.musicxml"));
  const content::LevelInfo info = *content::level_info(4);
  const std::string id = content::level_screen(4);
  double discard_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    app::HeadlessWorld w(app::memory_data_dir(), false);
    w.runtime.screens().registry().add(id, [&](engine::Runtime& rt) {
      return std::make_unique<game::LevelScreen>(rt, w.game, info, score);
    });
    w.runtime.screens().change_to(id);
    state.ResumeTiming();
    w.runtime.screens().apply_pending();
    state.PauseTiming();
    const auto t0 = std::chrono::steady_clock::now();
    w.runtime.screens().discard_current();
    discard_ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    state.ResumeTiming();
  }
  state.counters["notes"] = static_cast<double>(score->melody().notes.size());
  state.counters["s_per_bar"] =
      benchmark::Counter(static_cast<double>(bars), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
  state.counters["discard_ms"] = discard_ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildLongLevel)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One frame of the long level playing perfectly, 20 s into its melody, with a draw into the
// recording canvas: the median and the worst of two thousand frames. 800 bars hold 2,000 notes.
void BM_LongLevelFrame(benchmark::State& state) {
  const int notes = static_cast<int>(state.range(0));
  const auto score = std::make_shared<const content::Score>(
      content::parse_musicxml(long_score(notes * 2 / 5), "longa.musicxml"));
  const content::LevelInfo info = *content::level_info(4);
  const std::string id = content::level_screen(4);
  app::HeadlessWorld w(app::memory_data_dir(), false);
  w.runtime.screens().registry().add(id, [&](engine::Runtime& rt) {
    return std::make_unique<game::LevelScreen>(rt, w.game, info, score);
  });
  w.runtime.screens().change_to(id);
  w.runtime.screens().apply_pending();
  auto* start = dynamic_cast<engine::TouchButton*>(
      w.runtime.screens().current()->find("hud/start_nivel/start"));
  if (!start) {
    state.SkipWithError("no start button");
    return;
  }
  start->press();
  game::Autoplay perfect(w.runtime);
  headless::RecordingCanvas canvas;
  auto frame = [&] {
    canvas.clear();
    w.runtime.run_frame(1.0 / 60, &canvas);
  };
  for (int i = 0; i < 60 * 20; ++i) frame();  // into the melody
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  state.counters["notes"] = static_cast<double>(score->melody().notes.size());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["p99_us"] = times[times.size() * 99 / 100];
  state.counters["draw_calls"] = static_cast<double>(canvas.calls.size());
}
BENCHMARK(BM_LongLevelFrame)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// Subscribers to one signal, as every note's sound player subscribes to the pause: the cost of
// connecting n of them, per subscriber.
void BM_ConnectMany(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    engine::Signal<bool> s;
    std::vector<engine::Lifetime> owners(n);
    for (const engine::Lifetime& o : owners) s.connect(o, [](bool) {});
    benchmark::DoNotOptimize(s);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}
BENCHMARK(BM_ConnectMany)->Arg(1000)->Arg(8000)->Arg(64000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
