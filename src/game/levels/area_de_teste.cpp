#include "game/levels/area_de_teste.h"

#include "game/levels/level_entry.h"
#include "game/look.h"
#include "game/play/layout.h"
#include "game/play/verificador.h"

namespace game {

namespace {
// Up the white keys, then leaps and sharps across the range; A4 is a plain note.
const std::vector<WrittenNote> kTune = {
    {0, 1, 60},  {1, 1, 62}, {2, 1, 64}, {3, 1, 65},  {4, 2, 67},  {6, 1, 69, NoteKind::plain},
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
    : engine::Screen(runtime, kId),
      fundo(*this, "fundo", "ui/fundo.svg", {1280, 720}),
      titulo(*this, "titulo", game.text("area_de_teste")),
      dica(*this, "dica"),
      pauta(*this, game, "pauta"),
      verificadores(pauta, "verificadores"),
      fim_jogo(pauta, "fim_jogo"),
      fim_jogo_shape(fim_jogo, "shape", {8, kHeadHeight}),
      player_375(*this, game),
      nota_guia(*this, "nota_guia", "HUD/nota_dourada.svg", {30, 48}),
      rastro(nota_guia, "rastro"),
      anim_guia(*this, "anim_guia"),
      quit(*this, game),
      sair(*this, game),
      game_(game) {
  fundo.centered = false;
  titulo.set_position({40, 52});
  titulo.size = 30;
  titulo.font = engine::Font::bold;
  titulo.color = look::kInk;
  dica.set_position({40, 86});
  dica.size = 18;
  dica.color = engine::Color{0.35f, 0.32f, 0.3f, 1};
  dica.text = game.text("area_de_teste_dica");
  quit.set_position({760, 24});  // between the title and the volume sliders

  // The guide note swings across the top, one swing per half bar.
  const double swing = 2 * 60.0 / kBpm;
  anim_guia.add(
      engine::Animation("balanco", 2 * swing)
          .set_loop(true)
          .track<engine::Vec2>([this](const engine::Vec2& p) { nota_guia.set_position(p); },
                               {{0.0, {620, 150}},
                                {swing / 2, {760, 118}},
                                {swing, {900, 150}},
                                {1.5 * swing, {760, 118}},
                                {2 * swing, {620, 150}}}));
  rastro.life_time = 0.5;
  rastro.copy_period = 0.04;
  rastro.gradient = engine::Gradient{{{0.0, {1, 0.9f, 0.5f, 0.7f}}, {1.0, {1, 0.75f, 0.2f, 0}}}};

  place_notes(pauta, game, kTune, kLeadIn);
  verificadores.make_child<Verificador>(game, "verificador",
                                        engine::Vec2{staff_x(kCheckerBeat, kLeadIn), kHeadMidY},
                                        engine::Vec2{8, kHeadHeight});
  fim_jogo.set_position({staff_x(kEndBeat, kLeadIn), kHeadMidY});
  fim_jogo.body_entered.connect(
      player_375.lifetime(), [this](engine::Body& b) { player_375._on_fim_jogo_body_entered(b); });
}

void AreaDeTeste::enter() {
  bool any_computer_key = false;
  std::array<const char*, kPitchCount> keys{};
  for (int i = 0; i < kPitchCount; ++i) {
    keys[i] = game_.settings.computer_keys[i].c_str();
    any_computer_key = any_computer_key || !game_.settings.computer_keys[i].empty();
  }
  if (any_computer_key) player_375.Main.show_computer_keys(keys);
  player_375.Main.set_octave_labels(game_.settings.key_octave_labels);
  player_375.retangulo.show();  // the reading line, from the start: the sandbox has no countdown
  anim_guia.play("balanco");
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
