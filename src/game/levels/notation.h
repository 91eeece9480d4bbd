#pragma once
// Written notes and the treble clef, drawn with the notation font (Unicode musical symbols) on a
// staff whose bottom line (E4) lies at a given y. Staff steps count from the bottom line.

#include "engine/canvas.h"
#include "engine/math.h"

namespace game {

enum class Accidental { none, sharp, flat, natural };

struct WrittenNote;  // staff.h

struct NoteLook {
  int step = 0;      // diatonic steps above the bottom line (E4 = 0)
  double beats = 1;  // written length in quarter notes: 4 whole, 2 half, 1 quarter, 0.5 eighth
  Accidental accidental = Accidental::none;
  bool cue = false;  // cue size: a plain note, smaller
};

// Draws a note whose head starts at x = `left` on the staff whose bottom line lies at `bottom`.
void draw_note(engine::Canvas& canvas, double left, double bottom, const NoteLook& look,
               engine::Color ink);
// The treble clef at x = `left`.
void draw_treble_clef(engine::Canvas& canvas, double left, double bottom, engine::Color ink);
// The five staff lines from x0 to x1.
void draw_staff_lines(engine::Canvas& canvas, double x0, double x1, double bottom,
                      engine::Color ink);

}  // namespace game
