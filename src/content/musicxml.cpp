#include "content/musicxml.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <utility>

#include "content/musicxml_part.h"
#include "content/musicxml_repeats.h"

namespace content {

namespace {

using musicxml::Fraction;
using musicxml::WrittenMeasure;

constexpr int kPercussionChannel = 9;

std::string trimmed_text(const pugi::xml_node& node) {
  std::string s = node.text().get();
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
  s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
  return s;
}

void read_title(const pugi::xml_node& root, Score& score) {
  score.title = trimmed_text(root.child("work").child("work-title"));
  if (score.title.empty()) score.title = trimmed_text(root.child("movement-title"));
}

// The composer's creator line, else the arranger's, else the lyricist's; then the same roles
// among the printed credits.
void read_composer(const pugi::xml_node& root, Score& score) {
  static constexpr const char* kRoles[] = {"composer", "arranger", "lyricist"};
  for (const char* role : kRoles) {
    for (const pugi::xml_node& c : root.child("identification").children("creator")) {
      if (std::string_view(c.attribute("type").value()) == role && !trimmed_text(c).empty()) {
        score.composer = trimmed_text(c);
        return;
      }
    }
  }
  for (const char* role : kRoles) {
    for (const pugi::xml_node& credit : root.children("credit")) {
      if (trimmed_text(credit.child("credit-type")) != role) continue;
      const std::string words = trimmed_text(credit.child("credit-words"));
      if (!words.empty()) {
        score.composer = words;
        return;
      }
    }
  }
}

struct ListedPart {
  Part part;
  bool channel_given = false;
  musicxml::PartContext context;
};

int ranged(const pugi::xml_node& node, int low, int high, const std::string& file,
           const std::string& what) {
  const std::string text = trimmed_text(node);
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high) {
    throw ScoreError(
        file, "",
        what + " '" + text + "' is not " + std::to_string(low) + ".." + std::to_string(high));
  }
  return static_cast<int>(v);
}

std::vector<ListedPart> read_part_list(const pugi::xml_node& root, const std::string& file) {
  std::vector<ListedPart> listed;
  for (const pugi::xml_node& sp : root.child("part-list").children("score-part")) {
    ListedPart& l = listed.emplace_back();
    l.part.id = sp.attribute("id").value();
    l.part.name = trimmed_text(sp.child("part-name"));
    l.context.file = file;
    l.context.part_id = l.part.id;
    const std::string where = "part " + l.part.id + ": ";
    bool first = true;
    for (const pugi::xml_node& mi : sp.children("midi-instrument")) {
      if (const pugi::xml_node u = mi.child("midi-unpitched")) {
        l.context.unpitched[mi.attribute("id").value()] =
            ranged(u, 1, 128, file, where + "midi-unpitched") - 1;
      }
      if (!first) continue;
      first = false;
      if (const pugi::xml_node c = mi.child("midi-channel")) {
        l.part.channel = ranged(c, 1, 16, file, where + "midi-channel") - 1;
        l.channel_given = true;
      }
      if (const pugi::xml_node p = mi.child("midi-program")) {
        l.part.program = ranged(p, 1, 128, file, where + "midi-program") - 1;
      }
      if (const pugi::xml_node v = mi.child("volume")) {
        const double given = v.text().as_double(100);
        const double percent = std::isnan(given) ? 100.0 : std::clamp(given, 0.0, 100.0);
        l.part.volume = static_cast<int>(std::lround(percent * 127 / 100));
      }
    }
  }
  // A part that names no channel takes the first one no other part has, never percussion's.
  std::vector<bool> taken(16, false);
  taken[kPercussionChannel] = true;
  for (const ListedPart& l : listed) {
    if (l.channel_given) taken[static_cast<std::size_t>(l.part.channel)] = true;
  }
  for (ListedPart& l : listed) {
    if (l.channel_given) continue;
    const auto open = std::find(taken.begin(), taken.end(), false);
    if (open == taken.end()) break;  // past 15 parts the rest keep channel 0
    l.part.channel = static_cast<int>(open - taken.begin());
    *open = true;
  }
  return listed;
}

Barline performed_barline(const WrittenMeasure& m, bool backward, bool next_forward) {
  if (backward && next_forward) return Barline::repeat_both;
  if (backward) return Barline::repeat_end;
  if (next_forward) return Barline::repeat_start;
  return m.style;
}

// When a placed note starts, exactly, and the velocity it carries itself.
struct NoteTiming {
  Fraction onset;
  std::optional<int> velocity;
};

// Velocities of the notes from the dynamics in force at their onsets, in performed time.
void apply_dynamics(std::vector<musicxml::DynamicChange> changes,
                    const std::vector<NoteTiming>& timings, Part& part) {
  std::stable_sort(changes.begin(), changes.end(),
                   [](const auto& a, const auto& b) { return a.at < b.at; });
  for (std::size_t i = 0; i < part.notes.size(); ++i) {
    const auto after =
        std::upper_bound(changes.begin(), changes.end(), timings[i].onset,
                         [](Fraction t, const musicxml::DynamicChange& c) { return t < c.at; });
    const int in_force = after == changes.begin() ? 80 : std::prev(after)->velocity;
    part.notes[i].velocity = timings[i].velocity.value_or(in_force);
  }
}

// Lays the written measures of every part out in performed order.
void perform(const std::vector<std::vector<WrittenMeasure>>& written, Score& score) {
  const std::size_t count = written.front().size();
  std::vector<musicxml::RepeatMarks> marks(count);
  std::vector<Fraction> lengths(count);
  for (std::size_t i = 0; i < count; ++i) {
    bool any_filled = false;
    for (const std::vector<WrittenMeasure>& part : written) {
      const WrittenMeasure& m = part[i];
      marks[i].forward |= m.repeat_forward;
      if (m.repeat_backward && !marks[i].backward) {
        marks[i].backward = true;
        marks[i].times = m.times;
      }
      if (marks[i].ending.empty()) marks[i].ending = m.ending;
      if (!m.empty) {
        lengths[i] = std::max(lengths[i], m.filled);
        any_filled = true;
      }
    }
    // Nothing in the bar moves time on: it lasts as its time signature says.
    const WrittenMeasure& first = written.front()[i];
    if (!any_filled) lengths[i] = Fraction(std::int64_t{4} * first.beats, first.beat_type);
  }
  const std::vector<std::size_t> order = musicxml::performed_order(marks, score.path);

  const std::string* bar = nullptr;  // the measure being placed, for a message
  try {
    for (std::size_t p = 0; p < written.size(); ++p) {
      Part& part = score.parts[p];
      std::vector<musicxml::DynamicChange> changes;
      std::vector<NoteTiming> timings;  // beside part.notes
      Fraction start;
      for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        const WrittenMeasure& w = written[p][i];
        bar = &w.number;
        Measure& m = part.measures.emplace_back();
        m.number = w.number;
        m.start = start.to_double();
        m.length = lengths[i].to_double();
        m.fifths = w.fifths;
        m.beats = w.beats;
        m.beat_type = w.beat_type;
        m.key_shown = w.key_shown;
        m.time_shown = w.time_shown;
        const bool next_forward = i + 1 < count && marks[i + 1].forward;
        m.barline = performed_barline(w, marks[i].backward, next_forward);
        const auto measure_index = static_cast<int>(k);
        // By onset within the bar; notes that start together keep their written order.
        std::vector<const musicxml::WrittenNote*> by_onset;
        for (const musicxml::WrittenNote& wn : w.notes) by_onset.push_back(&wn);
        std::stable_sort(by_onset.begin(), by_onset.end(),
                         [](const auto* a, const auto* b) { return a->onset < b->onset; });
        for (const musicxml::WrittenNote* wn : by_onset) {
          Note& n = part.notes.emplace_back(wn->note);
          n.onset = (start + wn->onset).to_double();
          n.duration = wn->duration.to_double();
          n.measure = measure_index;
          timings.push_back({start + wn->onset, wn->velocity});
        }
        for (const musicxml::DynamicChange& d : w.dynamics) {
          changes.push_back({start + d.at, d.velocity});
        }
        if (p == 0) {
          for (const musicxml::WrittenMarker& wm : w.markers) {
            score.markers.push_back({wm.name, (start + wm.at).to_double(), measure_index});
          }
        }
        start += lengths[i];
      }
      apply_dynamics(std::move(changes), timings, part);
      score.length = start.to_double();
    }
  } catch (const musicxml::FractionOverflow&) {
    throw ScoreError(score.path, bar ? *bar : "",
                     "the times of the bars up to here are too long, or divided too finely, to "
                     "be counted exactly");
  }
  std::stable_sort(score.markers.begin(), score.markers.end(),
                   [](const Marker& a, const Marker& b) { return a.at < b.at; });
  for (std::size_t p = 0; p < written.size() && score.tempo == 0; ++p) {
    if (!written[p].empty() && written[p].front().tempo) score.tempo = *written[p].front().tempo;
  }
}

}  // namespace

