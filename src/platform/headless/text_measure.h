#pragma once
// The width of a text as the window draws it with the game's fonts (Noto Sans, regular and bold;
// Noto Music; Noto Color Emoji), from tables of their advance widths, so that what wraps and what
// fits is decided headless as in the window, with no font file. Any thread.

#include <string_view>

#include "engine/canvas.h"

namespace headless {

// In units, for em size `size`; kerning is left out (it moves a line by a few hundredths of an
// em at most).
double text_width_estimate(std::string_view utf8, double size, engine::Font font);

// How far the letters of a text reach above and below its baseline, in ems: capitals and digits
// stand 0.72 high, letters with ascenders or accents a little more, accented capitals most; only
// letters with descenders (and brackets, commas) go below. Notation signs reach as their ink does.
struct Extent {
  double ascent;
  double descent;
};
Extent text_extent_estimate(std::string_view utf8, engine::Font font);

}  // namespace headless
