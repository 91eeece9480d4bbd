/*
 * Turns the files of the pieces folder into a numbered shelf of entries, playable or with a fault
 * to explain. refresh() lists the folder, reads each piece file and parses only those whose
 * content changed; at() then serves the entries by 1-based number. Best results sit in a separate
 * store, opened on first need and keyed by file name rather than by number, so they don't depend
 * on a piece's place on the shelf.
 */
#include "game/levels/piece_shelf.h"

#include <array>
#include <functional>
#include <map>

#include "game/game.h"

namespace game {

namespace {}  // namespace

std::string piece_screen(std::int64_t n) {
  // An empty name means there is no such piece.
  if (n < 1 || n > kMaxPieces) return {};
  return "cenas/pecas/peca_" + std::to_string(n);
}

std::string piece_problem_line(const content::Piece& piece, const Game& game) {
  using Fault = content::Piece::Fault;
  switch (piece.fault) {
    case Fault::none:
      return {};
    case Fault::too_large:
      return game.text("peca_grande_demais");
    case Fault::broken_mxl:
      return game.text("peca_mxl_danificado");
    case Fault::not_musicxml:
      return game.text("peca_nao_musicxml");
    case Fault::score_error:
      return game.text("peca_erro");
    case Fault::no_notes:
      return game.text("peca_sem_notas");
    case Fault::unreadable:
      return game.text("peca_ilegivel");
    case Fault::out_of_range: {
      // "dó2", "dó♯6": the ends as the keys name their notes.
      auto name = [&game](int midi) {
        static constexpr std::array<int, 12> kStep = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
        static constexpr std::array<bool, 12> kSharp = {false, true,  false, true,  false, false,
                                                        true,  false, true,  false, true,  false};
        // The second modulo keeps the index in 0 to 11 even for a negative number. For 61 the
        // index is 1, the first note name with a sharp, and the octave is 61 / 12 - 1 = 4.
        const auto i = static_cast<std::size_t>(((midi % 12) + 12) % 12);
        return game.note_names()[static_cast<std::size_t>(kStep[i])] + (kSharp[i] ? "♯" : "") +
               std::to_string(midi / 12 - 1);
      };
      // Two passes, one per placeholder: text_with fills "de" with the lowest note, fill then puts
      // the highest into "ate".
      return content::Translations::fill(
          game.text_with("peca_fora_do_teclado", "de", name(piece.lowest)), "ate",
          name(piece.highest));
    }
  }
  return {};
}

PieceShelf::Entry PieceShelf::read_entry(const std::string& name,
                                         const engine::ReadResult& r) const {
  Entry e;
  e.file = name;
  e.title = name;
  using Status = engine::ReadResult::Status;
  if (r.status == Status::too_large) {
    e.piece = content::too_large_piece(name + ": " + r.reason);
  } else if (r.status != Status::ok) {
    e.piece = content::Piece{};
    e.piece.fault = content::Piece::Fault::unreadable;
    e.piece.detail = name + ": cannot be read: " + (r.reason.empty() ? "gone" : r.reason);
  } else {
    e.piece = content::read_piece(name, r.bytes);
  }
  // The score is touched only once playable() holds. A piece without a title of its own keeps the
  // file name.
  if (e.piece.playable() && !e.piece.score->title.empty()) e.title = e.piece.score->title;
  return e;
}

void PieceShelf::refresh() {
  // Rebuilding the entries invalidates pointers that at() gave out earlier. Without a folder the
  // shelf stays empty.
  entries_.clear();
  if (!folder) return;
  std::vector<std::string> names;
  for (std::string& n : folder->names()) {
    if (content::is_piece_file(n)) names.push_back(std::move(n));
  }
  if (names.size() > static_cast<std::size_t>(kMaxPieces)) {
    const std::string line = "pieces: " + std::to_string(names.size()) + " files in " +
                             folder->path() + ", only the first " + std::to_string(kMaxPieces) +
                             " by name are shown";
    // insert reports true only for a line not yet in the set, so repeated visits don't log the
    // same message again.
    if (reported_.insert(line).second) log_.line(line);
    names.resize(static_cast<std::size_t>(kMaxPieces));
  }
  // A file read before with the same bytes keeps what it gave: a visit after a run of a long
  // piece does not parse it again.
  std::map<std::string, Parsed> parsed;
  for (const std::string& name : names) {
    const engine::ReadResult r = folder->read(name, content::kMaxPieceFileBytes);
    const bool ok = r.status == engine::ReadResult::Status::ok;
    // A failed read gets digest 0, but that value is never compared or stored, because both uses
    // below ask for ok first.
    const Parsed now{ok ? std::hash<std::string>{}(r.bytes) : 0, r.bytes.size(), {}};
    const auto before = parsed_.find(name);
    // Reuse needs the same name, hash and length; otherwise the file is parsed again.
    if (ok && before != parsed_.end() && before->second.digest == now.digest &&
        before->second.size == now.size) {
      entries_.push_back(before->second.entry);
    } else {
      entries_.push_back(read_entry(name, r));
    }
    // Files that were read but cannot be played are remembered too, so their fault is not worked
    // out again. A failed read is not kept and is tried afresh next time.
    if (ok) parsed.emplace(name, Parsed{now.digest, now.size, entries_.back()});
    const Entry& e = entries_.back();
    if (e.piece.playable()) continue;
    const std::string line = "cannot play piece " + e.piece.detail;
    if (reported_.insert(line).second) log_.line(line);
  }
  // Replaced, not merged, so files that have left the folder drop out of the memory as well.
  parsed_ = std::move(parsed);
}

const PieceShelf::Entry* PieceShelf::at(std::int64_t n) const {
  // n counts from 1, so 1 gives entries_[0]; 0 and numbers past the end give null, which callers
  // use as the end of the shelf.
  if (n < 1 || n > static_cast<std::int64_t>(entries_.size())) return nullptr;
  return &entries_[static_cast<std::size_t>(n - 1)];
}

PieceStore& PieceShelf::bests() {
  if (!bests_) bests_ = std::make_unique<PieceStore>(data_, log_);
  return *bests_;
}

std::int64_t PieceShelf::best_score(const std::string& file) {
  // With no store open and no file on disk there can be no best yet, so the answer is 0 without
  // building a store.
  if (!bests_ && !data_.exists(kPiecesFile)) return 0;
  return bests().best_score(file);
}

std::int64_t PieceShelf::best_stars(const std::string& file) {
  if (!bests_ && !data_.exists(kPiecesFile)) return 0;
  return bests().best_stars(file);
}

}  // namespace game
