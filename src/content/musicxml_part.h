#pragma once
// One <part> of a score-partwise file as written, before its repeats are played out. Times are
// quarter notes from the start of their measure.

#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "content/musicxml_fraction.h"
#include "content/score.h"

namespace content::musicxml {

struct WrittenNote {
  Note note;  // onset, duration and measure are filled in when the measure is placed
  Fraction onset;
  Fraction duration;
  std::optional<int> velocity;  // the note's own dynamics attribute, if any
};

struct DynamicChange {
  Fraction at;
  int velocity = 80;
};

struct WrittenMarker {
  std::string name;
  Fraction at;
};

struct WrittenMeasure {
  std::string number;
  Fraction filled;    // the furthest the cursor reached
  bool empty = true;  // nothing moved the cursor
  int fifths = 0;
  int beats = 4;
  int beat_type = 4;
  bool key_shown = false;
  bool time_shown = false;
  Barline style = Barline::regular;  // the right barline's bar-style
  bool repeat_forward = false;       // at its left
  bool repeat_backward = false;      // at its right
  int times = 2;                     // passes of a backward repeat
  std::vector<int> ending;           // the passes of the volta it lies in; empty: none
  std::optional<double> tempo;       // the first <sound tempo>
  std::vector<WrittenNote> notes;    // in document order
  std::vector<DynamicChange> dynamics;
  std::vector<WrittenMarker> markers;
};

struct PartContext {
  std::string file;  // for messages
  std::string part_id;
  bool markers = false;  // the melody part carries the markers
  // MIDI key (0-based) of each unpitched instrument of the part, by instrument id.
  std::map<std::string, int> unpitched;
};

// Throws ScoreError naming the file and the bar.
std::vector<WrittenMeasure> read_part(const pugi::xml_node& part, const PartContext& context);

// Duration text of a note, backup or forward: a decimal number of divisions.
std::optional<Fraction> parse_decimal(const char* text);

}  // namespace content::musicxml
