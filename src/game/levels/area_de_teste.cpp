#include "game/levels/area_de_teste.h"

#include "game/levels/level_entry.h"
#include "game/play/layout.h"
#include "game/play/verificador.h"

namespace game {

namespace {
// Up the white keys, then leaps and sharps across the range; A4 is a plain note.
const std::vector<WrittenNote> kTune = {
    {0, 1, 60},  {1, 1, 62}, {2, 1, 64}, {3, 1, 65},  {4, 2, 67}, {6, 1, 69, NoteKind::plain},
    {7, 1, 71},  {8, 1, 72}, {9, 1, 66}, {10, 1, 55}, {11, 1, 58}, {12, 1, 74},
    {13, 1, 60},
};
constexpr double kLeadIn = 240;       // units from the reading line to the first onset
constexpr double kCheckerBeat = 4.5;  // inside the half note: a held key keeps it quiet
constexpr double kEndBeat = 14;
constexpr double kHeadMidY = (layout::kHeadTop + layout::kHeadBottom) / 2;
constexpr double kHeadHeight = layout::kHeadBottom - layout::kHeadTop;
}  // namespace

AreaDeTeste::AreaDeTeste(engine::Runtime& runtime, Game& game)
    : engine::Screen(runtime, kId), pauta(*this, game, "pauta"),
      verificadores(pauta, "verificadores"), fim_jogo(pauta, "fim_jogo"),
      fim_jogo_shape(fim_jogo, "shape", {8, kHeadHeight}), player_375(*this, game),
      game_(game) {
  place_notes(pauta, game, kTune, kLeadIn);
  verificadores.make_child<Verificador>(game, "verificador",
                                        engine::Vec2{staff_x(kCheckerBeat, kLeadIn), kHeadMidY},
                                        engine::Vec2{8, kHeadHeight});
  fim_jogo.set_position({staff_x(kEndBeat, kLeadIn), kHeadMidY});
  fim_jogo.body_entered.connect(player_375.lifetime(), [this](engine::Body& b) {
    player_375._on_fim_jogo_body_entered(b);
  });
}

void AreaDeTeste::enter() {
  game_.Global.curLevel = 1;
  game_.SAVE_SCORE.curLevel = 1;
  run_level_entry(game_, 1, 5);
  player_375.Main.teclas_brancas.show();
  player_375.Main.teclas_sustenido.show();
  pauta.bpm = kBpm;  // the sandbox moves from entry: there is no countdown
}

void AreaDeTeste::key_input(int key, bool down, int source) {
  player_375.Main.key_input(key, down, source);
}

}  // namespace game
