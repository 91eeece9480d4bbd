#include "content/lesson_table.h"

#include <algorithm>
#include <cmath>

#include "content/staff_layout.h"

namespace content {

namespace {

constexpr double kRightmostNote = 1260;  // units: a note further right is off the screen

// MIDI numbers of the keys the lessons name.
constexpr int C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71, C5 = 72, D5 = 74,
              E5 = 76, F5 = 77, G5 = 79;

LessonInfo reading(int n, double start_x, double step) {
  LessonInfo r;
  r.number = n;
  r.kind = LessonKind::reading;
  r.start_x = start_x;
  r.step = step;
  r.first_x = 0;
  r.opening_key = "primeira_nivel" + std::to_string(n);
  return r;
}

LessonInfo held(int n, double step, double note_seconds, NoteType value, int per_bar,
                std::vector<int> release, std::array<int, 3> limits) {
  LessonInfo r;
  r.number = n;
  r.kind = LessonKind::held;
  r.start_x = 200;
  r.first_x = 200;
  r.step = step;
  r.note_seconds = note_seconds;
  r.note_value = value;
  r.notes_per_bar = per_bar;
  r.release_keys = std::move(release);
  for (int i = 0; i < 3; ++i) {
    r.captions.push_back({"aprender" + std::to_string(n - 16) + "_" + std::to_string(i + 1),
                          limits[static_cast<std::size_t>(i)]});
  }
  return r;
}

LessonInfo scrolling(int n, double bpm, std::int64_t threshold, int second_limit) {
  LessonInfo r;
  r.number = n;
  r.kind = LessonKind::scrolling;
  r.bpm = bpm;
  r.threshold = threshold;
  const int limits[4] = {100, second_limit, 100, 60};
  for (int i = 0; i < 4; ++i) {
    r.captions.push_back(
        {"aprender" + std::to_string(n - 16) + "_" + std::to_string(i + 1), limits[i]});
  }
  return r;
}

std::array<LessonInfo, kLessonCount> make_table() {
  std::array<LessonInfo, kLessonCount> t{{
      reading(1, 200, 150),
      reading(2, 200, 150),
      reading(3, 200, 150),
      reading(4, 200, 150),
      reading(5, 200, 150),
      reading(6, 200, 150),
      reading(7, 200, 150),
      reading(8, 200, 150),
      // A wider start leaves room for a key signature: sharps (9-11) and flats (13-15).
      reading(9, 250, 150),
      reading(10, 300, 140),
      reading(11, 300, 140),
      reading(12, 200, 150),
      reading(13, 250, 150),
      reading(14, 300, 140),
      reading(15, 300, 140),
      reading(16, 200, 150),
      // One pulse for the three: a quarter note lasts 1 s (60 per minute).
      held(17, 600, 4.0, NoteType::whole, 1, {A4, F4, B4, G4}, {40, 120, 110}),
      held(18, 300, 2.0, NoteType::half, 2, {A4, F4, B4, G4, D4, D5, C5, F5}, {40, 120, 110}),
      held(19, 150, 1.0, NoteType::quarter, 4, {A4, F4, B4, G4, D4, D5, C5, F5, E5, G5, E4},
           {40, 120, 100}),
      scrolling(20, 20, 1000, 80),
      scrolling(21, 20, 1000, 80),
      scrolling(22, 20, 800, 80),
      scrolling(23, 20, 600, 120),
      scrolling(24, 40, 1500, 120),
  }};
  // Lesson 1 has its own driver: the arrow waits at its start, and only four keys move it.
  t[0].first_x = 200;
  t[0].hit_keys = {C4, D4, E4, F4};
  for (LessonInfo& r : t) {
    r.screen = lesson_screen(r.number);
    r.staff_file = "lessons/licao_" + std::to_string(r.number) + ".musicxml";
    r.theme_key = "tema_licao" + std::to_string(r.number);
  }
  return t;
}

std::string pitch_text(const Note& n) {
  std::string s(1, n.step);
  if (n.alter > 0) s += std::string(static_cast<std::size_t>(n.alter), '#');
  if (n.alter < 0) s += std::string(static_cast<std::size_t>(-n.alter), 'b');
  return s + std::to_string(n.octave);
}

const char* value_name(NoteType t) {
  switch (t) {
    case NoteType::whole:
      return "whole";
    case NoteType::half:
      return "half";
    case NoteType::quarter:
      return "quarter";
    case NoteType::eighth:
      return "eighth";
    default:
      return "short";
  }
}

std::string keys_text(const std::vector<int>& keys) {
  static constexpr const char* kNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                             "F#", "G",  "G#", "A",  "A#", "B"};
  std::string out;
  for (int k : keys) {
    out += (out.empty() ? "" : " ") + std::string(kNames[k % 12]) + std::to_string(k / 12 - 1);
  }
  return out;
}

std::string bar_of(const Score& score, std::size_t part, const Note& n) {
  return "bar " + score.parts[part].measures.at(static_cast<std::size_t>(n.measure)).number + ": ";
}

// The checks every lesson's parts share: pitches on the keyboard, single notes, and a pass that
// has notes and fits on the screen.
std::string pass_problem(const LessonInfo& info, const Score& score, std::size_t part) {
  const Part& p = score.parts[part];
  int count = 0;
  for (const Note& n : p.notes) {
    if (n.rest()) continue;
    if (n.midi < kLowestKey || n.midi > kHighestKey) {
      return bar_of(score, part, n) + pitch_text(n) + " lies outside the keyboard (G3 to G5)";
    }
    // The arrow stops on one note at a time; a scrolling staff may sound two together.
    if (n.grace || (n.chord && info.kind != LessonKind::scrolling)) {
      return bar_of(score, part, n) +
             "a chord or a grace note; a lesson's staff holds one note at a time";
    }
    if (!info.hit_keys.empty() &&
        std::find(info.hit_keys.begin(), info.hit_keys.end(), n.midi) == info.hit_keys.end()) {
      return bar_of(score, part, n) + pitch_text(n) + " is not a key of this lesson (" +
             keys_text(info.hit_keys) + ")";
    }
    if (info.kind == LessonKind::held && (n.type != info.note_value || n.dots != 0)) {
      return bar_of(score, part, n) + "a " + value_name(n.type) + " note, where this lesson " +
             "holds " + value_name(info.note_value) + " notes";
    }
    ++count;
  }
  if (count == 0) return "part " + p.id + " has no notes";
  const int slots = lesson_slots(info);
  if (count > slots) {
    return "part " + p.id + " has " + std::to_string(count) + " notes, more than the " +
           std::to_string(slots) + " that fit on the screen";
  }
  if (info.kind == LessonKind::held && count % info.notes_per_bar != 0) {
    return "part " + p.id + " has " + std::to_string(count) +
           " notes; a hold needs whole bars of " + std::to_string(info.notes_per_bar);
  }
  return "";
}

}  // namespace

