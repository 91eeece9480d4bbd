#pragma once
// The "Minhas peças" pages of the level view `container_pecas`: a card for each of the teacher's
// own pieces, eight to a page, leafed through with `next_pecas` and `back_pecas`. A card that
// plays shows the piece's title, its best stars and score; one that does not shows one line
// saying why, and takes no touch. The folder is read afresh each time the panel is made. Main
// thread only.

#include <array>
#include <cstdint>

#include "engine/signal.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "game/menus/pages_style.h"

namespace game {

// A piece's card `pecaN` (N the slot on the page, 1..8); shows whichever piece its page puts
// there, or nothing.
class PieceCard : public engine::TouchButton {
 public:
  PieceCard(engine::Node& parent, int slot);
  engine::Label numero;   // the piece's number on the shelf, big
  engine::Sprite vazias;  // three star outlines under the stars won
  engine::Sprite Stars;
  engine::Label nome;      // the piece's title, else its file's name
  engine::Label recorde;   // caption above the best score
  engine::Label score;     // the best score
  engine::Label problema;  // why it does not play
  std::int64_t piece = 0;  // 1-based in the shelf; 0 for an empty slot

  // Shows piece n of the shelf; 0 or a number past its end empties the card.
  void show_piece(Game& game, std::int64_t n);
  void describe(engine::Fields& out) const override;
};

class PiecesPanel : public engine::Node {
 public:
  PiecesPanel(engine::Node& parent, Game& game);

  std::int64_t page = 1;  // the page shown, 1..page_count()
  engine::Sprite fundo;
  engine::Label titulo, pasta;  // the title, and where the files come from
  engine::Label vazio;          // on an empty shelf: what to do
  std::array<PieceCard*, pages::kCardsPerPage> cards{};
  engine::TouchButton next_pecas, back_pecas;

  // A playable piece's card was pressed: its number in the shelf.
  engine::Signal<std::int64_t> piece_chosen;

  std::int64_t page_count() const;
  // Reads the folder again and shows page `p` (kept within the pages there are).
  void reload(std::int64_t p);
  void show_page(std::int64_t p);
  void describe(engine::Fields& out) const override;

 private:
  Game& game_;
};

}  // namespace game
