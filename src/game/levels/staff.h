#pragma once
// The moving staff of a level: it carries the level's notes, checkers and markers leftwards at
// dir x vel x bpm units per second (3 x bpm while a run goes on; still while bpm is 0). It moves
// in the fixed step, so the notes meet the reading head at the same steps on any display, and is
// drawn where it has got to by the frame. After a failed run it stops 1.0 s later, with its
// accompaniment. In practice (CONTROLADOR.pratica_on) it stops with each of its stops on the
// reading line until go_on(). Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "content/rules.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "engine/sound.h"
#include "game/game.h"
#include "game/play/note_target.h"

namespace game {

class Staff : public engine::Node {
 public:
  Staff(engine::Node& parent, Game& game, std::string name);

  engine::Vec2 dir{-1, 0};
  double vel = 3;  // 0 after the stop of a failed run, for good
  double bpm = 0;  // the level's tempo factor once the countdown has ended

  // The accompaniment that the stop silences, if the staff has one.
  engine::AudioPlayer* accompaniment = nullptr;
  // The engraved melody, if the staff has one: its key signature stands in the fixed margin.
  const class Engraving* engraving = nullptr;

  void _on_tente_novamente();
  void fixed_update(double dt) override;
  engine::Vec2 draw_offset() const override {
    return waiting_ ? engine::Vec2{} : ahead_by(velocity());
  }
  // Units per second.
  engine::Vec2 velocity() const { return dir * (vel * bpm); }
  // Moves the staff along its direction by `units` outside its own motion (the music sync).
  void nudge(double units);
  void draw(engine::Canvas& canvas, const engine::DrawState& at) const override;
  std::string_view kind() const override { return "Staff"; }
  void describe(engine::Fields& out) const override;

  // Practice: x of each point of the staff that stops on the line `line_x` (in the parent's
  // frame), in its own frame, ascending. Stops the line has passed are never waited at, so
  // practice turned on during a run waits from the next note on.
  void set_stops(std::vector<double> xs, double line_x);
  bool waiting() const { return waiting_; }
  // The stop waited at, or about to be; stops().size() once all are passed.
  std::size_t next_stop() const { return next_stop_; }
  const std::vector<double>& stops() const { return stops_; }
  // Fixed steps the staff has stood at its stop.
  std::int64_t steps_waited() const { return steps_waited_; }
  // Leaves the stop. Called in the step the staff reached it (its note was already played), the
  // staff travels the rest of that step as if it had never stopped.
  void go_on();
  // The staff has stood still for a whole step at a stop, and moves again.
  engine::Signal<> wait_started;
  engine::Signal<> wait_ended;

 private:
  void place();
  // The travel, in ticks, that puts stop i on the line.
  std::int64_t ticks_to_stop(std::size_t i) const;
  const bool& practice_;
  std::vector<double> stops_;
  double line_x_ = 0;
  std::size_t next_stop_ = 0;
  bool waiting_ = false;
  std::int64_t steps_waited_ = 0;
  std::int64_t waits_ = 0;       // stops at which the staff has stood a whole step
  std::int64_t owed_ticks_ = 0;  // the part of the stopping step not travelled

  // The way travelled, counted exactly in ticks (content::kTravelTicksPerUnit to the unit), and
  // the nudges of the music sync: every position is one rounding of an exact sum, so notes meet
  // the head at the steps that the rules' perfect score counts.
  std::int64_t travelled_ticks_ = 0;
  double nudged_ = 0;  // units
  engine::Vec2 origin_;
};

// A note as written: onset and length in quarter notes, pitch as a MIDI number.
struct WrittenNote {
  double beat;
  double beats;
  int midi;
  NoteKind kind = NoteKind::penalty;
};

// Where beat `beat` stands on a staff whose beat 0 lies `lead_in` units right of the reading line.
inline double staff_x(double beat, double lead_in) {
  return content::staff_x(beat, lead_in);
}

// Puts a note target on the staff for each note (pitches outside the keyboard are skipped).
void place_notes(Staff& staff, Game& game, const std::vector<WrittenNote>& notes, double lead_in);

}  // namespace game
