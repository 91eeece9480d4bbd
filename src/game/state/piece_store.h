#pragma once
// The best stars and scores of the teacher's own pieces, in a store file of their own, apart
// from the levels' stores and the page unlocking. Keys are the pieces' file names: "NAME" holds
// the best score, "NAME#estrelas" the best stars. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/state/progress_store.h"

namespace game {

inline constexpr char kPiecesFile[] = "pecas.save";

class PieceStore : public ProgressStore {
 public:
  PieceStore(engine::DataDir& dir, engine::Log& log) : ProgressStore(dir, log, kPiecesFile, {}) {}

  std::int64_t best_score(std::string_view piece) const { return savedata.get(piece); }
  std::int64_t best_stars(std::string_view piece) const {
    return savedata.get(std::string(piece) + "#estrelas");
  }
  // Keeps the higher stars and the higher score, each on its own, and saves when either rose.
  void keep_best(std::string_view piece, std::int64_t stars, std::int64_t score);
};

}  // namespace game
