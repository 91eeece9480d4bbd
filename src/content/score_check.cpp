#include "content/score_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "content/staff_layout.h"

namespace content {

namespace {

// A note's shape stops this far short of the note's end, so repeated notes stand apart (units).
constexpr double kNoteGap = 16;
constexpr double kHeadWidth = 6;  // units
constexpr double kFramesPerSecond = 60;
// The pitches a cue note may take in the melody: G#3, D4, E4, F4, G4, A4, B4.
constexpr std::array<int, 7> kCuePitches = {56, 62, 64, 65, 67, 69, 71};

struct PageThreshold {
  int stars;
  double score;
};
constexpr std::array<PageThreshold, 6> kPageThresholds{
    {{20, 12000}, {20, 13000}, {20, 13000}, {21, 13000}, {22, 12000}, {23, 14000}}};
constexpr int kStarsPerLevel = 3;

std::string number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string pitch_name(int midi) {
  static constexpr std::array<const char*, 12> kNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                         "F#", "G",  "G#", "A",  "A#", "B"};
  return std::string(kNames[static_cast<std::size_t>(midi % 12)]) + std::to_string(midi / 12 - 1) +
         " (" + std::to_string(midi) + ")";
}

bool played(const Note& n) {
  return !n.rest() && !n.grace;
}

class Problems {
 public:
  explicit Problems(const Score& s) : s_(s) {}
  void file(const std::string& what) { list_.push_back(s_.path + ": " + what); }
  void bar(int measure, const std::string& what) {
    const std::vector<Measure>& measures = s_.melody().measures;
    if (measure < 0 || static_cast<std::size_t>(measure) >= measures.size()) return file(what);
    list_.push_back(s_.path + ", bar " + measures[static_cast<std::size_t>(measure)].number + ": " +
                    what);
  }
  std::vector<std::string> take() { return std::move(list_); }

 private:
  const Score& s_;
  std::vector<std::string> list_;
};

void check_notes(const Score& s, const LevelInfo& level, Problems& problems) {
  const bool black_shown = (level.groups & (kSharpKeys | kFlatKeys)) != 0;
  const bool white_shown = (level.groups & kWhiteKeys) != 0;
  int fermatas = 0;
  bool any = false;
  for (const Note& n : s.melody().notes) {
    if (!played(n)) continue;
    any = true;
    if (n.midi < kLowestKey || n.midi > kHighestKey) {
      problems.bar(n.measure, pitch_name(n.midi) + " lies outside the keyboard G3..G5 (55..79)");
    }
    if (level.groups != 0 && is_black(n.midi) && !black_shown) {
      problems.bar(n.measure, pitch_name(n.midi) + " needs a black key; level " +
                                  std::to_string(level.level) + " shows only the white keys");
    }
    if (level.groups != 0 && !is_black(n.midi) && !white_shown) {
      problems.bar(n.measure, pitch_name(n.midi) + " needs a white key; level " +
                                  std::to_string(level.level) + " shows none");
    }
    if (n.cue && std::find(kCuePitches.begin(), kCuePitches.end(), n.midi) == kCuePitches.end()) {
      problems.bar(n.measure,
                   "cue note " + pitch_name(n.midi) + " is not one of G#3, D4, E4, F4, G4, A4, B4");
    }
    if (n.fermata) {
      ++fermatas;
      if (!level.fermata) problems.bar(n.measure, "a fermata, on a level without one");
    }
  }
  if (!any) problems.file("the melody has no notes to play");
  if (level.fermata && fermatas != 1) {
    problems.file("level " + std::to_string(level.level) +
                  " needs exactly one fermata in the melody, found " + std::to_string(fermatas));
  }
}

void check_markers(const Score& s, Problems& problems) {
  static constexpr std::array<const char*, 3> kNames = {"start", "stop", "fim_jogo"};
  std::array<const Marker*, 3> found{};
  bool all_once = true;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    for (const Marker& m : s.markers) {
      if (m.name != kNames[i]) continue;
      if (found[i] == nullptr) {
        found[i] = &m;
      } else {
        problems.bar(m.measure, std::string("a second marker '") + kNames[i] + "'");
        all_once = false;
      }
    }
    if (found[i] == nullptr) {
      problems.file(std::string("marker '") + kNames[i] + "' is missing");
      all_once = false;
    }
  }
  if (!all_once) return;
  const auto [start, stop, end] = found;
  if (stop->at < start->at) problems.bar(stop->measure, "marker 'stop' comes before 'start'");
  if (end->at < stop->at) problems.bar(end->measure, "marker 'fim_jogo' comes before 'stop'");

  const std::vector<Note>& notes = s.melody().notes;
  const auto first = std::find_if(notes.begin(), notes.end(), played);
  if (first == notes.end()) return;
  double last_end = 0;
  for (const Note& n : notes) {
    if (played(n)) last_end = std::max(last_end, n.onset + n.duration);
  }
  if (start->at > first->onset) {
    problems.bar(start->measure, "marker 'start' comes after the first melody note, at " +
                                     number(first->onset) + " quarter notes");
  }
  if (end->at < last_end) {
    problems.bar(end->measure, "marker 'fim_jogo' comes before the end of the melody, at " +
                                   number(last_end) + " quarter notes");
  }
}

// The staff's tempo factor by the head's position on it (units): one value before a zone, one
// inside it and one after it.
struct TempoProfile {
  double zone_begin = 0;
  double zone_end = 0;
  double before = 50;
  double inside = 50;
  double after = 50;

