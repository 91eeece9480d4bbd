#include "game/levels/staff.h"

#include "engine/canvas.h"
#include "engine/runtime.h"
#include "game/levels/engraving.h"
#include "game/levels/notation.h"
#include "game/play/layout.h"
#include "game/play/pitch_table.h"

namespace game {

Staff::Staff(engine::Node& parent, Game& game, std::string name)
    : engine::Node(parent, std::move(name)), practice_(game.CONTROLADOR.pratica_on) {
  game.CONTROLADOR.tente_novamente.connect(lifetime(), [this] { _on_tente_novamente(); });
  set_fixed_update(true);
}

void Staff::_on_tente_novamente() {
  // Every failure event starts its own wait; a second stop changes nothing.
  runtime().after(*this, 1.0, [this] {
    vel = 0;
    if (accompaniment) accompaniment->stop();
  });
}

void Staff::fixed_update(double) {
  if (travelled_ticks_ == 0 && nudged_ == 0) origin_ = position();
  if (waiting_ && !practice_) go_on();  // practice turned off during the wait
  if (waiting_) {
    if (++steps_waited_ == 1) {
      ++waits_;
      wait_started.raise();
    }
    return;
  }
  const std::int64_t step = content::travel_ticks_per_step(vel * bpm);
  while (next_stop_ < stops_.size() && ticks_to_stop(next_stop_) < travelled_ticks_) ++next_stop_;
  if (practice_ && step > 0 && next_stop_ < stops_.size()) {
    const std::int64_t to = ticks_to_stop(next_stop_);
    if (travelled_ticks_ + step >= to) {
      owed_ticks_ = travelled_ticks_ + step - to;
      travelled_ticks_ = to;
      waiting_ = true;
      steps_waited_ = 0;
      place();
      return;
    }
  }
  travelled_ticks_ += step;
  place();
}

void Staff::place() {
  const double along = static_cast<double>(travelled_ticks_) / content::kTravelTicksPerUnit;
  set_position(origin_ + dir * (along + nudged_));
}

void Staff::nudge(double units) {
  if (travelled_ticks_ == 0 && nudged_ == 0) origin_ = position();
  nudged_ += units;
  place();
}

void Staff::set_stops(std::vector<double> xs, double line_x) {
  stops_ = std::move(xs);
  line_x_ = line_x;
  next_stop_ = 0;
}

std::int64_t Staff::ticks_to_stop(std::size_t i) const {
  // The stop is on the line where origin.x + dir.x * (along + nudged) + x = line_x.
  const double origin_x = travelled_ticks_ == 0 && nudged_ == 0 ? position().x : origin_.x;
  const double along = (line_x_ - stops_[i] - origin_x) / dir.x - nudged_;
  return std::llround(along * content::kTravelTicksPerUnit);
}

void Staff::go_on() {
  if (!waiting_) return;
  waiting_ = false;
  ++next_stop_;
  if (steps_waited_ == 0) {
    travelled_ticks_ += owed_ticks_;
    place();
  } else {
    wait_ended.raise();
  }
  owed_ticks_ = 0;
}

void Staff::draw(engine::Canvas& canvas, const engine::DrawState& at) const {
  // The lines and the clef stand still on screen while the notes travel along them.
  const engine::Color ink = engine::Color{0.12f, 0.12f, 0.16f, 1} * at.tint;
  const double bottom = at.origin.y - position().y + layout::kStaffBottomLine;
  draw_staff_lines(canvas, 0, 1280, bottom, ink);
  draw_treble_clef(canvas, 24, bottom, ink);
  if (engraving) {
    // The key in force where the notes meet the reading line.
    draw_sticky_key_signature(canvas, bottom, engraving->fifths_at(layout::kReadingX - at.origin.x),
                              ink);
  }
}

void place_notes(Staff& staff, Game& game, const std::vector<WrittenNote>& notes, double lead_in) {
  int n = 0;
  for (const WrittenNote& w : notes) {
    const auto pitch = pitch_by_midi(w.midi);
    if (!pitch) continue;
    auto& note = staff.make_child<NoteTarget>(
        game, "nota" + std::to_string(++n), *pitch, w.kind,
        engine::Vec2{staff_x(w.beat, lead_in), layout::note_y(w.midi)},
        engine::Vec2{w.beats * content::kUnitsPerQuarter - layout::kNoteGap, layout::kNoteHeight});
    note.look.beats = w.beats;
  }
}

void Staff::describe(engine::Fields& out) const {
  out.push_back({"vel", vel});
  out.push_back({"bpm", bpm});
  out.push_back({"waiting", waiting_});
  out.push_back({"waits", waits_});
}

}  // namespace game
