#pragma once
// A teacher's own piece: a MusicXML file (.musicxml, .xml, or compressed .mxl) made playable as a
// level. Its first part is the melody and the others the accompaniment; the accompaniment starts
// with the first bar and the run ends with the last. The melody is moved by whole octaves onto the
// keyboard G3..G5 when it fits there; the tempo is the file's first mark, or a default.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "content/level_table.h"
#include "content/score.h"

namespace content {

inline constexpr std::size_t kMaxPieceFileBytes = 4 * 1024 * 1024;  // as it lies in the folder
inline constexpr std::size_t kMaxPieceXmlBytes = 16 * 1024 * 1024;  // an .mxl's score, unpacked
inline constexpr double kDefaultPieceBpm = 60;  // quarter notes per minute, without a tempo mark
// Tempo marks outside this are taken as the nearest end: the staff must stay readable.
inline constexpr double kMinPieceBpm = 20, kMaxPieceBpm = 240;
inline constexpr int kPieceLives = 5;

// Whether a file of this name is a piece: .musicxml, .xml or .mxl, in any case.
bool is_piece_file(std::string_view name);

struct Piece {
  enum class Fault {
    none,
    too_large,     // over kMaxPieceFileBytes, or an .mxl that unpacks to too much
    broken_mxl,    // an .mxl that is no zip, or lacks its container or root score
    not_musicxml,  // not XML, or XML of another kind
    score_error,   // MusicXML the reader refuses (bars that do not add up, say)
    no_notes,      // a first part without a note to play
    out_of_range,  // the melody spans more than the keyboard's two octaves
    unreadable,    // the file could not be read at all (another user's, say)
  };
  Fault fault = Fault::none;
  std::string detail;                  // for the console: what exactly, and where
  std::shared_ptr<const Score> score;  // when fault is none
  LevelInfo info;                      // when fault is none: lives, tempo
  int shift = 0;                       // semitones the melody was moved
  int lowest = 0, highest = 0;         // the melody's MIDI range as written
  bool playable() const { return fault == Fault::none; }
};

// `name` is the file's name (its extension says whether it is compressed).
Piece read_piece(std::string_view name, std::string_view bytes);
// A file that was not read for its size.
Piece too_large_piece(std::string detail);

}  // namespace content
