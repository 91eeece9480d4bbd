/*
 * Connects a level screen to the piece shelf. make_piece_screen looks up piece n and opens either
 * a LevelScreen that owns a PieceRun, or a ComingSoonScreen with the reason. PieceRun then answers
 * from the shelf which piece follows, stores the best under the file's name and leads back to the
 * right page.
 */
#include "game/levels/piece_run.h"

#include <exception>

#include "game/levels/level_screen.h"

namespace game {

std::string PieceRun::next_screen() const {
  // Skips unplayable pieces: after piece 2, with 3 faulty and 4 playable, the result is 4's
  // screen. at() returns null past the last entry, which ends the search with an empty name.
  for (std::int64_t k = n_ + 1; const PieceShelf::Entry* e = game_.pieces.at(k); ++k) {
    if (e->piece.playable()) return piece_screen(k);
  }
  return {};
}

RunPlace::Kept PieceRun::keep_best(std::int64_t stars, std::int64_t score) {
  PieceStore& store = game_.pieces.bests();
  // Compared before the store is updated, since afterwards the old best is gone. An equal score is
  // no record.
  const bool record = score > store.best_score(file_);
  store.keep_best(file_, stars, score);
  return Kept{store.best_stars(file_), store.best_score(file_), record};
}

void PieceRun::to_pages() {
  Controlador& c = game_.CONTROLADOR;
  c.level_iniciante = false;
  c.level = true;
  // Pages count from 1, so a full first page ends at piece kPiecesPerPage and the next piece opens
  // page 2.
  game_.pieces.open_page = static_cast<int>((n_ - 1) / kPiecesPerPage + 1);
  game_.transition.fade_to(kMainScreen);
}

std::unique_ptr<engine::Screen> make_piece_screen(engine::Runtime& rt, Game& game, std::int64_t n) {
  // Opened straight from a script or the command line, the shelf may not have been read yet.
  if (game.pieces.entries().empty()) game.pieces.refresh();
  const std::string id = piece_screen(n);
  const PieceShelf::Entry* e = game.pieces.at(n);
  if (!e)
    return std::make_unique<ComingSoonScreen>(rt, game, id, game.text("peca_titulo"),
                                              game.text("peca_nao_ha"));
  if (!e->piece.playable()) {
    return std::make_unique<ComingSoonScreen>(rt, game, id, e->title,
                                              piece_problem_line(e->piece, game));
  }
  try {
    return std::make_unique<LevelScreen>(rt, game, e->piece.info, e->piece.score,
                                         std::make_unique<PieceRun>(game, n, e->file));
  } catch (const std::exception& err) {
    rt.log().line("cannot open piece " + e->file + ": " + err.what());
    return std::make_unique<ComingSoonScreen>(rt, game, id, e->title, game.text("peca_erro"));
  }
}

}  // namespace game
