#pragma once
// The scrolling duration lessons 20 to 24. Four typed captions explain; then a staff of A4 and F4
// notes scrolls past the fixed arrow, and every fixed step in which a held A4 or F4 has its note
// under the head scores a point. When the end of the staff reaches the arrow, a score above the
// lesson's threshold passes the lesson; any other score (one equal to the threshold too) shows
// the try-again effect and starts the same lesson again 2 s later. Scoring and the staff's
// motion run in the fixed step, so a run scores the same on any display. Main thread only.

#include <cstdint>

#include "engine/animation.h"
#include "game/lessons/caption_panel.h"
#include "game/lessons/lesson_driver.h"

namespace game {

// The time display `tempo`: a band that runs out over the timed stretch, played by its `timer`.
class TimeDisplay : public engine::Node {
 public:
  TimeDisplay(engine::Node& parent, double seconds);
  engine::Label legenda;
  engine::AnimationPlayer timer;
  double left = 1;  // of the stretch, 1 down to 0
  void draw(engine::Canvas& canvas, const engine::DrawState& at) const override;
};

// The try-again effect `tente_novament`: "fade" veils the screen and says to try again.
class TryAgainEffect : public engine::AnimationPlayer {
 public:
  TryAgainEffect(engine::Node& parent, const Game& game);
  engine::ColorRect veu;
  engine::Label texto;
};

class ScrollingDriver : public LessonDriver {
 public:
  ScrollingDriver(engine::Node& parent, Game& game, const content::LessonInfo& info,
                  const content::Score& staff, ShakeCamera& camera);

  bool touch_la4 = false;
  bool touch_fa4 = false;
  std::int64_t scores = 0;  // the score of CONTROLADOR as the step began

  ScrollingStaff partitura;
  CaptionPanel info;
  engine::Label score;  // the score in decimal
  engine::Label meta;   // what it must end above
  TimeDisplay tempo;
  TryAgainEffect tente_novament;

  void enter() override;
  void write_score();
  // The end of the staff: passed above the threshold, else the same lesson again.
  void fim_nivel(std::int64_t lesson, std::int64_t threshold, const std::string& screen);

  void _on_key_pressed(int pitch) override;
  void _on_key_released(int pitch) override;
  void _on_start_pressed() override;
  void _on_inicio_timer_body_entered();
  void _on_fim_timer2_body_entered();
  void _on_fim_body_entered();

  // The score copy, the points of the step, key marking.
  void fixed_update(double dt) override;
  // The keys of the notes under the head, as a level's player holds them.
  void perfect_keys(std::array<bool, kPitchCount>& want) const override;
  void describe(engine::Fields& out) const override;

  static constexpr double kLeadIn = 300;  // units from the arrow to beat 0 at the start
};

}  // namespace game
