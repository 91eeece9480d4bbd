/*
 * Counts node timers down by frame time and runs lists of steps with waits between them. A Timer
 * asks for frame updates from start() until stop(). A Sequence runs its steps at once until it
 * meets a wait, then hands the rest to the runtime as a delayed call.
 */
#include "engine/timer.h"

#include "engine/runtime.h"

namespace engine {

Timer::Timer(Node& parent, std::string name, double wait_time_, bool one_shot_)
    : Node(parent, std::move(name)), wait_time(wait_time_), one_shot(one_shot_) {}

void Timer::start(double seconds) {
  if (seconds > 0) wait_time = seconds;
  left_ = wait_time;
  stopped_ = false;
  set_frame_update(true);
}

void Timer::stop() {
  stopped_ = true;
  set_frame_update(false);
}

void Timer::frame_update(double dt) {
  if (stopped_) return;
  left_ -= dt;
  if (left_ > kTimeEpsilon) return;
  if (one_shot) {
    stop();
  } else {
    left_ += wait_time;  // keep the phase: a period never drifts with the frame time
    // A frame longer than the period raises timeout once: with wait_time 1 and left_ at 0.2, a dt
    // of 2.5 gives -2.3, then -1.3, so left_ restarts at 1.
    if (left_ <= kTimeEpsilon) left_ = wait_time;
  }
  // Raised last, so a listener that restarts a one-shot timer is not undone by the stop() above.
  timeout.raise();
}

void Timer::describe(Fields& out) const {
  out.push_back({"wait_time", wait_time});
  out.push_back({"one_shot", one_shot});
  out.push_back({"stopped", stopped_});
  out.push_back({"time_left", time_left()});
}

Sequence::Sequence(const Node& owner) : owner_(owner) {}

Sequence& Sequence::wait(double seconds) {
  steps_.push_back(Step{seconds, nullptr});
  return *this;
}

Sequence& Sequence::then(std::function<void()> step) {
  steps_.push_back(Step{0, std::move(step)});
  return *this;
}

void Sequence::start() {
  // The steps move into shared storage that the delayed calls keep alive, so the Sequence itself
  // may be a temporary.
  run_from(owner_, std::make_shared<std::vector<Step>>(std::move(steps_)), 0);
}

void Sequence::run_from(const Node& owner, std::shared_ptr<std::vector<Step>> steps,
                        std::size_t i) {
  // Taken before any step runs, because a step may destroy the owner and the reference could then
  // no longer be asked.
  const LifeToken owner_alive = owner.lifetime().token();
  for (; i < steps->size(); ++i) {
    Step& s = (*steps)[i];
    if (s.fn) {
      s.fn();
      if (!alive(owner_alive)) return;  // a step ended the owner
      continue;
    }
    // A wait: the rest runs later, unless the owner has ended by then.
    const ObjectId id = owner.id();
    Runtime& rt = owner.runtime();
    rt.after(owner, s.wait, [&rt, id, steps, next = i + 1] {
      if (const Node* o = rt.find(id)) run_from(*o, steps, next);
    });
    return;
  }
}

}  // namespace engine
