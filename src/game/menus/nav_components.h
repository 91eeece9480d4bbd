#pragma once
// Small navigation components that screens place: the home button set, the quit button set, the
// yes/no dialog, the menu note animation and the two stage buttons. Main thread only.

#include <string>

#include "engine/animation.h"
#include "engine/signal.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "game/look.h"

namespace game {

// The home button set `home`: `level` goes to the main screen as it is, `home` brings in its
// level view, `quit` does nothing.
class HomeButtonSet : public engine::Node {
 public:
  HomeButtonSet(engine::Node& parent, Game& game);
  engine::TouchButton level, home, quit;
};

// The quit button set `quit`: back to the main screen.
class QuitButtonSet : public engine::Node {
 public:
  QuitButtonSet(engine::Node& parent, Game& game);
  engine::TouchButton quit;
};

// The yes/no dialog: "Sim" and "Não". It reports the answer; what follows is the caller's.
class ConfirmationDialog : public engine::Node {
 public:
  ConfirmationDialog(engine::Node& parent, const Game& game, std::string name,
                     std::string question);
  engine::ColorRect veu;
  engine::Sprite fundo;
  engine::Label pergunta;
  engine::TouchButton confirmar, cancelar;
  engine::Signal<> confirmed;
  engine::Signal<> cancelled;
  void ask() { show(); }
};

// The question "Sair do Pauta?" for the window system's close requests (the window's close
// button, Alt+F4, and SIGTERM and SIGINT, which SDL turns into the same quit event). Any screen
// can carry one: from its screen's entry on, a close request no longer ends the program by
// itself but pauses the game and asks. "Sim" ends the program; "Não" goes on where the game was,
// paused again if it was paused before. Drawn above the screen's own layers.
class QuitDialog : public ConfirmationDialog {
 public:
  QuitDialog(engine::Node& parent, const Game& game);
  void ask();
  void ready() override;
  static constexpr int kLayer = 50;  // above every layer of a screen, below the fade

 private:
  bool was_paused_ = false;
};

// A menu note: told to play, it runs "menu" and reports finished.
class MenuNote : public engine::Node {
 public:
  MenuNote(engine::Node& parent, std::string name, engine::Vec2 at);
  engine::Sprite imagem;
  engine::AnimationPlayer anin;
  engine::Signal<> finished;
  void play() { anin.play("menu"); }
};

// The menu note animation `menu_notas`: its first two notes play one after the other, and the
// group raises notas_menu after each.
class MenuNotes : public engine::Node {
 public:
  explicit MenuNotes(engine::Node& parent);
  engine::Signal<> notas_menu;
  void ready() override;

 private:
  void play_from(std::size_t i);
};

// A stage button: reloads the star store, then fades to its stage.
class StageButton : public engine::TouchButton {
 public:
  StageButton(engine::Node& parent, Game& game, std::string name, std::string stage,
              std::string text);
};

}  // namespace game
