#include "game/state/piece_store.h"

#include <algorithm>

namespace game {

void PieceStore::keep_best(std::string_view piece, std::int64_t stars, std::int64_t score) {
  const std::string stars_key = std::string(piece) + "#estrelas";
  const bool higher =
      stars > savedata.get(stars_key) || score > savedata.get(piece) || !savedata.contains(piece);
  if (!higher) return;
  savedata.set(stars_key, std::max(stars, savedata.get(stars_key)));
  savedata.set(piece, std::max(score, savedata.get(piece)));
  save();
}

}  // namespace game
