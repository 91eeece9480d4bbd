#include "platform/headless/text_measure.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/text_runs.h"

namespace headless {

namespace {

// Advance widths in thousandths of an em of U+0020..U+007E and U+00A0..U+00FF, in that order,
// read from NotoSans-Regular.ttf and NotoSans-Bold.ttf (Debian's fonts-noto-core).
constexpr std::array<std::uint16_t, 191> kRegular{
    260, 269, 408, 646, 572, 831, 732, 225, 300, 300, 551, 572, 268, 322, 268, 372, 572, 572,
    572, 572, 572, 572, 572, 572, 572, 572, 268, 268, 572, 572, 572, 434, 899, 639, 650, 632,
    730, 556, 519, 728, 741, 339, 273, 619, 524, 907, 760, 781, 605, 781, 622, 549, 556, 731,
    600, 930, 586, 566, 572, 329, 372, 329, 572, 444, 281, 561, 615, 480, 615, 564, 344, 615,
    618, 258, 258, 534, 258, 935, 618, 605, 615, 615, 413, 479, 361, 618, 508, 786, 529, 510,
    470, 380, 551, 380, 572, 260, 269, 572, 572, 572, 572, 551, 513, 580, 832, 357, 509, 572,
    322, 832, 500, 428, 572, 350, 350, 281, 623, 655, 268, 225, 350, 376, 509, 745, 771, 781,
    434, 639, 639, 639, 639, 639, 639, 881, 632, 556, 556, 556, 556, 339, 339, 339, 339, 730,
    760, 781, 781, 781, 781, 781, 572, 781, 731, 731, 731, 731, 566, 605, 631, 561, 561, 561,
    561, 561, 561, 864, 480, 564, 564, 564, 564, 258, 258, 258, 258, 605, 618, 605, 605, 605,
    605, 605, 572, 605, 618, 618, 618, 618, 510, 615, 510};
constexpr std::array<std::uint16_t, 191> kBold{
    260, 286, 472, 646, 572, 901, 750, 266, 339, 339, 545, 572, 285, 322, 285, 413, 572, 572,
    572, 572, 572, 572, 572, 572, 572, 572, 285, 285, 572, 572, 572, 477, 897, 690, 672, 637,
    740, 560, 549, 724, 765, 389, 331, 664, 565, 943, 813, 796, 628, 796, 660, 551, 579, 756,
    650, 967, 667, 624, 579, 331, 413, 331, 572, 411, 362, 604, 633, 514, 633, 591, 387, 633,
    657, 305, 305, 620, 305, 982, 657, 619, 633, 633, 454, 497, 434, 657, 569, 856, 578, 569,
    488, 394, 551, 394, 572, 260, 286, 572, 572, 572, 572, 551, 486, 607, 832, 383, 615, 572,
    322, 832, 500, 428, 572, 379, 379, 362, 660, 655, 285, 205, 379, 388, 615, 830, 874, 845,
    477, 690, 690, 690, 690, 690, 690, 952, 637, 560, 560, 560, 560, 389, 389, 389, 389, 740,
    813, 796, 796, 796, 796, 796, 572, 796, 756, 756, 756, 756, 624, 628, 711, 604, 604, 604,
    604, 604, 604, 917, 514, 591, 591, 591, 591, 305, 305, 305, 305, 619, 657, 619, 619, 619,
    619, 619, 572, 619, 657, 657, 657, 657, 569, 633, 569};

// Typographic marks the texts use, regular and bold.
struct Mark {
  char32_t cp;
  std::uint16_t regular, bold;
};
constexpr std::array<Mark, 8> kMarks{{{0x2013, 500, 500},
                                      {0x2014, 1000, 1000},
                                      {0x2018, 175, 217},
                                      {0x2019, 175, 217},
                                      {0x201C, 359, 445},
                                      {0x201D, 359, 445},
                                      {0x2022, 376, 376},
                                      {0x2026, 791, 855}}};

// The notation symbols the staffs draw, from NotoMusic-Regular.ttf: the advance, and how far the
// ink reaches above the baseline and below it (negative: above), in thousandths of an em.
struct Symbol {
  char32_t cp;
  std::uint16_t width;
  std::int16_t top, bottom;
};
constexpr std::array<Symbol, 22> kSymbols{{
    {0x266D, 347, 524, 25},     {0x266E, 357, 404, 213},   {0x266F, 553, 590, 233},
    {0x1D110, 758, 1000, -648}, {0x1D11E, 711, 1334, 398}, {0x1D12A, 360, 262, 0},
    {0x1D12B, 467, 615, 55},    {0x1D13B, 783, 512, -378}, {0x1D13C, 783, 378, -244},
    {0x1D13D, 357, 878, -123},  {0x1D13E, 362, 730, -269}, {0x1D13F, 430, 852, -147},
    {0x1D140, 501, 955, 4},     {0x1D157, 397, 269, 1},    {0x1D158, 397, 269, 1},
    {0x1D15D, 514, 260, -8},    {0x1D15E, 397, 1009, 1},   {0x1D15F, 400, 1009, -11},
    {0x1D160, 649, 1009, -11},  {0x1D161, 657, 1009, -11}, {0x1D162, 659, 1154, -11},
    {0x1D16D, 0, 325, -231},
}};

const Symbol* symbol(char32_t cp) {
  for (const Symbol& s : kSymbols) {
    if (s.cp == cp) return &s;
  }
  return nullptr;
}

// The emoji font's bitmaps are 136 pixels wide at its 109-pixel size, and drawn scaled to the em.
constexpr double kEmojiEm = 136.0 / 109.0;
// A letter of no table: as wide as the widest Latin lower-case letters, so a text with it is
// rather taken as too long than as fitting.
constexpr double kUnknownEm = 0.65;

// At one pixel a unit small letters are hinted to whole pixels, most of them wider: this much
// more a letter, in units, keeps the estimate from falling short of what the window draws.
constexpr double kHintingSlack = 0.2;

double em_of(char32_t cp, engine::Font font) {
  if (cp == 0xFE0F) return 0;  // asks for the emoji look of the sign before it: no width
  if (font == engine::Font::emoji) return kEmojiEm;
  if (font == engine::Font::music) {
    const Symbol* s = symbol(cp);
    return s ? s->width / 1000.0 : kUnknownEm;
  }
  const auto& table = font == engine::Font::bold ? kBold : kRegular;
  if (cp >= 0x20 && cp <= 0x7E) return table[cp - 0x20] / 1000.0;
  if (cp >= 0xA0 && cp <= 0xFF) return table[cp - 0xA0 + 95] / 1000.0;
  for (const Mark& m : kMarks) {
    if (m.cp == cp) return (font == engine::Font::bold ? m.bold : m.regular) / 1000.0;
  }
  return kUnknownEm;
}

}  // namespace

double text_width_estimate(std::string_view utf8, double size, engine::Font font) {
  double ems = 0;
  int glyphs = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = engine::next_code_point(utf8, i);
    ems += em_of(cp, engine::font_for(cp, font));
    ++glyphs;
  }
  return ems * size + kHintingSlack * glyphs;
}

