#include "game/play/hud.h"

#include "engine/runtime.h"
#include "game/look.h"

namespace game {

namespace {
using look::kInk;
const engine::Color kSoft{0.42f, 0.38f, 0.34f, 1};
}  // namespace

HudFigure::HudFigure(engine::Node& parent, std::string name, std::string label_name,
                     std::string caption)
    : engine::Node(parent, std::move(name)),
      fundo(*this, "fundo", "ui/placa.svg", kPlate),
      legenda(*this, "legenda", std::move(caption)),
      label(*this, std::move(label_name)) {
  fundo.centered = false;
  legenda.set_position({kPlate.x / 2, 20});
  legenda.align = engine::Align::center;
  legenda.size = 14;
  legenda.color = kSoft;
  legenda.fit_width = kPlate.x - 12;
  legenda.min_fit_size = 11;
  label.set_position({kPlate.x / 2, 48});
  label.align = engine::Align::center;
  label.size = 26;
  label.font = engine::Font::bold;
  label.color = kInk;
  label.fit_width = kPlate.x - 12;  // a long number is drawn smaller, never past the plate
  label.min_fit_size = 14;
  if (legenda.text.empty()) {
    fundo.hide();
    legenda.hide();
  }
}

CounterDisplay::CounterDisplay(engine::Node& parent, std::string name, std::string label_name,
                               std::function<std::int64_t()> read, engine::Signal<>* event,
                               std::string caption)
    : HudFigure(parent, std::move(name), std::move(label_name), std::move(caption)),
      read_(std::move(read)) {
  if (event) event->connect(lifetime(), [this] { refresh(); });
}

void CounterDisplay::refresh() {
  label.text = std::to_string(read_());
}

ExtraLivesDisplay::ExtraLivesDisplay(engine::Node& parent, Game& game)
    : CounterDisplay(
          parent, "score_vida_extra", "vida_extra", [&game] { return game.CONTROLADOR.vida_extra; },
          nullptr, game.text("hud_vidas_extras")) {
  set_frame_update(true);
}

StoredScoreLabel::StoredScoreLabel(engine::Node& parent, Game& game, std::string name,
                                   std::string label_name, std::string caption)
    : HudFigure(parent, std::move(name), std::move(label_name), std::move(caption)), game_(game) {}

void StoredScoreLabel::refresh() {
  const std::string key = "level" + std::to_string(game_.SAVE_SCORE.curLevel);
  label.text = std::to_string(game_.SAVE_SCORE.savedata.get(key));
}

ImageRow::ImageRow(engine::Node& parent, std::string name, std::int64_t lifes, std::string tex)
    : engine::Node(parent, std::move(name)), textura(std::move(tex)), lifes_(lifes) {}

void ImageRow::draw(engine::Canvas& canvas, const engine::DrawState& at) const {
  if (textura.empty()) return;
  constexpr double kW = 142, kH = 227;  // the region of the image, in its own pixels
  for (std::int64_t i = 0; i < lifes_; ++i) {
    const engine::Rect dst{at.origin.x + static_cast<double>(i) * kW * scale, at.origin.y,
                           kW * scale, kH * scale};
    // Untinted and opaque, whatever the tree around it.
    canvas.image(textura, engine::ImageDraw{dst, engine::Rect{0, 0, kW, kH}, engine::Color::white(),
                                            false, false});
  }
}

void ImageRow::describe(engine::Fields& out) const {
  out.push_back({"lifes", lifes_});
  out.push_back({"textura", textura});
}

LivesDrawing::LivesDrawing(engine::Node& parent, Game& game, std::int64_t lifes)
    : ImageRow(parent, "vida", lifes, "HUD/NOTA_VIDA.svg") {
  game.CONTROLADOR.score_erros.connect(lifetime(), [this] { set_lifes(this->lifes() - 1); });
}

StartPanel::StartPanel(engine::Node& parent, const Game& game, double bpm)
    : engine::Node(parent, "start_nivel"),
      start(*this, "start", {240, 72}),
      numero(*this, "numero"),
      anim_contagem(*this, "anim_contagem") {
  style_button(start, game.text("botao_comecar"), 32);
  start.set_position({900, 116});
  // The counts stand by the reading line, above the staff, where nothing of the staff comes
  // before they are gone.
  numero.set_position({200, 200});
  numero.align = engine::Align::center;
  numero.size = 90;
  numero.font = engine::Font::bold;
  numero.color = engine::Color{0.88f, 0.54f, 0.12f, 1};
  numero.hide();
  // Three counts, one per beat, then "Já!" as the staff starts.
  const double beat = 60.0 / bpm;
  auto show = [this](std::string t) {
    return [this, t] {
      numero.text = t;
      numero.show();
    };
  };
  anim_contagem.add(engine::Animation("contagem", 3 * beat)
                        .call(0, show("3"))
                        .call(beat, show("2"))
                        .call(2 * beat, show("1"))
                        .call(3 * beat, show(game.text("contagem_ja"))));
  start.pressed.connect(lifetime(), [this] { _on_start_pressed(); });
}

void StartPanel::_on_start_pressed() {
  start.hide();
  anim_contagem.play("contagem");
}

PauseControl::PauseControl(engine::Node& parent, engine::AnimationPlayer& anin_pause)
    : engine::Node(parent, "pause"), botao(*this, "botao", {64, 64}), anin_pause_(anin_pause) {
  botao.texture = "ui/pausa.svg";
  botao.pressed.connect(lifetime(), [this] { _on_botao_pressed(); });
}

void PauseControl::_on_botao_pressed() {
  anin_pause_.play("show");
  runtime().cancel(pending_);
  pending_ = runtime().after(*this, 1.0, [this] {
    pending_ = 0;
    runtime().set_paused(true);
  });
}

void PauseControl::cancel_pending() {
  if (pending_ != 0) runtime().cancel(pending_);
  pending_ = 0;
}

}  // namespace game
