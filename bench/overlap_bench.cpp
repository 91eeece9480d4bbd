// The overlap step with many note targets on a moving staff: far notes must not cost.
// The same 10 notes lie near the head whatever the total; compare 200 with 5000.

#include <benchmark/benchmark.h>

#include "engine/overlap.h"
#include "engine/runtime.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_log.h"

namespace {

void BM_OverlapStep(benchmark::State& state) {
  headless::RecordingAudio audio;
  headless::RecordingLog log;
  engine::Runtime runtime(audio, log);
  engine::Node root(runtime, "root");
  engine::Node staff(root, "staff");
  engine::Body head(root, "head");
  engine::CollisionRect shape(head, "shape", {6, 240});
  head.set_position({320, 300});
  const auto notes = state.range(0);
  for (int64_t i = 0; i < notes; ++i) {
    auto& a = staff.make_child<engine::Area>("n");
    a.make_child<engine::CollisionRect>("s", engine::Vec2{164, 12}).set_position({82, 0});
    // Ten notes around the head, the rest far to the right, 90 units apart.
    a.set_position({i < 10 ? 300.0 + i * 10 : 2000.0 + i * 90, 300});
    a.set_screen_notice(true);
  }
  const auto find = [&](engine::ObjectId id) { return runtime.find(id); };
  runtime.overlap().step(runtime.visible_rect(), find);  // index once, as the first step does
  double x = 0;
  for (auto _ : state) {
    x = x > -40 ? x - 2.5 : 0;  // the staff sways near the head: pairs start and end
    staff.set_position({x, 0});
    runtime.overlap().step(runtime.visible_rect(), find);
  }
  state.counters["pairs"] = static_cast<double>(runtime.overlap().pair_count());
}
BENCHMARK(BM_OverlapStep)->Arg(200)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
