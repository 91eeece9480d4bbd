/*
 * Sets the sizes, places, textures and fonts of the boards, cards and arrows, so that pages built
 * from different card types line up. Positions derive from the board, card and arrow sizes in the
 * header, in board units, or card units for what lies on a card. The functions keep no state and
 * may be called again on the same widget, as a reused card needs.
 */
#include "game/menus/pages_style.h"

#include <utility>

namespace game::pages {

namespace {
// Grid of the cards, in board units: 20 between columns, 24 between the rows, centred across.
constexpr double kColumnGap = 20;
constexpr double kRowGap = 24;
constexpr double kGridTop = 116;
// (1200 - 4 * 232 - 3 * 20) / 2 = 106 units are left at each side of the four columns.
constexpr double kGridLeft = (kBoardSize.x - 4 * kCardSize.x - 3 * kColumnGap) / 2;
// The middle of the gap between the two rows: 116 + 150 + 12 = 278.
constexpr double kGridMiddle = kGridTop + kCardSize.y + kRowGap / 2;
constexpr double kArrowMargin = 8;  // from the board's edge
}  // namespace

// Slot 5 is column 1, row 1: x = 106 + 252 = 358, y = 116 + 174 = 290.
engine::Vec2 card_position(int slot) {
  const int column = slot % 4;
  const int row = slot / 4;
  return {kGridLeft + column * (kCardSize.x + kColumnGap),
          kGridTop + row * (kCardSize.y + kRowGap)};
}

void style_card(engine::TouchButton& card, bool ready) {
  card.size = kCardSize;
  card.texture = ready ? "paginas/cartao.svg" : "paginas/cartao_breve.svg";
  // A card that is not ready keeps one picture for both states, so texture must be set first.
  card.pressed_texture = ready ? "paginas/cartao_pressionado.svg" : card.texture;
  card.disabled = !ready;
}

void style_arrow(engine::TouchButton& arrow, bool forward) {
  arrow.size = kArrowSize;
  arrow.texture = forward ? "paginas/seta_proxima.svg" : "paginas/seta_anterior.svg";
  arrow.pressed_texture =
      forward ? "paginas/seta_proxima_pressionada.svg" : "paginas/seta_anterior_pressionada.svg";
  // The next arrow starts at x = 1200 - 8 - 80 = 1112, 18 units right of the last column, which
  // ends at 1094; the back arrow mirrors it.
  const double x = forward ? kBoardSize.x - kArrowMargin - kArrowSize.x : kArrowMargin;
  arrow.set_position({x, kGridMiddle - kArrowSize.y / 2});
}

engine::Vec2 next_arrow_centre() {
  return {kBoardSize.x - kArrowMargin - kArrowSize.x / 2, kGridMiddle};
}

void style_board(engine::Sprite& board) {
  board.texture = "paginas/quadro.svg";
  board.size = kBoardSize;
  board.centered = false;
}

void style_title(engine::Label& title, std::string text) {
  title.text = std::move(text);
  title.set_position({kBoardSize.x / 2, 64});
  title.align = engine::Align::center;
  title.size = 42;
  title.font = engine::Font::bold;
  title.color = kInk;
}

void style_subtitle(engine::Label& subtitle, std::string text) {
  subtitle.text = std::move(text);
  subtitle.set_position({kBoardSize.x / 2, 96});
  subtitle.align = engine::Align::center;
  subtitle.size = 18;
  subtitle.color = kSoft;
}

std::string span_text(const Game& game, std::string_view key, std::int64_t first,
                      std::int64_t last) {
  // Fills one place at a time, the inner call first: with 9 and 16, "{primeiro} a {ultimo}"
  // becomes "9 a 16".
  return content::Translations::fill(
      content::Translations::fill(game.text(key), "primeiro", std::to_string(first)), "ultimo",
      std::to_string(last));
}

void style_card_text(engine::Label& label, engine::Vec2 at, double size, engine::Color color,
                     bool bold) {
  label.set_position(at);
  label.align = engine::Align::center;
  label.size = size;
  label.color = color;
  label.font = bold ? engine::Font::bold : engine::Font::text;
}

// Sets wrapping and shrinking alone; position, size, colour and alignment come from
// style_card_text.
void style_card_title(engine::Label& title) {
  title.wrap_width = kCardRightWidth;
  title.max_lines = 2;
  title.min_fit_size = 11;
  title.line_spacing = 1.2;
}

void style_card_best(engine::Label& caption, engine::Label& score) {
  style_card_text(caption, {kCardRight, 114}, 14, kSoft, false);
  style_card_text(score, {kCardRight, 138}, 22, kInk, true);
  score.fit_width = kCardRightWidth;
  score.min_fit_size = 12;
}

}  // namespace game::pages
