/*
 * Moves a number by adding frame time to elapsed_ and passing the resulting value to a callback.
 * interpolate() has to come before start(), which does nothing without a callback.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/math.h"

namespace engine {

Tween::Tween(Node& parent, std::string name) : Node(parent, std::move(name)) {}

void Tween::interpolate(std::function<void(double)> set, double from, double to, double duration,
                        double delay) {
  set_ = std::move(set);
  from_ = from;
  to_ = to;
  duration_ = duration;
  delay_ = delay;
  elapsed_ = 0;
}

void Tween::start() {
  if (!set_) return;
  active_ = true;
  elapsed_ = 0;
  if (delay_ <= 0) set_(from_);
  set_frame_update(true);
}

void Tween::stop() {
  active_ = false;
  set_frame_update(false);
}

double Tween::value() const {
  const double t = elapsed_ - delay_;
  if (t <= 0) return from_;
  if (duration_ <= 0 || t + kTimeEpsilon >= duration_) return to_;
  // With from_ 0, to_ 10, delay_ 1 and duration_ 4, an elapsed_ of 3 gives t = 2, half the way, so
  // 5.
  return lerp(from_, to_, t / duration_);
}

void Tween::frame_update(double dt) {
  if (!active_) return;
  elapsed_ += dt;
  if (elapsed_ + kTimeEpsilon < delay_) return;
  set_(value());
  if (elapsed_ - delay_ + kTimeEpsilon >= duration_) {
    // Stopped before the signal, so a listener may set up and start the next change at once.
    stop();
    completed.raise();
  }
}

void Tween::describe(Fields& out) const {
  out.push_back({"active", active_});
  out.push_back({"value", value()});
}

}  // namespace engine
