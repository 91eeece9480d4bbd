#include "game/lessons/reading_driver.h"

#include <algorithm>

#include "engine/runtime.h"
#include "engine/timer.h"
#include "game/look.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;
using lesson_layout::kPanelTop;
using look::kInk;

constexpr Vec2 kPanelAt{180, kPanelTop};
constexpr double kPanelWidth = 720;
constexpr Color kAmber{0.88f, 0.54f, 0.12f, 1};

// "tela_N": the staff comes down into place and out of its fade.
void style(engine::Label& l, Vec2 at, double size, bool bold, Color color = kInk) {
  l.set_position(at);
  l.size = size;
  l.font = bold ? engine::Font::bold : engine::Font::text;
  l.color = color;
  l.align = engine::Align::center;
  l.hide();
}

}  // namespace

MessagePanel::MessagePanel(engine::Node& parent, Game& game, const content::LessonInfo& info)
    : engine::Node(parent, "info"),
      fundo(*this, "fundo", "licoes/mensagem.svg", {kPanelWidth, 170}),
      primeira_nota(*this, "primeira_nota", game.text(info.opening_key)),
      vamos_dificultar(*this, "vamos_dificultar", game.text("vamos_difilcultar")),
      sem_ajuda(*this, "sem_ajuda", game.text("sem_ajuda")),
      parabens(*this, "parabens", game.text("parabens")),
      perfeito(*this, "perfeito", game.text("perfeito")),
      poderia_melhorar(*this, "poderia_melhorar", game.text("poderia_melhorar")),
      voce_errou(*this, "voce_errou", game.text("voce_errou")),
      erros(voce_errou, "erros", "0"),
      notas(voce_errou, "notas"),
      game_(game) {
  set_position(kPanelAt);
  fundo.centered = false;
  const double mid = kPanelWidth / 2;
  style(primeira_nota, {36, 52}, 25, false);
  primeira_nota.align = engine::Align::left;
  primeira_nota.wrap_width = kPanelWidth - 72;
  style(vamos_dificultar, {mid, 78}, 34, true, kAmber);
  style(sem_ajuda, {mid, 128}, 28, false);
  style(parabens, {mid, 58}, 38, true, kAmber);
  style(perfeito, {mid, 116}, 32, true);
  style(poderia_melhorar, {mid, 102}, 25, false);
  style(voce_errou, {mid - 14, 146}, 25, false);
  voce_errou.align = engine::Align::right;
  erros.set_position({8, 0});
  erros.size = 28;
  erros.font = engine::Font::bold;
  erros.color = kAmber;
  notas.size = 25;
  notas.color = kInk;
  write_erros(0);
  hide();
}

void MessagePanel::write_erros(std::int64_t erro) {
  erros.text = std::to_string(erro);
  notas.text = game_.text("notas", static_cast<std::uint64_t>(std::max<std::int64_t>(erro, 0)));
  // "notas" follows the count, however many digits it has.
  notas.set_position({8 + 0.62 * erros.size * static_cast<double>(erros.text.size()) + 8, 0});
}

ReadingDriver::ReadingDriver(engine::Node& parent, Game& game, const content::LessonInfo& info,
                             const content::Score& staff, ShakeCamera& camera)
    : PassDriver(parent, game, info, staff, camera,
                 info.number == 1 ? KeyMarker::Look::sparkles : KeyMarker::Look::circle, "tela_2"),
      sai_tela1(*this, "sai_tela1"),
      info(frente, game, info) {
  controles.show();  // from the opening on
  if (level != 1) home.show();
  const Vec2 in = PassStaff::in_place();
  const double t = PassStaff::kEntrySeconds;
  sai_tela1.add(engine::Animation("sai_tela1", t)
                    .track<Vec2>([this](const Vec2& p) { notas_1.set_position(p); },
                                 {{0.0, in}, {t, in - Vec2{0, PassStaff::kRise}}})
                    .track<Color>([this](const Color& c) { notas_1.set_modulate(c); },
                                  {{0.0, Color::white()}, {t, Color{1, 1, 1, 0}}})
                    .call(t, [this] { notas_1.set_position(PassStaff::away()); }));
  set_fixed_update(true);
}

void ReadingDriver::enter() {
  if (level != 1) game_.CONTROLADOR.score = 0;
  erro = 0;
  info.write_erros(0);
  // The opening message: the panel at once, its text a second later.
  info.show();
  runtime().after(*this, 1.0, [this] { info.primeira_nota.show(); });
  game_.GlobalIniciante.curLevel = level;
  posicao();
}

bool ReadingDriver::takes(int pitch) const {
  const auto& keys = info_.hit_keys;
  return keys.empty() || std::find(keys.begin(), keys.end(), kPitches[pitch].midi) != keys.end();
}

void ReadingDriver::acertou(int pitch) {
  if (!takes(pitch) || moved_this_step_ || !under_head(pitch)) return;
  game_.CONTROLADOR.add_acerto(1);
  x += static_cast<std::int64_t>(info_.step);
  posicao();
  moved_this_step_ = true;
}

void ReadingDriver::_on_key_pressed(int pitch) {
  // Both tests see the registry as it was before the press: a hit is never an error as well.
  const bool was_under = under_head(pitch);
  acertou(pitch);
  if (!was_under) errou(pitch);
}

void ReadingDriver::on_error() {
  info.write_erros(erro);
}

void ReadingDriver::_on_start_pressed() {
  bring_first_staff();
  runtime().after(*this, 1.0, [this] {
    info.primeira_nota.hide();
    info.hide();
  });
}

void ReadingDriver::end_of_first_pass() {
  notas_1.hide();
  if (level == 1) {
    sai_tela1.play("sai_tela1");
  } else {
    notas_1.set_position(PassStaff::away());
  }
  info.show();
  // A first pass played within the opening's second (autoplay) finds the opening message still
  // up: the next message takes its place instead of being written over it.
  info.primeira_nota.hide();
  info.vamos_dificultar.show();
  engine::Sequence(*this)
      .wait(3.0)
      .then([this] {
        info.vamos_dificultar.hide();
        info.sem_ajuda.show();
      })
      .wait(3.0)
      .then([this] {
        info.sem_ajuda.hide();
        info.hide();
        bring_second_staff();
      })
      .start();
}

void ReadingDriver::end_of_second_pass() {
  info.show();
  info.parabens.show();
  engine::Sequence seq(*this);
  if (erro == 0) {
    seq.wait(2.0).then([this] { info.perfeito.show(); });
  } else {
    seq.wait(2.0).then([this] { info.poderia_melhorar.show(); }).wait(2.0).then([this] {
      info.voce_errou.show();
    });
  }
  seq.wait(5.0)
      .then([this] {
        marcador.hide();
        player.hide();
        notas_2.hide();
      })
      .wait(1.0)
      .then([this] { passed(); })
      .start();
}

void ReadingDriver::fixed_update(double) {
  // The overlaps of this step are in: the head has reached where the arrow went.
  moved_this_step_ = false;
  if (inicio == 1) key_marking();
}

void ReadingDriver::perfect_keys(std::array<bool, kPitchCount>& want) const {
  if (any_key_held()) return;  // let go first: every note needs a press of its own
  for (int p = 0; p < kPitchCount; ++p) want[p] = takes(p) && under_head(p);
}

}  // namespace game