Extent text_extent_estimate(std::string_view utf8, engine::Font font) {
  constexpr std::string_view kAscenders = "bdfhklt'\"!?";
  constexpr std::string_view kDescenders = "gjpqyQ,;()[]{}|/_@";
  // Each sign widens the box to hold it; a text of one rest is only as tall as the rest.
  Extent e{-1, -1};
  auto hold = [&e](double ascent, double descent) {
    e = {std::max(e.ascent, ascent), std::max(e.descent, descent)};
  };
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = engine::next_code_point(utf8, i);
    const engine::Font f = engine::font_for(cp, font);
    if (f == engine::Font::music) {
      // A sign of no table: as tall as a clef reaches, both ways.
      const Symbol* s = symbol(cp);
      s ? hold(s->top / 1000.0, s->bottom / 1000.0) : hold(1.34, 0.4);
    } else if (f == engine::Font::emoji) {
      hold(0.95, 0.25);
    } else if (cp >= 0xC0 && cp <= 0xDD) {  // accented capitals, Ç
      hold(0.92, cp == 0xC7 ? 0.24 : 0.02);
    } else if (cp >= 0xE0 && cp <= 0xFF) {  // accented small letters, ç
      hold(0.78, cp == 0xE7 ? 0.24 : 0.02);
    } else if (cp < 0x80 && kAscenders.find(static_cast<char>(cp)) != std::string_view::npos) {
      hold(0.76, 0.02);
    } else if (cp < 0x80 && kDescenders.find(static_cast<char>(cp)) != std::string_view::npos) {
      hold(0.72, 0.24);
    } else if (cp > 0xFF) {  // marks and letters of no table: take them as tall and deep
      hold(0.92, 0.24);
    } else {
      hold(0.72, 0.02);
    }
  }
  return e.ascent + e.descent < 0 ? Extent{0, 0} : e;
}

}  // namespace headless
