#include "game/lessons/scrolling_driver.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/runtime.h"
#include "game/look.h"
#include "game/play/layout.h"

namespace game {

namespace {

using engine::Color;
constexpr int kLa4 = 14;  // A4 in the pitch table
constexpr int kFa4 = 10;  // F4
constexpr double kBandWidth = 300;
constexpr double kTryAgainSeconds = 2.0;
constexpr Color kGold{0.95f, 0.71f, 0.19f, 1};

// Seconds from inicio_timer to fim_timer2 at the lesson's speed.
double stretch_seconds(const content::Score& score, double bpm) {
  const content::Marker* from = score.marker("inicio_timer");
  const content::Marker* to = score.marker("fim_timer2");
  if (!from || !to || bpm <= 0) return 1;
  return std::max(0.1, (to->at - from->at) * 60 / bpm);
}

}  // namespace

TimeDisplay::TimeDisplay(engine::Node& parent, double seconds)
    : engine::Node(parent, "tempo"), legenda(*this, "legenda", "tempo"), timer(*this, "timer") {
  legenda.set_position({0, 0});
  legenda.size = 20;
  legenda.color = look::kInk;
  timer.add(
      engine::Animation("timer", seconds)
          .track<double>([this](const double& v) { left = v; }, {{0.0, 1.0}, {seconds, 0.0}}));
}

void TimeDisplay::draw(engine::Canvas& canvas, const engine::DrawState& at) const {
  const engine::Rect band{at.origin.x + 70, at.origin.y - 16, kBandWidth, 16};
  canvas.rect(band, Color{0.95f, 0.71f, 0.19f, 0.25f} * at.tint);
  canvas.rect({band.x, band.y, band.w * left, band.h}, kGold * at.tint);
}

TryAgainEffect::TryAgainEffect(engine::Node& parent, const Game& game)
    : engine::AnimationPlayer(parent, "tente_novament"),
      veu(*this, "veu", {1280, 720}, Color{0.99f, 0.97f, 0.92f, 1}),
      texto(*this, "texto", game.text("licao_quase")) {
  veu.hide();
  texto.hide();
  texto.set_position({640, 300});
  texto.align = engine::Align::center;
  texto.size = 44;
  texto.font = engine::Font::bold;
  texto.color = look::kInk;
  add(engine::Animation("fade", kTryAgainSeconds)
          .track<bool>(
              [this](const bool& v) {
                veu.set_visible(v);
                texto.set_visible(v);
              },
              {{0.0, true}}, true)
          .track<Color>([this](const Color& c) { veu.set_modulate(c); },
                        {{0.0, Color{1, 1, 1, 0}}, {0.6, Color{1, 1, 1, 0.85f}}}));
}

ScrollingDriver::ScrollingDriver(engine::Node& parent, Game& game, const content::LessonInfo& info,
                                 const content::Score& staff, ShakeCamera& camera)
    : LessonDriver(parent, game, info, camera, KeyMarker::Look::sparkles),
      partitura(*this, game, "partitura", staff, kLeadIn),
      info(frente, game, info.captions),
      score(frente, "score", "0"),
      meta(frente, "meta", game.text_with("licao_meta", "pontos", std::to_string(info.threshold))),
      tempo(frente, stretch_seconds(staff, info.bpm)),
      tente_novament(frente, game) {
  x = static_cast<std::int64_t>(layout::kReadingX);  // the arrow stands still; the staff moves
  posicao();
  player.hide();
  score.set_position({1250, 62});
  score.align = engine::Align::right;
  score.size = 44;
  score.font = engine::Font::bold;
  score.color = look::kInk;
  score.hide();
  meta.set_position({1250, 92});
  meta.align = engine::Align::right;
  meta.size = 20;
  meta.color = Color{0.4f, 0.36f, 0.32f, 1};
  tempo.set_position({520, 44});
  tempo.hide();
  open_after(this->info);
  partitura.inicio_timer.body_entered.connect(lifetime(), [this](engine::Body& b) {
    if (&b == this) _on_inicio_timer_body_entered();
  });
  partitura.fim_timer2.body_entered.connect(lifetime(), [this](engine::Body& b) {
    if (&b == this) _on_fim_timer2_body_entered();
  });
  partitura.fim.body_entered.connect(lifetime(), [this](engine::Body& b) {
    if (&b == this) _on_fim_body_entered();
  });
  game.CONTROLADOR.score_changed.connect(lifetime(), [this] { write_score(); });
  set_fixed_update(true);
}

void ScrollingDriver::enter() {
  game_.CONTROLADOR.score = 0;
  game_.CONTROLADOR.level = false;
  erro = 0;
  info.begin();
  game_.GlobalIniciante.curLevel = level;
  write_score();
}

void ScrollingDriver::write_score() {
  score.text = std::to_string(game_.CONTROLADOR.score);
}

void ScrollingDriver::_on_key_pressed(int pitch) {
  errou(pitch);
  if (pitch == kLa4) touch_la4 = true;
  if (pitch == kFa4) touch_fa4 = true;
}

void ScrollingDriver::_on_key_released(int pitch) {
  if (pitch == kLa4) touch_la4 = false;
  if (pitch == kFa4) touch_fa4 = false;
}

void ScrollingDriver::_on_start_pressed() {
  tempo.show();
  player.show();
  score.show();
  controles.started();
  partitura.bpm = info_.bpm;  // it moves from the next step on
}

void ScrollingDriver::_on_inicio_timer_body_entered() {
  tempo.timer.play("timer");
}

void ScrollingDriver::_on_fim_timer2_body_entered() {
  tempo.timer.stop();
  tempo.hide();
}

void ScrollingDriver::_on_fim_body_entered() {
  player.hide();
  for (const content::LessonInfo& row : content::lesson_table()) {
    if (row.kind == content::LessonKind::scrolling && row.number == level) {
      fim_nivel(row.number, row.threshold, row.screen);
    }
  }
}

void ScrollingDriver::fim_nivel(std::int64_t lesson, std::int64_t threshold,
                                const std::string& screen) {
  if (lesson != level) return;
  if (scores > threshold) return passed();
  // Not above the threshold (equal included): the same lesson from its captions; nothing saved.
  tente_novament.play("fade");
  runtime().after(*this, kTryAgainSeconds, [this, screen] { game_.transition.fade_to(screen); });
}

void ScrollingDriver::fixed_update(double) {
  Controlador& c = game_.CONTROLADOR;
  scores = c.score;
  for (const auto& [pitch, held] : {std::pair{kLa4, touch_la4}, std::pair{kFa4, touch_fa4}}) {
    if (held && under_head(pitch)) {
      c.add_acerto(1);
      c.add_score(1);
    }
  }
  key_marking();
}

void ScrollingDriver::perfect_keys(std::array<bool, kPitchCount>& want) const {
  for (int p = 0; p < kPitchCount; ++p) want[p] = under_head(p);
}

void ScrollingDriver::describe(engine::Fields& out) const {
  LessonDriver::describe(out);
  out.push_back({"touch_la4", touch_la4});
  out.push_back({"touch_fa4", touch_fa4});
  out.push_back({"scores", scores});
}

}  // namespace game
