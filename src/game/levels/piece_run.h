#pragma once
// A run of one of the teacher's pieces on a level screen: it plays again as cenas/pecas/peca_N,
// keeps its best in the pieces' own store, and leads back to the pieces' pages. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime.h"
#include "engine/screen.h"
#include "game/game.h"
#include "game/levels/run_place.h"

namespace game {

class PieceRun : public RunPlace {
 public:
  // Piece n (1-based) of the shelf, whose entry is `file`.
  PieceRun(Game& game, std::int64_t n, std::string file)
      : game_(game), n_(n), file_(std::move(file)) {}

  std::string screen() const override { return piece_screen(n_); }
  std::string next_screen() const override;
  std::string music_name() const override { return "musica/peca_" + file_; }
  std::string card_title() const override { return game_.text("peca_titulo"); }
  std::int64_t best_score() const override { return game_.pieces.best_score(file_); }
  Kept keep_best(std::int64_t stars, std::int64_t score) override;
  void to_pages() override;

 private:
  Game& game_;
  std::int64_t n_;
  std::string file_;
};

// The screen of piece n: its level screen, or a screen that says why it cannot be played.
std::unique_ptr<engine::Screen> make_piece_screen(engine::Runtime& rt, Game& game, std::int64_t n);

}  // namespace game
