#include "game/levels/piece_shelf.h"

#include <array>
#include <functional>
#include <map>

namespace game {

namespace {

// "sol2", "dó#6": a pitch as a Brazilian pupil names it.
std::string solfege(int midi) {
  static constexpr std::array<const char*, 12> kNames = {"dó",  "dó#", "ré",   "ré#", "mi",  "fá",
                                                         "fá#", "sol", "sol#", "lá",  "lá#", "si"};
  return std::string(kNames[static_cast<std::size_t>(((midi % 12) + 12) % 12)]) +
         std::to_string(midi / 12 - 1);
}

}  // namespace

std::string piece_screen(std::int64_t n) {
  if (n < 1 || n > kMaxPieces) return {};
  return "cenas/pecas/peca_" + std::to_string(n);
}

std::string piece_problem_line(const content::Piece& piece) {
  using Fault = content::Piece::Fault;
  switch (piece.fault) {
    case Fault::none:
      return {};
    case Fault::too_large:
      return "Arquivo grande demais.";
    case Fault::broken_mxl:
      return "Arquivo .mxl danificado.";
    case Fault::not_musicxml:
      return "Não é uma partitura MusicXML.";
    case Fault::score_error:
      return "A partitura tem um erro.";
    case Fault::no_notes:
      return "A melodia não tem notas.";
    case Fault::unreadable:
      return "O arquivo não pôde ser lido.";
    case Fault::out_of_range:
      return "Vai de " + solfege(piece.lowest) + " a " + solfege(piece.highest) +
             ": não cabe no teclado.";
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
  if (e.piece.playable() && !e.piece.score->title.empty()) e.title = e.piece.score->title;
  e.problem = piece_problem_line(e.piece);
  return e;
}

void PieceShelf::refresh() {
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
    if (reported_.insert(line).second) log_.line(line);
    names.resize(static_cast<std::size_t>(kMaxPieces));
  }
  // A file read before with the same bytes keeps what it gave: a visit after a run of a long
  // piece does not parse it again.
  std::map<std::string, Parsed> parsed;
  for (const std::string& name : names) {
    const engine::ReadResult r = folder->read(name, content::kMaxPieceFileBytes);
    const bool ok = r.status == engine::ReadResult::Status::ok;
    const Parsed now{ok ? std::hash<std::string>{}(r.bytes) : 0, r.bytes.size(), {}};
    const auto before = parsed_.find(name);
    if (ok && before != parsed_.end() && before->second.digest == now.digest &&
        before->second.size == now.size) {
      entries_.push_back(before->second.entry);
    } else {
      entries_.push_back(read_entry(name, r));
    }
    if (ok) parsed.emplace(name, Parsed{now.digest, now.size, entries_.back()});
    const Entry& e = entries_.back();
    if (e.piece.playable()) continue;
    const std::string line = "cannot play piece " + e.piece.detail;
    if (reported_.insert(line).second) log_.line(line);
  }
  parsed_ = std::move(parsed);
}

const PieceShelf::Entry* PieceShelf::at(std::int64_t n) const {
  if (n < 1 || n > static_cast<std::int64_t>(entries_.size())) return nullptr;
  return &entries_[static_cast<std::size_t>(n - 1)];
}

PieceStore& PieceShelf::bests() {
  if (!bests_) bests_ = std::make_unique<PieceStore>(data_, log_);
  return *bests_;
}

std::int64_t PieceShelf::best_score(const std::string& file) {
  if (!bests_ && !data_.exists(kPiecesFile)) return 0;
  return bests().best_score(file);
}

std::int64_t PieceShelf::best_stars(const std::string& file) {
  if (!bests_ && !data_.exists(kPiecesFile)) return 0;
  return bests().best_stars(file);
}

}  // namespace game