Score parse_musicxml(std::string_view xml, const std::string& name) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  if (!result) {
    throw ScoreError(name, "",
                     std::string("not well-formed XML: ") + result.description() + " at byte " +
                         std::to_string(result.offset));
  }
  const pugi::xml_node root = doc.document_element();
  const std::string_view root_name = root.name();
  if (root_name == "score-timewise") {
    throw ScoreError(name, "", "score-timewise is not supported; save the score as score-partwise");
  }
  if (root_name != "score-partwise") {
    throw ScoreError(name, "",
                     "not a MusicXML score-partwise file (the root element is <" +
                         std::string(root_name) + ">)");
  }

  Score score;
  score.path = name;
  read_title(root, score);
  read_composer(root, score);

  std::vector<ListedPart> listed = read_part_list(root, name);
  std::map<std::string, pugi::xml_node> music;
  for (const pugi::xml_node& part : root.children("part")) {
    const std::string id = part.attribute("id").value();
    const bool known = std::any_of(listed.begin(), listed.end(),
                                   [&](const ListedPart& l) { return l.part.id == id; });
    if (!known) throw ScoreError(name, "", "part " + id + " is not in the part list");
    if (!music.emplace(id, part).second) throw ScoreError(name, "", "part " + id + " twice");
  }
  if (listed.empty()) throw ScoreError(name, "", "no parts");

  std::vector<std::vector<WrittenMeasure>> written;
  for (std::size_t p = 0; p < listed.size(); ++p) {
    ListedPart& l = listed[p];
    const auto found = music.find(l.part.id);
    if (found == music.end()) {
      throw ScoreError(name, "", "part " + l.part.id + " of the part list has no music");
    }
    l.context.markers = p == 0;
    written.push_back(musicxml::read_part(found->second, l.context));
    if (written.back().empty()) throw ScoreError(name, "", "part " + l.part.id + " has no bars");
    if (written.back().size() != written.front().size()) {
      throw ScoreError(name, "",
                       "part " + l.part.id + " has " + std::to_string(written.back().size()) +
                           " bars where part " + listed.front().part.id + " has " +
                           std::to_string(written.front().size()));
    }
    score.parts.push_back(l.part);
  }
  perform(written, score);
  return score;
}

}  // namespace content
