#pragma once
// The look shared by the level pages and the lesson pages: a board of about 1200 x 560 units
// drawn from the panel's own position, eight cards in a 4 x 2 grid, big arrows at the sides.
// Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/widgets.h"
#include "game/game.h"
#include "game/look.h"

namespace game::pages {

inline constexpr engine::Vec2 kBoardSize{1200, 560};
inline constexpr engine::Vec2 kCardSize{232, 150};
inline constexpr engine::Vec2 kArrowSize{80, 120};
inline constexpr int kCardsPerPage = 8;
// A card's right part, beside its big number: its middle and its width, in card units.
inline constexpr double kCardRight = 163;
inline constexpr double kCardRightWidth = 124;
inline constexpr engine::Vec2 kCardStarsSize{108, 36};

using look::kInk;
inline constexpr engine::Color kSoft{0.42f, 0.38f, 0.34f, 1};
inline constexpr engine::Color kAmberDark{0.878f, 0.541f, 0.118f, 1};  // #E08A1E
inline constexpr engine::Color kBlue{0.239f, 0.498f, 0.757f, 1};       // #3D7FC1
inline constexpr engine::Color kFaded{0.62f, 0.6f, 0.58f, 1};          // text on em breve cards

// Page p (1, 2, ...) as an index into per-page arrays.
inline std::size_t page_index(std::int64_t page) {
  return static_cast<std::size_t>(page - 1);
}
// The number (level or lesson) on the first card of page p.
inline std::int64_t first_on_page(std::int64_t page) {
  return std::int64_t{kCardsPerPage} * (page - 1) + 1;
}

// The cards of page `page`, made as children of its node, each placed in its slot.
template <typename Card>
std::array<Card*, kCardsPerPage> make_cards(engine::Node& page_node, Game& game, int page);
// The `Count` pages, pages 1 to Count, made as children of the panel.
template <typename Page, int Count>
std::array<Page*, Count> make_pages(engine::Node& panel, Game& game) {
  std::array<Page*, Count> made{};
  for (int p = 1; p <= Count; ++p) made[page_index(p)] = &panel.make_child<Page>(game, p);
  return made;
}

// Top-left corner of card `slot` (0..7: row by row, four to a row), in board units.
engine::Vec2 card_position(int slot);

// A card: the paper card, or the faded one of something not made yet (which takes no touch).
void style_card(engine::TouchButton& card, bool ready);
// The next (forward) or back arrow at its side of the board, centred on the card rows.
void style_arrow(engine::TouchButton& arrow, bool forward);
// Where the next arrow stands: the lock of the level pages takes its place while it is hidden.
engine::Vec2 next_arrow_centre();

// The board behind the pages.
void style_board(engine::Sprite& board);
// A page's title and the line under it ("níveis 1 a 8").
void style_title(engine::Label& title, std::string text);
void style_subtitle(engine::Label& subtitle, std::string text);
// A card's title in its right part: two lines at most, smaller when it is long.
void style_card_title(engine::Label& title);
// A card's best score under its caption, in its right part.
void style_card_best(engine::Label& caption, engine::Label& score);
// Text on a card, centred on x at baseline y.
void style_card_text(engine::Label& label, engine::Vec2 at, double size, engine::Color color,
                     bool bold);

template <typename Card>
std::array<Card*, kCardsPerPage> make_cards(engine::Node& page_node, Game& game, int page) {
  std::array<Card*, kCardsPerPage> made{};
  for (int i = 0; i < kCardsPerPage; ++i) {
    Card& card = page_node.make_child<Card>(game, first_on_page(page) + i);
    card.set_position(card_position(i));
    made[static_cast<std::size_t>(i)] = &card;
  }
  return made;
}

// The line under a page's title from its key: "níveis {primeiro} a {ultimo}" filled in.
std::string span_text(const Game& game, std::string_view key, std::int64_t first,
                      std::int64_t last);

}  // namespace game::pages
