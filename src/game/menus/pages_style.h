#pragma once
// The look shared by the level pages and the lesson pages: a board of about 1200 x 560 units
// drawn from the panel's own position, eight cards in a 4 x 2 grid, big arrows at the sides.
// Main thread only.

#include <cstdint>
#include <string>

#include "engine/widgets.h"

namespace game::pages {

inline constexpr engine::Vec2 kBoardSize{1200, 560};
inline constexpr engine::Vec2 kCardSize{232, 150};
inline constexpr engine::Vec2 kArrowSize{80, 120};
inline constexpr int kCardsPerPage = 8;

inline constexpr engine::Color kInk{0.137f, 0.137f, 0.169f, 1};  // #23232B
inline constexpr engine::Color kSoft{0.42f, 0.38f, 0.34f, 1};
inline constexpr engine::Color kAmberDark{0.878f, 0.541f, 0.118f, 1};  // #E08A1E
inline constexpr engine::Color kBlue{0.239f, 0.498f, 0.757f, 1};       // #3D7FC1
inline constexpr engine::Color kFaded{0.62f, 0.6f, 0.58f, 1};          // text on em breve cards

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
// Text on a card, centred on x at baseline y.
void style_card_text(engine::Label& label, engine::Vec2 at, double size, engine::Color color,
                     bool bold);

// "Texto" for the em breve cards.
inline constexpr char kEmBreve[] = "em breve";

}  // namespace game::pages
