#pragma once
// The in-level display: counters of CONTROLADOR as text, the stored best score, the row of life
// notes, the start panel with its countdown and the pause control. The counters refresh when the
// screen is entered (after the level's entry steps) and at their events. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/animation.h"
#include "engine/widgets.h"
#include "game/game.h"

namespace game {

// A figure of the HUD: its number in the child `label_name`, under a heading that says what it
// counts, on a small plate. Without a heading it is the number alone (placed by its screen).
class HudFigure : public engine::Node {
 public:
  HudFigure(engine::Node& parent, std::string name, std::string label_name, std::string caption);
  engine::Sprite fundo;
  engine::Label legenda;
  engine::Label label;
  static constexpr engine::Vec2 kPlate{120, 58};  // units
};

// A counter shown as decimal text in a child label of the same name: score2/score, acerto,
// erros; refreshed at the screen's entry and at its event.
class CounterDisplay : public HudFigure {
 public:
  CounterDisplay(engine::Node& parent, std::string name, std::string label_name,
                 std::function<std::int64_t()> read, engine::Signal<>* event, std::string caption);
  void refresh();

 private:
  std::function<std::int64_t()> read_;
};

// The extra lives, read every displayed frame.
class ExtraLivesDisplay : public CounterDisplay {
 public:
  ExtraLivesDisplay(engine::Node& parent, Game& game);
  void frame_update(double) override { refresh(); }
};

// The best score stored for the current level (SAVE_SCORE, key "level" + curLevel), read once
// at entry; with a heading when given one.
class StoredScoreLabel : public HudFigure {
 public:
  StoredScoreLabel(engine::Node& parent, Game& game, std::string name, std::string label_name,
                   std::string caption = {});
  void refresh();

 private:
  Game& game_;
};

// A row of copies of an image: the region (0, 0, 142, 227) of the image drawn at (i x 142, 0) for
// i in 0..lifes-1, in the widget's own units, then scaled by `scale` onto the screen.
class ImageRow : public engine::Node {
 public:
  ImageRow(engine::Node& parent, std::string name, std::int64_t lifes, std::string textura);
  std::int64_t lifes() const { return lifes_; }
  void set_lifes(std::int64_t n) { lifes_ = n; }  // drawn anew at the next frame
  std::string textura;
  double scale = 1;
  void draw(engine::Canvas& canvas, const engine::DrawState& at) const override;
  void describe(engine::Fields& out) const override;

 private:
  std::int64_t lifes_;
};

// The lives drawing `vida`: one life note less at every error event.
class LivesDrawing : public ImageRow {
 public:
  LivesDrawing(engine::Node& parent, Game& game, std::int64_t lifes = 10);
};

// The start panel `start_nivel`: the start button and the countdown "contagem", one count per
// beat of the level's tempo, by the reading line.
class StartPanel : public engine::Node {
 public:
  StartPanel(engine::Node& parent, const Game& game, double bpm);
  engine::TouchButton start;
  engine::Label numero;
  engine::AnimationPlayer anim_contagem;
  void _on_start_pressed();
};

// The pause control `pause`: its button shows the pause panel and pauses the game 1.0 s later.
class PauseControl : public engine::Node {
 public:
  PauseControl(engine::Node& parent, engine::AnimationPlayer& anin_pause);
  engine::TouchButton botao;
  void _on_botao_pressed();
  // Drops a pause still waiting for its second (the panel was closed within it).
  void cancel_pending();

 private:
  engine::AnimationPlayer& anin_pause_;
  std::uint64_t pending_ = 0;
};

}  // namespace game
