#pragma once
// Timers on the game clock, and sequences of waits that read top to bottom. Both belong to a node
// and lapse with it; both stand still while the game is paused unless their node runs in a pause.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"

namespace engine {

// A one-shot or repeating timer: raises timeout every wait_time seconds while started.
class Timer : public Node {
 public:
  Timer(Node& parent, std::string name, double wait_time = 1.0, bool one_shot = false);
  double wait_time;
  bool one_shot;
  // Starts (or restarts) the countdown; a positive argument replaces wait_time.
  void start(double seconds = -1);
  void stop();
  bool stopped() const { return stopped_; }
  double time_left() const { return stopped_ ? 0 : left_; }
  Signal<> timeout;
  void frame_update(double dt) override;
  std::string_view kind() const override { return "Timer"; }
  void describe(Fields& out) const override;

 private:
  double left_ = 0;
  bool stopped_ = true;
};

// Steps run one after another; waits between them take game time:
//   Sequence(owner).then([..]{ show(); }).wait(10.0).then([..]{ hide(); }).start();
// If the owner ends during a wait, the steps after it never run.
class Sequence {
 public:
  explicit Sequence(const Node& owner);
  Sequence& wait(double seconds);
  Sequence& then(std::function<void()> step);
  void start();

 private:
  struct Step {
    double wait = 0;  // seconds before fn
    std::function<void()> fn;
  };
  static void run_from(const Node& owner, std::shared_ptr<std::vector<Step>> steps, std::size_t i);
  const Node& owner_;
  std::vector<Step> steps_;
};

}  // namespace engine
