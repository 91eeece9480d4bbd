#pragma once
// Which font draws each part of a text: emoji in the emoji font, musical symbols (clefs, notes,
// sharps and flats) in the notation font, the rest in the text's own font. Every canvas splits
// texts this way, so what one measures another draws.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/canvas.h"

namespace engine {

// Decodes the UTF-8 code point at i and moves i past it.
char32_t next_code_point(std::string_view s, std::size_t& i);

// The font that draws code point `cp` of a text in font `base`.
Font font_for(char32_t cp, Font base);

// The text cut into runs of one font each, in order.
std::vector<std::pair<std::string, Font>> split_font_runs(std::string_view utf8, Font base);

}  // namespace engine
