#include "game/levels/notation.h"

#include <cmath>

#include "game/levels/engraving_items.h"

namespace game {

namespace {

using engraving::kSpace;

double y_of(double bottom, int step) {
  return bottom - step * kSpace / 2;
}

const engraving::AccidentalGlyph* accidental_glyph(Accidental a) {
  switch (a) {
    case Accidental::sharp:
      return &engraving::kSharp;
    case Accidental::flat:
      return &engraving::kFlat;
    case Accidental::natural:
      return &engraving::kNatural;
    default:
      return nullptr;
  }
}

}  // namespace

void draw_staff_lines(engine::Canvas& canvas, double x0, double x1, double bottom,
                      engine::Color ink) {
  for (int line = 0; line < 5; ++line) {
    const double y = bottom - line * kSpace;
    canvas.line({x0, y}, {x1, y}, 2, ink);
  }
}

void draw_treble_clef(engine::Canvas& canvas, double left, double bottom, engine::Color ink) {
  // The clef's curl circles the G line, a space above its baseline: the baseline is the bottom
  // line.
  canvas.text(engraving::kGClef.text,
              engine::TextDraw{
                  {left, bottom}, engraving::kEm, ink, engine::Align::left, engine::Font::music});
}

void draw_note(engine::Canvas& canvas, double left, double bottom, const NoteLook& look,
               engine::Color ink) {
  using engraving::kFontUnit;
  const double k = look.cue ? 0.7 : 1.0;
  const double y = y_of(bottom, look.step);
  const bool whole = look.beats >= 4;
  const bool open = look.beats >= 2;
  const engraving::Glyph& head = whole  ? engraving::kWholeHead
                                 : open ? engraving::kVoidHead
                                        : engraving::kBlackHead;
  const double head_w = head.width(k);
  engraving::Items items;

  // Ledger lines below the staff (C4 and lower) and above it (A5 and higher).
  const double overhang = 0.35 * kSpace * k;
  for (int s = -2; s >= look.step; s -= 2) {
    items.line({left - overhang, y_of(bottom, s)}, {left + head_w + overhang, y_of(bottom, s)},
               engraving::kLedgerWidth);
  }
  for (int s = 10; s <= look.step; s += 2) {
    items.line({left - overhang, y_of(bottom, s)}, {left + head_w + overhang, y_of(bottom, s)},
               engraving::kLedgerWidth);
  }
  if (const engraving::AccidentalGlyph* a = accidental_glyph(look.accidental)) {
    const double s = a->scale * k;
    items.glyph(a->glyph, s, left - 0.22 * kSpace * k - a->glyph.width(s),
                y + a->centre * kFontUnit * s);
  }
  items.glyph(head, k, left, y + engraving::kHeadCentre * kFontUnit * k);

  const double dotted_base = whole ? 4 : open ? 2 : look.beats >= 1 ? 1 : 0.5;
  const bool dotted = std::abs(look.beats - dotted_base * 1.5) < 1e-6;
  // Stems go up on the right below the middle line, down on the left from it.
  const bool up = look.step < 4;
  const bool flag = !whole && look.beats < 1;
  if (!whole) {
    const double sx =
        up ? left + head_w - engraving::kStemWidth / 2 : left + engraving::kStemWidth / 2;
    const double attach = 0.16 * kSpace * k;
    const double length = 3.5 * kSpace * k;
    const double tip = up ? y - length : y + length;
    items.line({sx, up ? y - attach : y + attach}, {sx, tip}, engraving::kStemWidth);
    if (flag) items.flag({sx - engraving::kStemWidth / 2, tip}, k, up);
    if (dotted) {
      // The dot sits in a space (a note on a line moves it up half a space), clear of a flag.
      double dx = left + head_w + 0.5 * kSpace * k;
      if (up && flag) dx = sx + engraving::flag_width(k) + 0.3 * kSpace;
      items.dot({dx, look.step % 2 == 0 ? y - kSpace / 2 : y}, 0.4 * kSpace * k);
    }
  } else if (dotted) {
    items.dot({left + head_w + 0.5 * kSpace * k, look.step % 2 == 0 ? y - kSpace / 2 : y},
              0.4 * kSpace * k);
  }
  for (const engraving::Item& it : items.all()) engraving::draw_item(canvas, it, {0, 0}, ink);
}

}  // namespace game
