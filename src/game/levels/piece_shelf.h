#pragma once
// The teacher's own pieces: every MusicXML file of the folder pauta/pecas/ of the user's data,
// read afresh each time the pages ask (a file dropped in while the game runs shows at the next
// visit), each ready to play or with one line saying why it is not. Their bests live in their
// own store, made the first time a piece has something to keep. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/piece.h"
#include "engine/data_dir.h"
#include "engine/file_folder.h"
#include "engine/log.h"
#include "game/state/piece_store.h"

namespace game {

struct Game;

// Pieces past this many files (by name) are left out, with one console line.
inline constexpr int kMaxPieces = 64;
inline constexpr int kPiecesPerPage = 8;  // cards on a page of "Minhas peças"

// cenas/pecas/peca_N for the N-th piece (1..kMaxPieces), else "".
std::string piece_screen(std::int64_t n);

class PieceShelf {
 public:
  struct Entry {
    std::string file;   // its name in the folder: the key of its bests
    std::string title;  // the score's title, else the file's name
    content::Piece piece;
  };

  PieceShelf(engine::DataDir& data, engine::Log& log) : data_(data), log_(log) {}

  // Where the pieces come from; none (the default) gives an empty shelf.
  engine::FileFolder* folder = nullptr;
  // Hand-over: the page of pieces the level view opens on when the main screen is entered next
  // (after a piece); 0 for none.
  int open_page = 0;

  // Lists and reads the folder again. Each bad file gives one console line, once in the run.
  void refresh();
  const std::vector<Entry>& entries() const { return entries_; }
  // Piece n (1-based), or none.
  const Entry* at(std::int64_t n) const;
  std::string folder_path() const { return folder ? folder->path() : std::string(); }

  // The store of the pieces' bests, made (and its file with it) at the first call.
  PieceStore& bests();
  // The best score of a piece, without making the store for a piece never played.
  std::int64_t best_score(const std::string& file);
  std::int64_t best_stars(const std::string& file);

 private:
  // The entry for the file `name`, as the folder read it.
  Entry read_entry(const std::string& name, const engine::ReadResult& read) const;
  struct Parsed {
    std::size_t digest = 0, size = 0;  // of the bytes it was read from
    Entry entry;
  };
  engine::DataDir& data_;
  engine::Log& log_;
  std::vector<Entry> entries_;
  std::unique_ptr<PieceStore> bests_;
  std::set<std::string> reported_;        // console lines already written
  std::map<std::string, Parsed> parsed_;  // by file name, as the last visit read them
};

// The card's line for a piece that does not play, in the player's words.
std::string piece_problem_line(const content::Piece& piece, const Game& game);

}  // namespace game