  // Seconds the head takes from `from` to `to` (units).
  double seconds(double from, double to) const {
    const auto part = [&](double lo, double hi, double bpm) {
      const double length = std::min(to, hi) - std::max(from, lo);
      return length > 0 ? length / staff_speed(bpm) : 0.0;
    };
    const double inf = HUGE_VAL;
    return part(-inf, zone_begin, before) + part(zone_begin, zone_end, inside) +
           part(zone_end, inf, after);
  }
};

struct Stretch {
  double begin;  // the head's position (units) when it first overlaps the note
  double end;    // and when it leaves it
};

// The head at x covers [x, x + 6]; it overlaps a shape [a, b] while a - 6 < x < b.
Stretch under_head(const Note& n) {
  const double a = n.onset * kUnitsPerQuarter;
  const double b = (n.onset + n.duration) * kUnitsPerQuarter - kNoteGap;
  return {a - kHeadWidth, b};
}

// Per pitch, the stretches of head positions with a note of that pitch under the head, merged
// where they overlap (two notes of one pitch under the head score once).
std::vector<Stretch> scoring_stretches(const Score& s) {
  std::map<int, std::vector<Stretch>> by_pitch;
  if (s.parts.empty()) return {};
  for (const Note& n : s.melody().notes) {
    if (!played(n)) continue;
    const Stretch st = under_head(n);
    if (st.end > st.begin + kHeadWidth) by_pitch[n.midi].push_back(st);  // an empty shape: none
  }
  std::vector<Stretch> merged;
  for (auto& [pitch, stretches] : by_pitch) {
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch& a, const Stretch& b) { return a.begin < b.begin; });
    const std::size_t first = merged.size();
    for (const Stretch& st : stretches) {
      if (merged.size() > first && st.begin < merged.back().end) {
        merged.back().end = std::max(merged.back().end, st.end);
      } else {
        merged.push_back(st);
      }
    }
  }
  return merged;
}

TempoProfile profile_of(const Score& s, const LevelInfo& level) {
  TempoProfile p;
  p.before = p.inside = p.after = level.bpm;
  if (!level.fermata || s.parts.empty()) return p;
  for (const Note& n : s.melody().notes) {
    if (played(n) && n.fermata) {
      const Stretch zone = under_head(n);
      p.zone_begin = zone.begin;
      p.zone_end = zone.end;
      p.inside = level.fermata_bpm;
      p.after = level.after_fermata_bpm;
      break;
    }
  }
  return p;
}

double points(const Score& s, const TempoProfile& tempo) {
  double total = 0;
  for (const Stretch& st : scoring_stretches(s)) {
    total += tempo.seconds(st.begin, st.end) * kFramesPerSecond;
  }
  return total;
}

}  // namespace

std::vector<std::string> check_level_score(const Score& s, const LevelInfo& level) {
  Problems problems(s);
  if (s.parts.empty()) {
    problems.file("no parts");
    return problems.take();
  }
  check_notes(s, level, problems);
  check_markers(s, problems);
  if (s.tempo != 0 && std::abs(s.tempo - level.bpm) > 0.01) {
    problems.file("tempo mark " + number(s.tempo) + " is not the level's tempo factor " +
                  number(level.bpm));
  }
  return problems.take();
}

double perfect_score(const Score& s, double bpm) {
  TempoProfile uniform;
  uniform.before = uniform.inside = uniform.after = bpm;
  return points(s, uniform);
}

double perfect_score(const Score& s, const LevelInfo& level) {
  return points(s, profile_of(s, level));
}

std::int64_t perfect_score_frames(const Score& s, const LevelInfo& level) {
  const TempoProfile tempo = profile_of(s, level);
  std::int64_t frames = 0;
  for (const Stretch& st : scoring_stretches(s)) {
    const double d = tempo.seconds(st.begin, st.end) * kFramesPerSecond;
    // Rounding noise must not turn a whole number of frames into one more.
    frames += std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(d - 1e-9)) - 1);
  }
  return frames;
}

std::vector<std::string> check_page_reachable(const std::vector<std::pair<Score, LevelInfo>>& page,
                                              int page_number) {
  if (page_number < 1 || page_number > static_cast<int>(kPageThresholds.size())) {
    return {"there is no level page " + std::to_string(page_number)};
  }
  const PageThreshold& need = kPageThresholds[static_cast<std::size_t>(page_number - 1)];
  const std::string name = "page " + std::to_string(page_number);
  std::vector<std::string> problems;
  double score = 0;
  for (const auto& [s, level] : page) {
    if (level_page(level.level) != page_number) {
      problems.push_back(s.path + ": level " + std::to_string(level.level) + " is not on " + name);
    }
    score += perfect_score(s, level);
  }
  const int stars = kStarsPerLevel * static_cast<int>(page.size());
  if (stars < need.stars) {
    problems.push_back(name + ": its " + std::to_string(page.size()) + " levels give at most " +
                       std::to_string(stars) + " stars, the lock needs " +
                       std::to_string(need.stars));
  }
  if (score < need.score) {
    problems.push_back(name + ": perfect runs score " +
                       std::to_string(static_cast<long long>(std::floor(score))) +
                       " in all, the lock needs " + number(need.score));
  }
  return problems;
}

}  // namespace content
