#include "game/levels/engraving.h"

#include <algorithm>

#include "game/levels/engraving_layout.h"

namespace game {

Engraving::Engraving(const content::Part& melody, double lead_in) {
  engraving::Layout layout = engraving::gather(melody, lead_in);
  engraving::set_stems(melody, layout);
  engraving::fit_accidentals(melody, layout);
  engraving::Items items;
  for (const engraving::Chord& c : layout.chords) engraving::emit_chord(c, items);
  engraving::emit_beams(melody, layout, items);
  engraving::emit_ties(melody, layout, items);
  engraving::emit_tuplets(melody, layout, items);
  const std::vector<double> bars = engraving::emit_measures(melody, layout, lead_in, items);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    keys_.emplace_back(bars[i], melody.measures[i].fifths);
  }
  items_ = std::move(items.all());
  std::stable_sort(items_.begin(), items_.end(),
                   [](const engraving::Item& a, const engraving::Item& b) { return a.x0 < b.x0; });
  for (const engraving::Item& it : items_) {
    widest_ = std::max(widest_, it.x1 - it.x0);
    right_ = std::max(right_, it.x1);
  }
}

void Engraving::draw(engine::Canvas& canvas, engine::Vec2 staff_origin, double visible_left,
                     double visible_right, engine::Color ink, double fade) const {
  // Every item that overlaps [left, right] starts at or after left - widest.
  const double left = visible_left - staff_origin.x;
  const double right = visible_right - staff_origin.x;
  auto it = std::lower_bound(items_.begin(), items_.end(), left - widest_,
                             [](const engraving::Item& item, double x) { return item.x0 < x; });
  for (; it != items_.end() && it->x0 <= right; ++it) {
    if (it->x1 < left) continue;
    engine::Color c = ink;
    if (fade > 0) {
      const double t = std::clamp(((it->x0 + it->x1) / 2 - left) / fade, 0.0, 1.0);
      c.a *= static_cast<float>(t);
      if (c.a <= 0) continue;
    }
    engraving::draw_item(canvas, *it, staff_origin, c);
  }
}

int Engraving::fifths_at(double x) const {
  // The last bar line at or before x; before the first, the first measure's key.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), x,
                             [](double v, const std::pair<double, int>& k) { return v < k.first; });
  if (it == keys_.begin()) return keys_.empty() ? 0 : keys_.front().second;
  return std::prev(it)->second;
}

double notehead_width(content::NoteType type) {
  return engraving::head_width(type, 1);
}

void draw_sticky_key_signature(engine::Canvas& canvas, double bottom_y, int fifths,
                               engine::Color ink, double left) {
  engraving::Items items;
  engraving::emit_key_signature(fifths, left, bottom_y, items);
  for (const engraving::Item& it : items.all()) engraving::draw_item(canvas, it, {0, 0}, ink);
}

int widest_key_signature(const content::Part& melody) {
  int widest = 0;
  for (const content::Measure& m : melody.measures) widest = std::max(widest, std::abs(m.fifths));
  return widest;
}

double sticky_key_signature_right(int fifths, double left) {
  return left + engraving::key_signature_width(fifths);
}

EngravedStaff::EngravedStaff(engine::Node& parent, std::string name, const content::Part& melody,
                             double lead_in)
    : engine::Node(parent, std::move(name)), engraving_(melody, lead_in) {}

void EngravedStaff::draw(engine::Canvas& canvas, const engine::DrawState& at) const {
  engraving_.draw(canvas, at.origin, visible_left, visible_right, ink * at.tint, fade);
}

void EngravedStaff::describe(engine::Fields& out) const {
  out.push_back({"items", static_cast<std::int64_t>(engraving_.item_count())});
}

}  // namespace game
