#include "game/levels/tutorial.h"

#include "engine/runtime.h"
#include "game/look.h"

namespace game {

namespace {
using look::kInk;
constexpr double kFirstWait = 0.5;  // seconds from the screen's entry to the first caption
constexpr double kBetween = 0.3;    // seconds between one caption's end and the next one
}  // namespace

Tutorial::Tutorial(engine::Node& parent, Game& game, std::function<void()> done)
    : engine::Node(parent, "tutorial"),
      fundo(*this, "fundo", {1280, 720}, engine::Color{0.99f, 0.97f, 0.92f, 0.55f}),
      texto(*this, "texto"),
      regra(texto, game, "regra"),
      vida(texto, game, "vida"),
      mais_vida2(texto, game, "mais_vida2"),
      treino(texto, game, "treino"),
      score(texto, game, "score"),
      volume_fundo(texto, game, "volume_fundo"),
      volume_piano(texto, game, "volume_piano"),
      qt_vidaExtra(texto, game, "qt_vidaExtra"),
      close_texto(*this, "close_texto", {200, 56}),
      game_(game),
      done_(std::move(done)),
      // Each limit leaves room for its whole text (a limit shows up to two characters less).
      steps_{{{&regra, 90},
              {&vida, 35},
              {&mais_vida2, 60},
              {&treino, 40},
              {&score, 40},
              {&volume_fundo, 30},
              {&volume_piano, 30},
              {&qt_vidaExtra, 30}}} {
  fundo.blocks_touches = false;
  struct Place {
    TypedCaption* caption;
    std::string text;
    engine::Vec2 at;
  };
  // Each caption near what it tells about: the rule over the staff, under the HUD's row the
  // lives, the score and the extra lives each below its figure, training above its button, the
  // volumes top right.
  const Place places[] = {
      {&regra, game.text("tutorial_regra"), {250, 160}},
      {&vida, game.text("tutorial_vida"), {390, 150}},
      {&mais_vida2, game.text("tutorial_mais_vida2"), {390, 150}},
      {&treino, game.text("tutorial_treino"), {40, 410}},
      {&score, game.text("tutorial_score"), {40, 150}},
      {&volume_fundo, game.text("tutorial_volume_fundo"), {780, 150}},
      {&volume_piano, game.text("tutorial_volume_piano"), {780, 150}},
      {&qt_vidaExtra, game.text("tutorial_qt_vidaExtra"), {530, 150}},
  };
  for (const Place& p : places) {
    p.caption->text = p.text;
    p.caption->set_position(p.at);
    p.caption->size = 26;
    p.caption->font = engine::Font::bold;
    p.caption->color = kInk;
  }
  regra.size = 30;
  regra.wrap_width = 780;
  close_texto.set_position({1050, 430});
  style_button(close_texto, game.text("botao_fechar"), 26);
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    steps_[i].caption->text_finish.connect(
        lifetime(), [this, i] { runtime().after(*this, kBetween, [this, i] { tell(i + 1); }); });
  }
  close_texto.pressed.connect(lifetime(), [this] { finish(); });
}

void Tutorial::begin() {
  runtime().after(*this, kFirstWait, [this] { tell(0); });
}

void Tutorial::tell(std::size_t i) {
  if (finished_) return;
  if (i >= steps_.size()) return finish();
  game_.CONTROLADOR.max_charaters = steps_[i].max_charaters;
  steps_[i].caption->teste2.start();
}

void Tutorial::finish() {
  if (finished_) return;
  finished_ = true;
  for (const Step& s : steps_) s.caption->stop();
  texto.hide();
  close_texto.hide();
  fundo.hide();
  if (done_) done_();
}

}  // namespace game