std::string lesson_screen(std::int64_t n) {
  if (n < 1 || n > kLessonCount) return "";
  const std::string s = std::to_string(n);
  if (n <= 16) return "cenas/aprender/nivel_" + s + "/licao" + s;
  const std::string k = std::to_string(n - 16);
  return "cenas/aprender/tempos/licao_" + k + "/licao_" + k;
}

std::int64_t lesson_page(std::int64_t n) {
  return (n - 1) / 8 + 1;
}

const std::array<LessonInfo, kLessonCount>& lesson_table() {
  static const std::array<LessonInfo, kLessonCount> table = make_table();
  return table;
}

const LessonInfo* lesson_info(std::int64_t n) {
  if (n < 1 || n > kLessonCount) return nullptr;
  return &lesson_table()[static_cast<std::size_t>(n - 1)];
}

int lesson_slots(const LessonInfo& info) {
  if (info.kind == LessonKind::scrolling) return 1 << 20;  // the staff scrolls: no limit
  return static_cast<int>(std::floor((kRightmostNote - info.start_x) / info.step)) + 1;
}

std::string lesson_staff_problem(const LessonInfo& info, const Score& score) {
  const std::size_t passes = info.kind == LessonKind::scrolling ? 1 : 2;
  if (score.parts.size() < passes) {
    return "the lesson needs " + std::to_string(passes) +
           " parts (one staff a pass), the file has " + std::to_string(score.parts.size());
  }
  for (std::size_t p = 0; p < passes; ++p) {
    if (std::string problem = pass_problem(info, score, p); !problem.empty()) return problem;
  }
  if (info.kind != LessonKind::scrolling) return "";
  // The timed stretch and the end of the staff, in this order.
  double last = -1;
  for (const char* name : {"inicio_timer", "fim_timer2", "fim"}) {
    const Marker* m = score.marker(name);
    if (!m) return std::string("no '") + name + "' marker (direction words in part P1)";
    if (m->at < last)
      return std::string("the '") + name + "' marker stands before the one ahead of it";
    last = m->at;
  }
  return "";
}

std::vector<const Note*> pass_notes(const Part& part, bool chords) {
  std::vector<const Note*> out;
  for (const Note& n : part.notes) {
    if (!n.rest() && (chords || !n.chord) && !n.grace) out.push_back(&n);
  }
  return out;
}

std::vector<const Note*> pass_notes(const Score& score, std::size_t pass) {
  if (pass >= score.parts.size()) return {};
  return pass_notes(score.parts[pass]);
}

}  // namespace content
