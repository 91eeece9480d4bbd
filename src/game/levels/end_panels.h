#pragma once
// How a run ends: the completion panel, the failure panel and the try-again notice, and the
// golden-notes row that turns the total lives into stars. The row sits on the completion panel,
// drawn over it, so the stars won show on the panel with the run's score. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "engine/animation.h"
#include "engine/signal.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "game/levels/run_place.h"

namespace game {

// A panel with a title and a column of buttons, centred on the screen: `top` and `height` in
// units of the 720-unit screen.
class PanelBase : public engine::Node {
 public:
  PanelBase(engine::Node& parent, std::string name, std::string title, double top, double height);
  engine::ColorRect veu;  // dims the level behind the panel and keeps touches from it
  engine::Sprite fundo;
  engine::Label titulo;

 protected:
  // Styles a button and puts its top edge at y.
  engine::TouchButton& button(engine::TouchButton& b, const std::string& text, double y);
};

// A golden note: play() runs "fadein" and reports finished when it is over.
class GoldenNote : public engine::Node {
 public:
  GoldenNote(engine::Node& parent, std::string name);
  engine::Sprite imagem;
  engine::AnimationPlayer anin;
  engine::Signal<> finished;
  void play();
};

// The golden-notes row `notas_douradas`: the star award at the end of the score. Each golden
// note stands on an empty outline, so the stars not won show as outlines.
class GoldenNotesRow : public engine::Node {
 public:
  GoldenNotesRow(engine::Node& parent, Game& game);
  std::int64_t stars = 0;
  std::int64_t scores = 0;
  bool treino = false;
  std::array<engine::Sprite*, 3> vazias{};  // the outlines, under the notes
  std::array<GoldenNote*, 3> notas{};
  // The run as the award found it, before it brought the score to 0.
  struct Result {
    std::int64_t stars = 0;  // of this run, not the stored best
    std::int64_t score = 0;
    bool record = false;  // the score beat the stored best and was stored
  };
  Result result;
  RunPlace* place = nullptr;  // a piece's run keeps its best there, not in the level stores

  // Plays the first `douradas` golden notes, each once the one before has finished.
  void play(std::int64_t douradas);
  void _on_player_375_notas_douradas();
  void describe(engine::Fields& out) const override;

 private:
  void play_from(std::size_t i, std::int64_t douradas);
  Game& game_;
};

// Shown at the end of every run that did not fail: the stars won, the run's score and a new
// record, and restart, next, levels, home. It saves the extra lives at every end. A failed run
// (the lives ran out, or none are left at the end) shows the failure panel alone.
class CompletionPanel : public PanelBase {
 public:
  CompletionPanel(engine::Node& parent, Game& game);
  GoldenNotesRow notas_douradas;
  engine::Label pontos;   // the run's score
  engine::Label recorde;  // "Novo recorde!", or why there are no stars in training
  engine::TouchButton restart, next, levels, home;
  engine::Signal<> interstitial;
  RunPlace* place = nullptr;  // restart, next and levels of a piece's run

  void _on_player_375_level_complete();
  void _on_restart_pressed();
  void _on_next_pressed();
  void _on_levels_pressed();
  void _on_home_pressed();

 private:
  Game& game_;
  bool failed_ = false;  // tente_novamente was raised in this run
};

// Comes into view when the lives run out during the run, or at the end with no lives left.
class FailurePanel : public PanelBase {
 public:
  FailurePanel(engine::Node& parent, Game& game);
  engine::Label motivo;  // why the run ended
  engine::TouchButton restart, levels, home;
  engine::AnimationPlayer anim;
  engine::Signal<> interstitial2;
  RunPlace* place = nullptr;

  void _on_tente_novamente();
  void _on_player_375_level_fail();
  void _on_restart_pressed();
  void _on_levels_pressed();
  void _on_home_pressed();

 private:
  Game& game_;
};

// Plays a short notice and returns to the main screen 3.0 s later.
class TryAgainNotice : public engine::Node {
 public:
  TryAgainNotice(engine::Node& parent, Game& game);
  engine::Label texto;
  engine::AnimationPlayer anin;
  RunPlace* place = nullptr;  // returns to a piece's pages

  void _on_tente_novamente();
  void _on_fim_jogo_body_entered();

 private:
  Game& game_;
};

// Stars for a run's total lives: 3 for 5 or more, 2 for 4, 1 for 1 to 3, none for 0 or less.
std::int64_t stars_for(std::int64_t total_lives);

}  // namespace game
