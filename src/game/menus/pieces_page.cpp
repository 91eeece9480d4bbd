/*
 * Leafs through the teacher's pieces with eight cards that are made once and refilled for each
 * page. reload reads the folder, writes the line about where the files come from and calls
 * show_page, which hands each card its number on the shelf; the arrows call show_page directly,
 * without reading the folder again. The constructor leaves the cards unfilled, so reload has to
 * run before the panel has pieces to show. A press travels from the card through piece_chosen to
 * whoever listens.
 */
#include "game/menus/pieces_page.h"

#include <algorithm>

namespace game {

namespace {

using pages::kCardRight;
using pages::kCardRightWidth;
using pages::kInk;
constexpr engine::Color kProblem{0.78f, 0.25f, 0.2f, 1};
// The shelf's page size and the card grid are defined apart; if they differed, a piece's page
// number would not match the page it is drawn on.
static_assert(kPiecesPerPage == pages::kCardsPerPage);

}  // namespace

PieceCard::PieceCard(engine::Node& parent, int slot)
    : engine::TouchButton(parent, "peca" + std::to_string(slot)),
      numero(*this, "numero"),
      vazias(*this, "vazias", "paginas/estrelas_0.svg", pages::kCardStarsSize),
      Stars(*this, "Stars", {}, pages::kCardStarsSize),
      nome(*this, "nome"),
      recorde(*this, "recorde"),
      score(*this, "score"),
      problema(*this, "problema") {
  // As a level's card: the number on the left; on the right the stars, the title and the best,
  // or, for a piece that does not play, its file's name and why.
  for (engine::Sprite* s : {&vazias, &Stars}) s->set_position({kCardRight, 28});
  pages::style_card_title(nome);
  pages::style_card_best(recorde, score);
  pages::style_card_text(problema, {kCardRight, 86}, 14, kProblem, true);
  problema.wrap_width = kCardRightWidth;
  problema.max_lines = 3;
  problema.min_fit_size = 10;
  problema.line_spacing = 1.2;
}

// Cards are reused from page to page, so whatever depends on the piece is set again here,
// including the parts an earlier piece had hidden or shown.
void PieceCard::show_piece(Game& game, std::int64_t n) {
  const PieceShelf::Entry* e = game.pieces.at(n);
  // An empty slot gets 0, which the panel's press handler ignores.
  piece = e ? n : 0;
  set_visible(e != nullptr);
  if (!e) return;
  const bool plays = e->piece.playable();
  const engine::Color ink = plays ? kInk : pages::kFaded;
  pages::style_card(*this, plays);
  numero.text = std::to_string(n);
  pages::style_card_text(numero, {53, 96}, 60, ink, true);
  nome.text = e->title;
  // A piece that does not play has no stars above its title, so the title moves up from 68 to 36
  // and leaves room for the reason below.
  pages::style_card_text(nome, {kCardRight, plays ? 68.0 : 36.0}, 15, ink, true);
  problema.text = piece_problem_line(e->piece, game);
  recorde.text = game.text("cartao_recorde");
  problema.set_visible(!plays);
  for (engine::Node* part :
       {static_cast<engine::Node*>(&vazias), static_cast<engine::Node*>(&recorde),
        static_cast<engine::Node*>(&score)}) {
    part->set_visible(plays);
  }
  // Clears the stars of the piece this card showed before; the return below would otherwise leave
  // them on a card that does not play.
  Stars.hide();
  if (!plays) return;
  const std::int64_t stars = game.pieces.best_stars(e->file);
  score.text = std::to_string(game.pieces.best_score(e->file));
  // With 0 stars the outlines in vazias, shown again by the loop above, stay as they are. The
  // bounds also keep the texture's name to the numbers 1 to 3.
  if (stars >= 1 && stars <= 3) {
    Stars.texture = "paginas/estrelas_" + std::to_string(stars) + ".svg";
    Stars.show();
    vazias.hide();  // the star pictures draw the outlines of the stars not won themselves
  }
}

void PieceCard::describe(engine::Fields& out) const {
  engine::TouchButton::describe(out);
  out.push_back({"piece", piece});
}

PiecesPanel::PiecesPanel(engine::Node& parent, Game& game)
    : engine::Node(parent, "container_pecas"),
      fundo(*this, "fundo"),
      titulo(*this, "titulo"),
      pasta(*this, "pasta"),
      vazio(*this, "vazio"),
      next_pecas(*this, "next_pecas"),
      back_pecas(*this, "back_pecas"),
      game_(game) {
  pages::style_board(fundo);
  pages::style_title(titulo, game.text("botao_minhas_pecas"));
  pages::style_subtitle(pasta, {});
  pasta.fit_width = pages::kBoardSize.x - 80;
  pasta.min_fit_size = 11;
  pages::style_card_text(vazio, {pages::kBoardSize.x / 2, 290}, 24, pages::kSoft, false);
  vazio.wrap_width = pages::kBoardSize.x - 240;
  vazio.max_lines = 3;
  vazio.line_spacing = 1.3;
  vazio.text = game.text("pecas_vazio");
  for (int i = 0; i < pages::kCardsPerPage; ++i) {
    PieceCard& card = make_child<PieceCard>(i + 1);
    card.set_position(pages::card_position(i));
    // Reads card.piece at the press, not now: the same card stands for piece 2 on page 1 and piece
    // 10 on page 2.
    card.pressed.connect(lifetime(), [this, &card] {
      if (card.piece > 0) piece_chosen.raise(card.piece);
    });
    cards[static_cast<std::size_t>(i)] = &card;
  }
  pages::style_arrow(next_pecas, true);
  pages::style_arrow(back_pecas, false);
  next_pecas.pressed.connect(lifetime(), [this] { show_page(page + 1); });
  back_pecas.pressed.connect(lifetime(), [this] { show_page(page - 1); });
}

std::int64_t PiecesPanel::page_count() const {
  const auto n = static_cast<std::int64_t>(game_.pieces.entries().size());
  // Rounds up, with at least one page so that an empty shelf still has a page to show: 0 pieces
  // give 1, 8 give 1, 9 give 2.
  return std::max<std::int64_t>(1, (n + pages::kCardsPerPage - 1) / pages::kCardsPerPage);
}

void PiecesPanel::reload(std::int64_t p) {
  // Comes first: the path, the empty message and the page count below all depend on what the shelf
  // now holds.
  game_.pieces.refresh();
  const std::string path = game_.pieces.folder_path();
  pasta.text =
      path.empty() ? game_.text("pecas_sem_pasta") : game_.text_with("pecas_pasta", "pasta", path);
  vazio.set_visible(game_.pieces.entries().empty());
  show_page(p);
}

void PiecesPanel::show_page(std::int64_t p) {
  // The folder may have shrunk since p was chosen, so p is clamped: page 3 asked of 9 pieces
  // becomes page 2. There the first card shows piece 9 and the other seven, given 10 to 16, hide
  // themselves.
  page = std::clamp<std::int64_t>(p, 1, page_count());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    cards[i]->show_piece(game_, pages::first_on_page(page) + static_cast<std::int64_t>(i));
  }
  next_pecas.set_visible(page < page_count());
  back_pecas.set_visible(page > 1);
}

void PiecesPanel::describe(engine::Fields& out) const {
  out.push_back({"page", page});
  out.push_back({"pieces", static_cast<std::int64_t>(game_.pieces.entries().size())});
}

}  // namespace game
