#pragma once
// The 24 lessons, one numbering: 1 to 16 teach note reading (an arrow walks over two written
// staffs, one step a correct key), 17 to 19 hold notes for their length, 20 to 24 hold notes that
// scroll by until a score threshold is passed. A lesson's staff is a small MusicXML file under
// data/ (lessons/licao_N.musicxml); everything else a lesson screen needs is its row here.
// Positions are screen units, times seconds.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/score.h"

namespace content {

enum class LessonKind { reading, held, scrolling };

// A typed caption of the duration lessons: its translation key and its character limit
// (max_charaters: it shows at most limit - 2 characters).
struct Caption {
  std::string key;
  int limit = 0;
};

struct LessonInfo {
  int number = 0;
  LessonKind kind = LessonKind::reading;
  std::string screen;      // cenas/aprender/nivel_N/licaoN, cenas/aprender/tempos/licao_K/licao_K
  std::string staff_file;  // under data/: lessons/licao_N.musicxml
  std::string theme_key;   // what the lesson teaches, a few words for its card: its text's key
  // Reading and held lessons: the arrow's x at the start of each pass, and how far it moves
  // right on each hit (reading) or at the end of each note (held).
  double start_x = 200;
  double step = 150;
  double first_x = 0;  // where the arrow stands when the screen opens (reading lessons)
  // Reading lessons: the keys (MIDI) whose press can move the arrow; empty means all 25.
  std::vector<int> hit_keys;
  std::string opening_key;  // the opening message's translation key
  // Held lessons: one note's length, the note value the staff must hold, how many notes a bar
  // of the hold has, and the keys (MIDI) whose release stops a hold.
  double note_seconds = 0;
  NoteType note_value = NoteType::quarter;
  int notes_per_bar = 1;
  std::vector<int> release_keys;
  // Scrolling lessons: the staff's tempo factor (it moves at 3 x bpm units per second) and the
  // score the run must end above.
  double bpm = 0;
  std::int64_t threshold = 0;
  std::vector<Caption> captions;  // held: three, scrolling: four; none for reading
};

inline constexpr int kLessonCount = 24;
// The two notes that score in the scrolling lessons: A4 and F4.
inline constexpr int kScoringKeys[2] = {69, 65};

// The screen of lesson n (1..24): cenas/aprender/nivel_N/licaoN for 1..16,
// cenas/aprender/tempos/licao_K/licao_K (K = n - 16) for 17..24; "" otherwise.
std::string lesson_screen(std::int64_t n);
// The lesson page of lesson n: 1 for 1..8, 2 for 9..16, 3 for 17..24.
std::int64_t lesson_page(std::int64_t n);

const std::array<LessonInfo, kLessonCount>& lesson_table();
// The row of lesson n (1..24), or nothing.
const LessonInfo* lesson_info(std::int64_t n);
// How many notes of a pass fit on the screen: the arrow must stay on it.
int lesson_slots(const LessonInfo& info);

// What makes a lesson's staff unusable, or "" when it is fit: a pitch off the keyboard (G3..G5),
// a pass with no notes or with more than fit, a key the lesson cannot take, a held note of the
// wrong value, a scrolling staff without its markers in order. Names the bar where it can.
std::string lesson_staff_problem(const LessonInfo& info, const Score& score);

// The notes (no rests) of a part in order: the notes a pass of the arrow stops on; chord notes
// after the first only with `chords` (a scrolling staff's).
std::vector<const Note*> pass_notes(const Part& part, bool chords = false);
// Those of part `pass`; none when the score has no such part.
std::vector<const Note*> pass_notes(const Score& score, std::size_t pass);

}  // namespace content
