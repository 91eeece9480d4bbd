#pragma once
// The microphone's settings, a panel the main screen opens from its microphone button (beside the
// music switch): a switch that turns the microphone on and off (`ligar_microfone`,
// `desligar_microfone`), how it stands (off, listening to a named device, or no microphone
// found), the note it hears, and Fechar. Over a veil that keeps touches off the screen behind it.
// Main thread only.

#include "engine/widgets.h"
#include "game/game.h"

namespace game {

class MicrophonePanel : public engine::Node {
 public:
  MicrophonePanel(engine::Node& parent, Game& game, std::string name = "ajustes_microfone");

  engine::ColorRect veu;
  engine::Sprite fundo;
  engine::Label titulo;
  engine::Label explica;
  engine::Label estado;
  engine::Label nota;  // the key the microphone hears now, while it listens
  engine::Label dica;
  engine::TouchButton ligar_microfone, desligar_microfone;
  engine::TouchButton fechar_microfone;

  // A key the microphone pressed (down) or let go.
  void heard(int pitch, bool down);
  // Shows the switch and the words for how the microphone stands.
  void refresh();
  std::string_view kind() const override { return "MicrophonePanel"; }

  static constexpr engine::Rect kPanel{330, 100, 620, 550};

 private:
  Game& game_;
  int heard_ = -1;  // the key heard, -1 for none
};

}  // namespace game
