#include "game/lessons/lesson_driver.h"

#include <algorithm>

#include "engine/runtime.h"
#include "game/look.h"
#include "game/play/layout.h"

namespace game {

namespace {
using lesson_layout::kKeyboard;
}  // namespace

LessonDriver::LessonDriver(engine::Node& parent, Game& game, const content::LessonInfo& info,
                           ShakeCamera& camera, KeyMarker::Look marker_look)
    : engine::Body(parent, "licao"),
      level(info.number),
      x(static_cast<std::int64_t>(info.first_x)),
      y(static_cast<std::int64_t>(lesson_layout::kArrowY)),
      pauta(*this),
      player(*this, "player", {layout::kHeadWidth, lesson_layout::kHeadHeight}),
      faixa(player, "faixa", "player/destaque.svg", {56, 252}),
      seta(player, "seta", "player/seta.svg", {40, 40}),
      temporizador(*this, "temporizador", kShakeSeconds, true),
      teclas(*this, "teclas", 1),
      teclado(teclas, "teclado", {kKeyboard.w, kKeyboard.h}),
      marcador(teclas, marker_look == KeyMarker::Look::circle ? "Circulo2" : "particulas",
               marker_look),
      frente(*this, "frente", 2),
      controles(frente, game),
      home(frente, "home", {140, 56}),
      game_(game),
      info_(info),
      camera_(camera) {
  seta.set_position({0, -140});
  teclado.set_position({kKeyboard.x, kKeyboard.y});
  style_button(home, game.text("botao_inicio"), 26);
  teclado.set_note_names(game.note_names());
  home.set_position({24, 24});
  home.hide();
  posicao();
  teclado.key_pressed.connect(lifetime(), [this](int p) { _on_key_pressed(p); });
  teclado.key_released.connect(lifetime(), [this](int p) { _on_key_released(p); });
  controles.start.pressed.connect(lifetime(), [this] { _on_start_pressed(); });
  home.pressed.connect(lifetime(), [this] { _on_home_pressed(); });
  temporizador.timeout.connect(lifetime(), [this] { _on_temporizador_timeout(); });
  set_frame_update(true);
}

bool LessonDriver::under_head(int pitch) const {
  return game_.registry.registry_any(*this, pitch);
}

bool LessonDriver::any_key_held() const {
  for (int p = 0; p < kPitchCount; ++p) {
    if (teclado.held(p)) return true;
  }
  return false;
}

void LessonDriver::pos_marca(engine::Vec2 at) {
  marcador.set_position(at);
}

void LessonDriver::marca_nota(int pitch, engine::Vec2 at) {
  if (!under_head(pitch)) return;
  pos_marca(at);
  marcador.show();
}

void LessonDriver::key_marking() {
  for (int p = 0; p < kPitchCount; ++p) {
    const int midi = kPitches[p].midi;
    const auto& keys = info_.hit_keys;
    if (!keys.empty() && std::find(keys.begin(), keys.end(), midi) == keys.end()) continue;
    marca_nota(p, key_marker_position(teclado, p));
  }
}

void LessonDriver::errou(int pitch) {
  if (under_head(pitch)) return;
  treme_tela = true;
  temporizador.start();
  runtime().system().vibrate(kVibrationMs);
  ++erro;
  on_error();
}

void LessonDriver::vibra_tela() {
  const double s = static_cast<double>(shake);
  camera_.offset = {random_.between(-1, 1) * s, random_.between(-1, 1) * s};
}

void LessonDriver::posicao() {
  player.set_position({static_cast<double>(x), static_cast<double>(y)});
}

void LessonDriver::level_iniciante() {
  const std::int64_t n = game_.GlobalIniciante.curLevel;
  if (!content::lesson_info(n)) return;  // no lesson of that number: the screen stays
  game_.CONTROLADOR.next_level_iniciante = content::lesson_page(n);
  game_.CONTROLADOR.level_iniciante = true;
  game_.transition.fade_to(kMainScreen);
}

void LessonDriver::passed() {
  game_.GlobalIniciante.save_level(game_.GlobalIniciante.curLevel, 1);
  level_iniciante();
}

void LessonDriver::open_after(CaptionPanel& captions) {
  captions.all_read.connect(lifetime(), [this] { controles.show(); });
  captions.closed.connect(lifetime(), [this] {
    home.show();
    controles.show();
  });
}

void LessonDriver::_on_home_pressed() {
  // Nothing is saved, and the page asked for before stays asked for.
  game_.CONTROLADOR.level_iniciante = true;
  game_.transition.fade_to(kMainScreen);
}

void LessonDriver::_on_temporizador_timeout() {
  treme_tela = false;
}

void LessonDriver::frame_update(double) {
  // The shake is a look: it jitters by the drawn frame, and stops where it started.
  if (treme_tela) {
    vibra_tela();
  } else {
    camera_.offset = {};
  }
}

void LessonDriver::describe(engine::Fields& out) const {
  out.push_back({"level", level});
  out.push_back({"x", x});
  out.push_back({"y", y});
  out.push_back({"inicio", inicio});
  out.push_back({"erro", erro});
  out.push_back({"treme_tela", treme_tela});
  out.push_back({"shake", shake});
}

}  // namespace game
