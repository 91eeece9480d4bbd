#include "game/lessons/typed_caption.h"

namespace game {

TypedCaption::TypedCaption(engine::Node& parent, Game& game, std::string name, double tick)
    : engine::Label(parent, std::move(name)), teste2(*this, "teste2", tick), game_(game) {
  visible_characters = 0;  // nothing shows until it types
  teste2.timeout.connect(lifetime(), [this] { _on_teste2_timeout(); });
}

void TypedCaption::_on_teste2_timeout() {
  visible_characters = static_cast<int>(numero);  // the whole text when it is shorter
  ++numero;
  if (numero >= game_.CONTROLADOR.max_charaters) {
    teste2.stop();
    visible_characters = 0;
    text_finish.raise();
  }
}

void TypedCaption::describe(engine::Fields& out) const {
  engine::Label::describe(out);
  out.push_back({"numero", numero});
  out.push_back({"typing", !teste2.stopped()});
}

}  // namespace game
