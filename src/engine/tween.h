#pragma once
// The gradual value change: a value moved on a straight line from one number to another over a
// time, after an optional delay, until it arrives or is stopped. Advances with the per-frame
// update; stands still during a pause. Main thread only.

#include <functional>
#include <string>

#include "engine/node.h"
#include "engine/signal.h"

namespace engine {

class Tween : public Node {
 public:
  Tween(Node& parent, std::string name);
  // Sets up the change; nothing moves until start().
  void interpolate(std::function<void(double)> set, double from, double to, double duration,
                   double delay = 0);
  void start();
  // Stops where it is: the value keeps what it has reached.
  void stop();
  bool active() const { return active_; }
  // The value the change has reached now.
  double value() const;
  Signal<> completed;
  void frame_update(double dt) override;
  std::string_view kind() const override { return "Tween"; }
  void describe(Fields& out) const override;

 private:
  std::function<void(double)> set_;
  double from_ = 0, to_ = 0, duration_ = 0, delay_ = 0;
  double elapsed_ = 0;  // seconds since start(), delay included
  bool active_ = false;
};

}  // namespace engine
