#pragma once
// The start screen `cenas/Cena_inicial`, the first screen of the game. It moves through three
// states: choosing (both buttons shown), supporting (the support panel shown, the buttons hidden)
// and loading (the loading label for 1.0 s, then the main screen replaces it directly, without
// the fade). Main thread only.

#include <string>
#include <string_view>

#include "engine/screen.h"
#include "engine/widgets.h"
#include "game/game.h"

namespace game {

// The button `Apoie`: once the key is copied its text is six check marks and the confirmation,
// which it shows as one mark, a space and the words: one mark says it as well, and fits.
class PixButton : public engine::TouchButton {
 public:
  using engine::TouchButton::TouchButton;

 protected:
  std::string caption() const override;
};

// The support panel `Propaganda`: says that the game is free, shows the makers' Pix key and, in a
// vertical list, the button `Apoie`, which copies the key to the clipboard. Hidden until opened.
class SupportPanel : public engine::Node {
 public:
  SupportPanel(engine::Node& parent, const Game& game);

  std::string pix_key;       // the makers' key in the Pix system: an e-mail address
  std::string copied_text_;  // what Apoie says once pressed
  engine::ColorRect veu;
  engine::Sprite fundo;
  engine::Label titulo;
  engine::Label texto;
  engine::Label chave;  // the key, for those who copy it by hand
  engine::Node lista;   // the vertical list of the panel's buttons
  PixButton Apoie;

  // Copies the key and says so, whether or not the platform took it; the text stays until the
  // screen is left.
  void _on_Apoie_pressed();
  std::string_view kind() const override { return "SupportPanel"; }

  // Where the panel lies on the 1280 x 720 screen.
  static constexpr engine::Rect kPanel{300, 80, 680, 570};
};

class StartScreen : public engine::Screen {
 public:
  StartScreen(engine::Runtime& runtime, Game& game);
  void enter() override;

  std::string scene_to_load = kMainScreen;

  engine::Sprite fundo;
  engine::Sprite logo;
  engine::Label titulo;
  engine::Label convite;
  engine::TouchButton IniciarApp;
  engine::TouchButton ApoiarProjeto;
  engine::Label rodape;
  engine::Label carregando;
  SupportPanel Propaganda;
  engine::TouchButton FecharPropaganda;  // on the panel: goes and comes with it

  void _on_IniciarApp_pressed();
  void _on_ApoiarProjeto_pressed();
  void _on_FecharPropaganda_pressed();
  void describe(engine::Fields& out) const override;

  static constexpr double kLoadingSeconds = 1.0;
};

}  // namespace game
