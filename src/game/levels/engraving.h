#pragma once
// The melody engraved on the moving staff: noteheads, stems, flags, beams, dots, ties, ledger
// lines, accidentals, rests, fermatas, bar lines, key and time signatures, laid out once in the
// staff's frame (a beat's x as staff_x gives it; the bottom line at the layout's y) and sorted
// along the staff, so a frame draws only what lies near the screen. Main thread only.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "content/score.h"
#include "engine/canvas.h"
#include "engine/node.h"
#include "game/levels/engraving_items.h"

namespace game {

inline constexpr engine::Color kNotationInk{0.12f, 0.12f, 0.16f, 1};

class Engraving {
 public:
  // Beat 0 of the part stands `lead_in` units right of the reading line.
  Engraving(const content::Part& melody, double lead_in);

  // Draws what lies between screen x `visible_left` and `visible_right` of a staff whose frame
  // stands at `staff_origin`. Within `fade` units of the left edge the ink fades out.
  void draw(engine::Canvas& canvas, engine::Vec2 staff_origin, double visible_left,
            double visible_right, engine::Color ink = kNotationInk, double fade = 0) const;

  // The key signature in force at x in the staff's frame (it changes at a bar line).
  int fifths_at(double x) const;
  // The ink's extent along the staff.
  double left() const { return items_.empty() ? 0 : items_.front().x0; }
  double right() const { return right_; }
  std::size_t item_count() const { return items_.size(); }

 private:
  std::vector<engraving::Item> items_;  // by x0
  double widest_ = 0;                   // the widest item, for the search
  double right_ = 0;
  std::vector<std::pair<double, int>> keys_;  // bar-line x and the key from there, by x
};

// How wide a notehead of this value is at full size, in units (the engraving puts a note's onset
// at its head's left edge).
double notehead_width(content::NoteType type);

// The staff's fixed left margin: the key signature next to the clef, from x = `left`.
inline constexpr double kStickyKeyLeft = 104;
void draw_sticky_key_signature(engine::Canvas& canvas, double bottom_y, int fifths,
                               engine::Color ink = kNotationInk, double left = kStickyKeyLeft);
// Where the sticky key signature ends (its left edge when there is none).
double sticky_key_signature_right(int fifths, double left = kStickyKeyLeft);
// The most sharps or flats any measure of `melody` has.
int widest_key_signature(const content::Part& melody);

// The engraving as a child of the moving staff (at its origin): draws what is on screen.
class EngravedStaff : public engine::Node {
 public:
  EngravedStaff(engine::Node& parent, std::string name, const content::Part& melody,
                double lead_in);

  const Engraving& engraving() const { return engraving_; }
  engine::Color ink = kNotationInk;
  double visible_left = 0;  // screen units: the ink fades out towards here ...
  double visible_right = 1280;
  double fade = 0;  // ... over this many units
  // The notes fade out before the staff's fixed margin of clef and a key signature of `fifths`.
  void fade_before_margin(int fifths) {
    visible_left = sticky_key_signature_right(fifths) + 12;
    fade = 90;
  }

  void draw(engine::Canvas& canvas, const engine::DrawState& at) const override;
  std::string_view kind() const override { return "EngravedStaff"; }
  void describe(engine::Fields& out) const override;

 private:
  Engraving engraving_;
};

}  // namespace game
