#include "content/piece.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <optional>

#include "content/musicxml.h"
#include "content/mxl.h"
#include "content/staff_layout.h"

namespace content {

namespace {

bool ends_with(std::string_view name, std::string_view ext) {
  if (name.size() <= ext.size()) return false;
  const std::string_view tail = name.substr(name.size() - ext.size());
  return std::equal(tail.begin(), tail.end(), ext.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

bool sounds(const Note& n) {
  return !n.rest() && !n.grace;
}

Piece failed(Piece::Fault fault, std::string detail) {
  Piece p;
  p.fault = fault;
  p.detail = std::move(detail);
  return p;
}

// The XML of the file, unpacked when it is an .mxl.
std::string xml_of(std::string_view name, std::string_view bytes) {
  if (ends_with(name, ".mxl")) return unpack_mxl(bytes, kMaxPieceXmlBytes);
  return std::string(bytes);
}

// A melody as the game plays it: one note at a time (of a chord, the note written first; of a
// part in several voices, as a piano's two staves, the voice of its first note), and no fermata
// stops.
void simplify_melody(Part& melody) {
  const auto first = std::find_if(melody.notes.begin(), melody.notes.end(), sounds);
  const int voice = first == melody.notes.end() ? 1 : first->voice;
  std::erase_if(melody.notes, [voice](const Note& n) { return n.chord || n.voice != voice; });
  for (Note& n : melody.notes) n.fermata = false;
}

void move_octaves(Part& melody, int shift) {
  if (shift == 0) return;
  for (Note& n : melody.notes) {
    if (n.rest()) continue;
    n.midi += shift;
    n.octave += shift / 12;
  }
}

}  // namespace

bool is_piece_file(std::string_view name) {
  return ends_with(name, ".musicxml") || ends_with(name, ".xml") || ends_with(name, ".mxl");
}

Piece too_large_piece(std::string detail) {
  return failed(Piece::Fault::too_large, std::move(detail));
}

Piece read_piece(std::string_view name, std::string_view bytes) {
  using Fault = Piece::Fault;
  const std::string file(name);
  if (bytes.size() > kMaxPieceFileBytes) {
    return too_large_piece(file + ": " + std::to_string(bytes.size()) + " bytes, more than " +
                           std::to_string(kMaxPieceFileBytes));
  }
  Score score;
  try {
    score = parse_musicxml(xml_of(name, bytes), file);
  } catch (const MxlError& e) {
    return failed(e.kind == MxlError::Kind::too_large ? Fault::too_large : Fault::broken_mxl,
                  file + ": " + e.what());
  } catch (const ScoreError& e) {
    // The reader says so when the root is no score-partwise or the bytes are no XML at all.
    const std::string what = e.what();
    const bool foreign = what.find("not well-formed XML") != std::string::npos ||
                         what.find("not a MusicXML") != std::string::npos ||
                         what.find("score-timewise") != std::string::npos;
    return failed(foreign ? Fault::not_musicxml : Fault::score_error, what);
  } catch (const std::exception& e) {
    return failed(Fault::score_error, file + ": " + e.what());
  }

  Part& melody = score.parts.front();
  simplify_melody(melody);
  int low = 0, high = 0;
  bool any = false;
  for (const Note& n : melody.notes) {
    if (!sounds(n)) continue;
    low = any ? std::min(low, n.midi) : n.midi;
    high = any ? std::max(high, n.midi) : n.midi;
    any = true;
  }
  if (!any) return failed(Fault::no_notes, file + ": the first part has no notes to play");

  // The octave move nearest to none that brings the whole melody onto the keyboard.
  std::optional<int> shift;
  for (int k = 0; k <= 10 && !shift; ++k) {
    for (const int s : {12 * k, -12 * k}) {
      if (!shift && low + s >= kLowestKey && high + s <= kHighestKey) shift = s;
    }
  }
  if (!shift) {
    Piece p = failed(Fault::out_of_range, file + ": the melody spans MIDI " + std::to_string(low) +
                                              ".." + std::to_string(high) +
                                              ", more than the keyboard's G3..G5 (55..79)");
    p.lowest = low;
    p.highest = high;
    return p;
  }
  move_octaves(melody, *shift);

  // The accompaniment starts with the first bar; the run ends with the last.
  score.markers.clear();
  score.markers.push_back(Marker{"start", 0, 0});
  const int last_bar = static_cast<int>(melody.measures.size()) - 1;
  score.markers.push_back(Marker{"stop", score.length, last_bar});
  score.markers.push_back(Marker{"fim_jogo", score.length, last_bar});

  Piece p;
  p.lowest = low;
  p.highest = high;
  p.shift = *shift;
  p.info.lives = kPieceLives;
  p.info.groups = 0;  // the white keys, and the black keys named as the melody writes them
  p.info.bpm =
      score.tempo > 0 ? std::clamp(score.tempo, kMinPieceBpm, kMaxPieceBpm) : kDefaultPieceBpm;
  score.tempo = p.info.bpm;
  p.score = std::make_shared<const Score>(std::move(score));
  return p;
}

}  // namespace content
