#include "game/levels/tutorial.h"

#include "game/look.h"

namespace game {

namespace {
using look::kInk;
}

Tutorial::Tutorial(engine::Node& parent, Game& game, std::function<void()> done)
    : engine::Node(parent, "tutorial_nivel"),
      fundo(*this, "fundo", {1280, 720}, engine::Color{0.99f, 0.97f, 0.92f, 0.55f}),
      texto(*this, "texto"),
      vida(texto, game, "vida"),
      mais_vida2(texto, game, "mais_vida2"),
      treino(texto, game, "treino"),
      score(texto, game, "score"),
      volume_fundo(texto, game, "volume_fundo"),
      volume_piano(texto, game, "volume_piano"),
      qt_vidaExtra(texto, game, "qt_vidaExtra"),
      close_texto(*this, "close_texto", {200, 56}),
      tutorial(*this, "tutorial"),
      game_(game),
      done_(std::move(done)) {
  fundo.blocks_touches = false;
  struct Place {
    TypedCaption* caption;
    const char* key;
    engine::Vec2 at;
  };
  // Each caption near what it tells about: lives and score top left, training above the
  // keyboard, the volumes top right.
  const Place places[] = {
      {&vida, "tutorial_vida", {40, 170}},
      {&mais_vida2, "tutorial_mais_vida2", {40, 210}},
      {&treino, "tutorial_treino", {250, 445}},
      {&score, "tutorial_score", {40, 250}},
      {&volume_fundo, "tutorial_volume_fundo", {860, 150}},
      {&volume_piano, "tutorial_volume_piano", {860, 190}},
      {&qt_vidaExtra, "tutorial_qt_vidaExtra", {500, 140}},
  };
  for (const Place& p : places) {
    p.caption->text = game.text(p.key);
    p.caption->set_position(p.at);
    p.caption->size = 26;
    p.caption->font = engine::Font::bold;
    p.caption->color = kInk;
  }
  close_texto.set_position({1050, 430});
  style_button(close_texto, "Fechar", 26);
  // The seven operations in the order of the topics, each after the one before has typed out.
  tutorial.add(engine::Animation("tutorial", 20.0)
                   .call(0.5, [this] { op_vida(); })
                   .call(3.0, [this] { op_mais_vida2(); })
                   .call(7.0, [this] { op_treino(); })
                   .call(10.0, [this] { op_score(); })
                   .call(13.0, [this] { op_volume_fundo(); })
                   .call(15.0, [this] { op_volume_piano(); })
                   .call(17.0, [this] { op_vidaExtra(); }));
  tutorial.finished.connect(lifetime(), [this](const std::string&) { finish(); });
  close_texto.pressed.connect(lifetime(), [this] { finish(); });
}

void Tutorial::begin() {
  tutorial.play("tutorial");
}

void Tutorial::start(TypedCaption& caption, std::int64_t limit) {
  game_.CONTROLADOR.max_charaters = limit;
  caption.teste2.start();
}

void Tutorial::finish() {
  // Closing does not stop the animation: its finish later shows the start controls again.
  texto.hide();
  close_texto.hide();
  fundo.hide();
  if (done_) done_();
}

}  // namespace game
