/*
 * Builds the navigation pieces that screens place, and wires their buttons to screen fades,
 * answers or the end of the program. The button sets and stage buttons act directly on the Game
 * they are given, which must outlive them because their handlers hold it by reference. The dialog
 * raises confirmed or cancelled, and QuitDialog listens to its own two signals to quit or to lift
 * the pause it set. The menu notes form a chain in which the end of one animation starts the next.
 */
#include "game/menus/nav_components.h"

#include <memory>

#include "engine/runtime.h"

namespace game {

namespace {
using look::kInk;
}

HomeButtonSet::HomeButtonSet(engine::Node& parent, Game& game)
    : engine::Node(parent, "home"),
      level(*this, "level", {180, 56}),
      home(*this, "home", {180, 56}),
      quit(*this, "quit", {180, 56}) {
  style_button(level, game.text("botao_menu"));
  style_button(home, game.text("botao_niveis"));
  style_button(quit, game.text("botao_sair"));
  home.set_position({200, 0});
  quit.set_position({400, 0});
  quit.hide();  // it does nothing: not offered
  level.pressed.connect(lifetime(), [&game] { game.transition.fade_to(kMainScreen); });
  // Sets the controller's flags before the fade starts, so they already stand when the main screen
  // is built. The level button goes to the same screen and leaves them alone.
  home.pressed.connect(lifetime(), [&game] {
    game.CONTROLADOR.level_iniciante = false;
    game.CONTROLADOR.level = true;
    game.transition.fade_to(kMainScreen);
  });
}

QuitButtonSet::QuitButtonSet(engine::Node& parent, Game& game)
    : engine::Node(parent, "quit"), quit(*this, "quit", {180, 56}) {
  style_button(quit, game.text("botao_voltar"));
  quit.pressed.connect(lifetime(), [&game] { game.transition.fade_to(kMainScreen); });
}

ConfirmationDialog::ConfirmationDialog(engine::Node& parent, const Game& game, std::string name,
                                       std::string question)
    : engine::Node(parent, std::move(name)),
      veu(*this, "veu", {1280, 720}, engine::Color{0.05f, 0.04f, 0.08f, 0.5f}),
      fundo(*this, "fundo", "ui/painel.svg", {460, 260}),
      pergunta(*this, "pergunta", std::move(question)),
      confirmar(*this, "confirmar", {180, 60}),
      cancelar(*this, "cancelar", {180, 60}) {
  veu.blocks_touches = true;
  fundo.centered = false;
  fundo.set_position({410, 230});
  pergunta.set_position({640, 320});
  pergunta.align = engine::Align::center;
  pergunta.size = 32;
  pergunta.font = engine::Font::bold;
  pergunta.color = kInk;
  style_button(confirmar, game.text("botao_sim")).set_position({440, 380});
  style_button(cancelar, game.text("botao_nao")).set_position({660, 380});
  hide();
  // Hides before raising, so a handler finds the dialog closed and may ask again; QuitDialog::ask
  // returns at once while it is visible.
  confirmar.pressed.connect(lifetime(), [this] {
    hide();
    confirmed.raise();
  });
  cancelar.pressed.connect(lifetime(), [this] {
    hide();
    cancelled.raise();
  });
}

QuitDialog::QuitDialog(engine::Node& parent, const Game& game)
    : ConfirmationDialog(parent, game, "sair", game.text("sair_pergunta")) {
  set_draw_layer(kLayer);
  // ask() pauses the runtime, and the dialog's own buttons must still answer during that pause.
  set_pause_mode(engine::PauseMode::always);
  runtime().close_requested.connect(lifetime(), [this] { ask(); });
  confirmed.connect(lifetime(), [this] { runtime().system().quit(); });
  // Lifts the pause only if ask() was the one to set it; a game already paused stays paused.
  cancelled.connect(lifetime(), [this] {
    if (!was_paused_) runtime().set_paused(false);
  });
}

// Not virtual: a call through a ConfirmationDialog reference shows the question without pausing.
void QuitDialog::ask() {
  // A second close request must not get past here: it would read the dialog's own pause into
  // was_paused_, and "Não" would then leave the game paused.
  if (visible()) return;  // already asking
  was_paused_ = runtime().paused();
  runtime().set_paused(true);
  show();
}

void QuitDialog::ready() {
  runtime().system().set_auto_accept_quit(false);
}

MenuNote::MenuNote(engine::Node& parent, std::string name, engine::Vec2 at)
    : engine::Node(parent, std::move(name)),
      imagem(*this, "imagem", "HUD/nota_dourada.svg", {40, 64}),
      anin(*this, "anin") {
  set_position(at);
  using engine::Vec2;
  // A little hop and a turn of colour.
  anin.add(
      engine::Animation("menu", 0.9)
          .track<Vec2>(
              [this](const Vec2& p) { imagem.set_position(p); },
              {{0.0, {0, 0}}, {0.3, {0, -26}}, {0.6, {0, 0}}, {0.75, {0, -8}}, {0.9, {0, 0}}}));
  // The hop ends at {0, 0}, where it began, so the note is back in its place when finished is
  // raised.
  anin.finished.connect(lifetime(), [this](const std::string& n) {
    if (n == "menu") finished.raise();
  });
}

MenuNotes::MenuNotes(engine::Node& parent) : engine::Node(parent, "menu_notas") {
  make_child<MenuNote>("nota1", engine::Vec2{0, 0});
  make_child<MenuNote>("nota2", engine::Vec2{52, -14});
  make_child<MenuNote>("nota3", engine::Vec2{104, 6});  // never played: only the first two are
}

void MenuNotes::ready() {
  play_from(0);
}

// Plays note i and, when it ends, goes on to the next: from 0 it plays nota1, raises notas_menu,
// plays nota2, raises it again, and stops at i = 2. The index is into children(), so the notes
// must stay the group's first children, in playing order.
void MenuNotes::play_from(std::size_t i) {
  if (i >= 2 || i >= children().size()) return;
  auto* note = dynamic_cast<MenuNote*>(children()[i]);
  if (!note) return;
  // The connection's id is known only after connect returns, yet the handler needs it to
  // disconnect itself. Both share this heap cell, filled before play() can lead to finished.
  // Without the disconnect, a later replay of the note would start the chain again.
  auto id = std::make_shared<engine::ConnectionId>();
  *id = note->finished.connect(lifetime(), [this, note, i, id] {
    note->finished.disconnect(*id);
    notas_menu.raise();
    play_from(i + 1);
  });
  note->play();
}

StageButton::StageButton(engine::Node& parent, Game& game, std::string name, std::string stage,
                         std::string text)
    : engine::TouchButton(parent, std::move(name), {200, 56}) {
  style_button(*this, text, 22);
  pressed.connect(lifetime(), [&game, stage] {
    game.Global.read();
    game.transition.fade_to(stage);
  });
}

}  // namespace game
