#include "game/look.h"

namespace game {

engine::TouchButton& style_button(engine::TouchButton& b, const std::string& text,
                                  double text_size) {
  b.texture = "ui/botao.svg";
  b.text = text;
  b.text_size = text_size;
  b.text_color = look::kButtonInk;
  return b;
}

}  // namespace game
