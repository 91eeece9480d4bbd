// A synthetic 10-minute level of 2,000 notes, autoplayed headless from a script. The goal: the
// whole run takes under 1 % of its game time (6 s for 600 s) on one core.

#include <benchmark/benchmark.h>

#include <sstream>

#include "game/levels/staff.h"
#include "game/play/layout.h"
#include "game/play/player.h"
#include "script/runner.h"
#include "world.h"

namespace {

constexpr int kNotes = 2000;
constexpr double kBpm = 100;         // 300 units per second
constexpr double kBeatsApart = 0.5;  // an eighth note every 0.3 s: 2,000 notes in 600 s

class SyntheticLevel : public engine::Screen {
 public:
  SyntheticLevel(engine::Runtime& rt, game::Game& game)
      : engine::Screen(rt, "bench/sintetico"),
        pauta(*this, game, "pauta"),
        fim_jogo(pauta, "fim_jogo"),
        fim_shape(fim_jogo, "shape", {8, 200}),
        player_375(*this, game) {
    std::vector<game::WrittenNote> notes;
    for (int i = 0; i < kNotes; ++i)
      notes.push_back({i * kBeatsApart, kBeatsApart, 55 + (i * 7) % 25});
    game::place_notes(pauta, game, notes, 300);
    fim_jogo.set_position({game::staff_x(kNotes * kBeatsApart, 300), 300});
    fim_jogo.body_entered.connect(player_375.lifetime(), [this](engine::Body& b) {
      player_375._on_fim_jogo_body_entered(b);
    });
    pauta.bpm = kBpm;
  }
  void key_input(int key, bool down, int source) override {
    player_375.Main.key_input(key, down, source);
  }
  game::Staff pauta;
  engine::Area fim_jogo;
  engine::CollisionRect fim_shape;
  game::Player player_375;
};

void BM_AutoplayTenMinuteLevel(benchmark::State& state) {
  const double game_seconds = 600 + 2;
  for (auto _ : state) {
    app::HeadlessWorld world(app::memory_data_dir(), false);
    world.runtime.screens().registry().add("bench/sintetico", [&world](engine::Runtime& rt) {
      return std::make_unique<SyntheticLevel>(rt, world.game);
    });
    std::ostringstream out;
    app::HeadlessDriver driver(world.runtime);
    app::ScriptRunner runner(world.runtime, world.game, driver, out);
    const auto script = app::parse_script("goto bench/sintetico\nautoplay on\nseconds 602\ndump\n");
    runner.run(script, "bench/sintetico");
    if (world.game.CONTROLADOR.erros != 8 || world.game.CONTROLADOR.score < kNotes) {
      state.SkipWithError("the autoplayed run lost notes");
    }
    benchmark::DoNotOptimize(out.str());
  }
  state.counters["game_seconds"] = game_seconds;
}
BENCHMARK(BM_AutoplayTenMinuteLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
