#pragma once
// A written note on a staff: an overlap area of one pitch that the staff carries across a reading
// head. While it overlaps a head it stands in the overlap registry under that head and its pitch.
// A penalty note that leaves a head unplayed costs a life and an error (unless training is on); a
// plain note costs nothing and removes itself once it has left the visible screen. Main thread
// only.

#include <cstdint>
#include <string>

#include "engine/overlap.h"
#include "game/game.h"
#include "game/levels/notation.h"

namespace game {

enum class NoteKind { penalty, plain };

class NoteTarget : public engine::Area {
 public:
  // `at` is the left end of the note's span (its onset), `size` the span's length and height,
  // both in the parent's frame, in units.
  NoteTarget(engine::Node& parent, Game& game, std::string name, int pitch, NoteKind kind,
             engine::Vec2 at, engine::Vec2 size);
  ~NoteTarget() override;

  // How the note is written on its staff (drawn at its onset, on its staff step), unless the
  // staff engraves its notes itself.
  NoteLook look;
  bool drawn = true;

  int pitch() const { return pitch_; }
  // A hit lights the note itself: its head glows for a moment after each scoring step.
  void light() {
    lit_at_ = runtime().time();
    ++hits_;
  }
  bool lit() const;
  // Fixed steps in which the note scored.
  std::int64_t hits() const { return hits_; }
  NoteKind note_kind() const { return kind_; }
  double length() const { return shape_.size().x; }

  void _on_body_entered(engine::Body& body);
  void _on_body_exited(engine::Body& body);
  void _on_screen_exited();

  void draw(engine::Canvas& canvas, const engine::DrawState& at) const override;
  // Its ink stands within kInkReach units of its span along the staff (an accidental or the glow
  // before the onset, a flag or a dot after the head), anywhere up and down the staff.
  static constexpr double kInkReach = 100;
  std::optional<engine::Rect> draw_extent() const override {
    return engine::Rect{-kInkReach, -1e4, length() + 2 * kInkReach, 2e4};
  }
  std::string_view kind() const override { return "NoteTarget"; }
  void describe(engine::Fields& out) const override;

 private:
  Game& game_;
  int pitch_;
  NoteKind kind_;
  engine::CollisionRect shape_;
  int heads_ = 0;       // registry entries held now
  double lit_at_ = -1;  // game seconds of the last hit
  std::int64_t hits_ = 0;
};

}  // namespace game
