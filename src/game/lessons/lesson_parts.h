#pragma once
// Parts every lesson screen carries: the camera that the screen shake jitters, the key marker
// (the sparkles of lessons 1 and 17-24, the circle `Circulo2` of lessons 2-16), the start button
// with its two companions, and the lesson screens' layout. Main thread only.

#include <cstdint>
#include <random>
#include <string>

#include "engine/animation.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "game/piano/sounding_keyboard.h"

namespace game {

namespace lesson_layout {
// The lesson staff is the level's staff raised by this much: its bottom line (E4) at y 230, so
// that the arrow at y 200 stands on the middle of the written range G3..G5.
inline constexpr double kStaffShift = -100;
inline constexpr double kArrowY = 200;
inline constexpr double kHeadHeight = 240;  // units: the head spans y 80..320, every written note
inline constexpr double kNoteWidth = 40;    // a note target's shape, centred on its x
inline constexpr double kMarkerWidth = 8;   // the start and end markers
inline constexpr engine::Rect kKeyboard{0, 500, 1280, 220};
inline constexpr double kPanelTop = 322;  // messages and captions stand between staff and keys
}  // namespace lesson_layout

// The screen's camera: its offset moves what it holds on screen, not where it is (the overlap
// world and the touches do not shake).
class ShakeCamera : public engine::Node {
 public:
  using engine::Node::Node;
  engine::Vec2 offset;
  engine::Vec2 draw_offset() const override { return offset; }
  std::string_view kind() const override { return "Camera"; }
};

// Where the key marker stands on a key of the keyboard: the middle of a black key, the part of a
// white key below the black ones, in the keyboard's parent's frame.
engine::Vec2 key_marker_position(const SoundingKeyboard& keyboard, int pitch);

// The highlight laid over the key to press. Shown at a position; key marking never hides it.
class KeyMarker : public engine::Node {
 public:
  enum class Look { sparkles, circle };
  KeyMarker(engine::Node& parent, std::string name, Look look);

  Look look;
  void frame_update(double dt) override;
  void draw(engine::Canvas& canvas, const engine::DrawState& at) const override;
  std::string_view kind() const override { return "KeyMarker"; }

 private:
  double time_ = 0;  // seconds, for the sparkles' motion
};

// The start button `start`, its hint `START2` and the pulse `start2` that draws the eye to it,
// right of the message panel; hidden until the lesson shows them.
class StartControls {
 public:
  StartControls(engine::Node& parent, const Game& game);
  engine::TouchButton start;
  engine::Label START2;
  engine::AnimationPlayer start2;
  void show();
  // Stops the pulse and hides the button and its hint.
  void started();
};

// A small random source for looks only (the shake): seeded, so runs draw alike.
class LookRandom {
 public:
  double between(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(engine_);
  }

 private:
  std::minstd_rand engine_{375};
};

}  // namespace game
