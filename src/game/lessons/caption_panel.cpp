#include "game/lessons/caption_panel.h"

#include "game/lessons/lesson_parts.h"
#include "game/look.h"

namespace game {

CaptionPanel::CaptionPanel(engine::Node& parent, Game& game,
                           const std::vector<content::Caption>& captions)
    : engine::Node(parent, "info"),
      close_text(*this, "close_text", {180, 56}),
      game_(game),
      captions_(captions) {
  set_position({60, lesson_layout::kPanelTop});
  for (std::size_t i = 0; i < captions.size(); ++i) {
    auto& t = make_child<TypedCaption>(game, "texto" + std::to_string(i + 1));
    t.text = game.text(captions[i].key);
    t.set_position({0, 48});
    t.size = 30;
    t.font = engine::Font::bold;
    t.color = look::kInk;
    t.wrap_width = 900;
    t.text_finish.connect(lifetime(), [this, i] { _on_text_finish(i); });
    textos.push_back(&t);
  }
  style_button(close_text, game.text("botao_fechar"), 26);
  close_text.set_position({980, 96});
  close_text.pressed.connect(lifetime(), [this] { _on_close_text_pressed(); });
}

void CaptionPanel::begin() {
  tell(0);
}

void CaptionPanel::tell(std::size_t i) {
  game_.CONTROLADOR.max_charaters = captions_.at(i).limit;
  textos.at(i)->teste2.start();
}

void CaptionPanel::_on_text_finish(std::size_t i) {
  if (i + 1 < textos.size()) return tell(i + 1);
  close_text.hide();
  all_read.raise();
}

void CaptionPanel::_on_close_text_pressed() {
  // No caption reports after this.
  for (TypedCaption* t : textos) t->stop();
  close_text.hide();
  hide();
  closed.raise();
}

}  // namespace game
