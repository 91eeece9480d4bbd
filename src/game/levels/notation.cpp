#include "game/levels/notation.h"

#include <cmath>

#include "content/staff_layout.h"

namespace game {

namespace {

constexpr double kSpace = content::kLineSpacing;  // units between two staff lines
// The notation font's em is four staff spaces, as in engraving fonts.
constexpr double kEm = 4 * kSpace;
constexpr const char* kBlackHead = "\U0001D158";
constexpr const char* kVoidHead = "\U0001D157";
constexpr const char* kWholeNote = "\U0001D15D";
constexpr const char* kGClef = "\U0001D11E";
constexpr double kHeadWidth = 1.1 * kSpace;  // a notehead is a little wider than a space
// The font's noteheads stand above their baseline: their centre is this far above it.
constexpr double kHeadRise = 0.58 * kSpace;
constexpr double kStemLength = 3.5 * kSpace;

double y_of(double bottom, int step) {
  return bottom - step * kSpace / 2;
}

const char* accidental_glyph(Accidental a) {
  switch (a) {
    case Accidental::sharp:
      return "\u266F";
    case Accidental::flat:
      return "\u266D";
    case Accidental::natural:
      return "\u266E";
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
  // The clef's baseline is its G line, the second line from the bottom.
  canvas.text(kGClef,
              engine::TextDraw{
                  {left, y_of(bottom, 2)}, kEm, ink, engine::Align::left, engine::Font::music});
}

void draw_note(engine::Canvas& canvas, double left, double bottom, const NoteLook& look,
               engine::Color ink) {
  const double k = look.cue ? 0.7 : 1.0;
  const double em = kEm * k;
  const double head_w = kHeadWidth * k;
  const double y = y_of(bottom, look.step);

  // Ledger lines below the staff (C4 and lower) and above it (A5 and higher).
  for (int s = -2; s >= look.step; s -= 2) {
    const double ly = y_of(bottom, s);
    canvas.line({left - 0.35 * head_w, ly}, {left + 1.35 * head_w, ly}, 2, ink);
  }
  for (int s = 10; s <= look.step; s += 2) {
    const double ly = y_of(bottom, s);
    canvas.line({left - 0.35 * head_w, ly}, {left + 1.35 * head_w, ly}, 2, ink);
  }

  if (const char* acc = accidental_glyph(look.accidental)) {
    // The font's accidentals are drawn large: at 0.72 em they span about two and a half spaces,
    // centred on the note's step.
    canvas.text(acc, engine::TextDraw{{left - 0.25 * kSpace * k, y + 0.57 * kSpace * k},
                                      0.72 * em,
                                      ink,
                                      engine::Align::right,
                                      engine::Font::music});
  }

  const bool whole = look.beats >= 4;
  const bool open = look.beats >= 2;
  const char* head = whole ? kWholeNote : open ? kVoidHead : kBlackHead;
  canvas.text(head,
              engine::TextDraw{
                  {left, y + kHeadRise * k}, em, ink, engine::Align::left, engine::Font::music});

  const double dotted_base = whole ? 4 : open ? 2 : look.beats >= 1 ? 1 : 0.5;
  if (std::abs(look.beats - dotted_base * 1.5) < 1e-6) {
    // The dot sits in a space: a note on a line moves it up half a space.
    const double dot_y = look.step % 2 == 0 ? y - kSpace / 2 : y;
    canvas.rect({left + head_w + 0.3 * kSpace, dot_y - 3 * k, 6 * k, 6 * k}, ink);
  }
  if (whole) return;

  // Stems go up on the right below the middle line, down on the left from it.
  const bool up = look.step < 4;
  const double sx = up ? left + head_w - 1.2 : left + 1.2;
  const double sy0 = up ? y - 0.2 * kSpace : y + 0.2 * kSpace;
  const double sy1 = up ? y - kStemLength * k : y + kStemLength * k;
  canvas.line({sx, sy0}, {sx, sy1}, 2.4 * k, ink);
  if (look.beats < 1) {
    // An eighth's flag: a short curve of two strokes from the stem's end.
    const double dir = up ? 1 : -1;
    canvas.line({sx, sy1}, {sx + 0.55 * kSpace * k, sy1 + dir * 0.9 * kSpace * k}, 3 * k, ink);
    canvas.line({sx + 0.55 * kSpace * k, sy1 + dir * 0.9 * kSpace * k},
                {sx + 0.45 * kSpace * k, sy1 + dir * 1.9 * kSpace * k}, 3 * k, ink);
  }
}

}  // namespace game
