#include "game/lessons/lesson_staff.h"

#include "content/staff_layout.h"
#include "engine/runtime.h"
#include "game/lessons/lesson_parts.h"
#include "game/levels/notation.h"
#include "game/levels/staff.h"
#include "game/play/layout.h"
#include "game/play/pitch_table.h"

namespace game {

namespace {

using lesson_layout::kStaffShift;
constexpr double kHalfHead = layout::kHeadWidth / 2;
constexpr double kAway = -2000;  // units above the lessons' staff

// Where the head stands, in a staff frame raised by kStaffShift.
constexpr double kHeadYInStaff = lesson_layout::kArrowY - kStaffShift;

// The y of a note's written step in the staff's frame (a flat stands on its own letter).
double written_y(const content::Note& n) {
  static constexpr std::string_view kLetters = "CDEFGAB";
  const int step = n.octave * 7 + static_cast<int>(kLetters.find(n.step)) - (4 * 7 + 2);
  return layout::kStaffBottomLine + content::step_offset(step);
}

NoteTarget& add_note(engine::Node& staff, Game& game, int count, const content::Note& n,
                     engine::Vec2 at, double length) {
  auto& note =
      staff.make_child<NoteTarget>(game, "nota" + std::to_string(count), *pitch_by_midi(n.midi),
                                   NoteKind::plain, at, engine::Vec2{length, layout::kNoteHeight});
  note.drawn = false;  // the engraving draws it
  note.look.beats = n.duration;
  return note;
}

double lead_in_of(const content::Part& part, const content::LessonInfo& info) {
  // Note k's head is centred on start_x + k x step: the engraving puts its left edge at the beat.
  const auto notes = content::pass_notes(part);
  const content::NoteType t = notes.empty() ? content::NoteType::quarter : notes.front()->type;
  return info.start_x - notehead_width(t) / 2 - layout::kReadingX;
}

engine::Vec2 marker_at(const content::Score& score, const char* name, double lead_in) {
  const content::Marker* m = score.marker(name);
  const double beat = m ? m->at : score.length;
  // Its left edge half a head right of the beat: the head's centre line is on the beat as it
  // enters.
  return {staff_x(beat, lead_in) + kHalfHead + lesson_layout::kMarkerWidth / 2, kHeadYInStaff};
}

}  // namespace

StaffLines::StaffLines(engine::Node& parent, std::string name)
    : engine::Node(parent, std::move(name)) {}

void StaffLines::draw(engine::Canvas& canvas, const engine::DrawState& at) const {
  const engine::Color ink = kNotationInk * at.tint;
  const double bottom = at.origin.y + layout::kStaffBottomLine + kStaffShift;
  draw_staff_lines(canvas, 0, 1280, bottom, ink);
  draw_treble_clef(canvas, 24, bottom, ink);
}

LessonMarker::LessonMarker(engine::Node& parent, std::string name, engine::Vec2 at,
                           engine::Vec2 size)
    : engine::Area(parent, std::move(name)), shape(*this, "shape", size) {
  set_position(at);
}

content::Part slot_part(const content::Part& part, double step) {
  content::Part out = part;
  out.notes.clear();
  out.measures.clear();
  const double beats = step / content::kUnitsPerQuarter;
  int written_measure = -1;
  for (const content::Note* n : content::pass_notes(part)) {
    content::Note placed = *n;
    placed.onset = static_cast<double>(out.notes.size()) * beats;
    if (n->measure != written_measure) {
      written_measure = n->measure;
      content::Measure m = part.measures.at(static_cast<std::size_t>(n->measure));
      if (!out.measures.empty())
        out.measures.back().length = placed.onset - out.measures.back().start;
      m.start = placed.onset;
      out.measures.push_back(m);
    }
    placed.measure = static_cast<int>(out.measures.size()) - 1;
    out.notes.push_back(placed);
  }
  if (!out.measures.empty()) {
    content::Measure& last = out.measures.back();
    last.length = static_cast<double>(out.notes.size()) * beats - last.start;
    last.barline = content::Barline::final_bar;
  }
  return out;
}

PassStaff::PassStaff(engine::Node& parent, Game& game, std::string name, const content::Part& part,
                     const content::LessonInfo& info)
    : engine::Node(parent, std::move(name)),
      start_x_(info.start_x),
      step_(info.step),
      placed_(slot_part(part, info.step)),
      desenho(*this, "desenho", placed_, lead_in_of(part, info)) {
  for (const content::Note& n : placed_.notes) {
    const double x = note_x(count_);
    ++count_;
    add_note(*this, game, static_cast<int>(count_), n,
             {x - lesson_layout::kNoteWidth / 2, written_y(n)}, lesson_layout::kNoteWidth);
  }
  set_position(away());
}

engine::Vec2 PassStaff::in_place() {
  return {0, kStaffShift};
}

engine::Vec2 PassStaff::away() {
  return {0, kStaffShift + kAway};
}

engine::Animation pass_entry(const std::string& name, PassStaff& staff) {
  using engine::Color;
  using engine::Vec2;
  const Vec2 in = PassStaff::in_place();
  const double t = PassStaff::kEntrySeconds;
  return engine::Animation(name, t)
      .track<Vec2>([&staff](const Vec2& p) { staff.set_position(p); },
                   {{0.0, in - Vec2{0, PassStaff::kRise}}, {t, in}})
      // Clear while it passes the buttons at the top of the screen: it shows as it settles.
      .track<Color>([&staff](const Color& c) { staff.set_modulate(c); },
                    {{0.0, Color{1, 1, 1, 0}}, {0.75 * t, Color{1, 1, 1, 0}}, {t, Color::white()}});
}

ScrollingStaff::ScrollingStaff(engine::Node& parent, Game& game, std::string name,
                               const content::Score& score, double lead_in)
    : engine::Node(parent, std::move(name)),
      desenho(*this, "desenho", score.melody(), lead_in),
      inicio_timer(*this, "inicio_timer", marker_at(score, "inicio_timer", lead_in),
                   {lesson_layout::kMarkerWidth, lesson_layout::kHeadHeight}),
      fim_timer2(*this, "fim_timer2", marker_at(score, "fim_timer2", lead_in),
                 {lesson_layout::kMarkerWidth, lesson_layout::kHeadHeight}),
      fim(*this, "fim", marker_at(score, "fim", lead_in),
          {lesson_layout::kMarkerWidth, lesson_layout::kHeadHeight}),
      lead_in_(lead_in) {
  int count = 0;
  for (const content::Note* n : content::pass_notes(score.melody(), true)) {
    add_note(*this, game, ++count, *n, {staff_x(n->onset, lead_in_), written_y(*n)},
             n->duration * content::kUnitsPerQuarter - layout::kNoteGap);
  }
  set_position({0, kStaffShift});
  // The notes fade out before the clef, as on a level's staff.
  desenho.fade_before_margin(0);
  // It moves in the fixed step: the notes meet the head at the same steps on any display.
  set_fixed_update(true);
}

void ScrollingStaff::fixed_update(double dt) {
  set_position(position() + velocity() * dt);
}

void ScrollingStaff::describe(engine::Fields& out) const {
  out.push_back({"vel", vel});
  out.push_back({"bpm", bpm});
}

}  // namespace game
