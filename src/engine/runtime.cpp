#include "engine/runtime.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/canvas.h"
#include "engine/draw_tree.h"
#include "engine/widgets.h"

namespace engine {

Runtime::Runtime(AudioOut& audio, Log& log) : audio_(audio), log_(log), screens_(*this) {}

Runtime::~Runtime() = default;

ObjectId Runtime::register_node(Node& n) {
  const ObjectId id = ++last_id_;
  objects_.emplace(id, &n);
  return id;
}

void Runtime::unregister_node(Node& n) {
  objects_.erase(n.id());
  std::erase(persistent_roots_, &n);
}

Node* Runtime::find(ObjectId id) const {
  const auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}

void Runtime::set_node_update(Node& n, bool fixed, bool on) {
  auto& list = fixed ? fixed_updaters_ : frame_updaters_;
  if (on) {
    Node* node = &n;
    list.push_back(Updater{
        n.lifetime().token(), node, false,
        fixed ? std::function<void(double)>([node](double dt) { node->fixed_update(dt); })
              : std::function<void(double)>([node](double dt) { node->frame_update(dt); })});
  } else {
    for (Updater& u : list) {
      if (u.node == &n) u.owner.reset();  // dropped at the end of the pass
    }
  }
}

void Runtime::add_fixed_update(const Lifetime& owner, std::function<void(double)> fn) {
  fixed_updaters_.push_back(Updater{owner.token(), nullptr, false, std::move(fn)});
}

void Runtime::add_step_start(const Lifetime& owner, std::function<void()> fn) {
  step_starts_.push_back(
      Updater{owner.token(), nullptr, true, [f = std::move(fn)](double) { f(); }});
}

void Runtime::add_frame_update(const Lifetime& owner, std::function<void(double)> fn) {
  frame_updaters_.push_back(Updater{owner.token(), nullptr, false, std::move(fn)});
}

void Runtime::add_persistent_root(Node& root) {
  persistent_roots_.push_back(&root);
}

void Runtime::set_paused(bool p) {
  if (p == paused_) return;
  paused_ = p;
  pause_changed.raise(p);
}

WaitId Runtime::after(const Node& owner, double seconds, std::function<void()> fn) {
  waits_.push_back(
      Wait{++last_wait_, owner.lifetime().token(), owner.id(), false, seconds, std::move(fn)});
  return last_wait_;
}

WaitId Runtime::after(const Lifetime& owner, bool runs_in_pause, double seconds,
                      std::function<void()> fn) {
  waits_.push_back(Wait{++last_wait_, owner.token(), 0, runs_in_pause, seconds, std::move(fn)});
  return last_wait_;
}

void Runtime::cancel(WaitId id) {
  for (Wait& w : waits_) {
    if (w.id == id) w.owner.reset();
  }
}

std::size_t Runtime::pending_waits() const {
  return static_cast<std::size_t>(
      std::count_if(waits_.begin(), waits_.end(), [](const Wait& w) { return alive(w.owner); }));
}

bool Runtime::runs_now(const Updater& u) const {
  if (!paused_) return true;
  return u.node ? u.node->pause_exempt() : u.runs_in_pause;
}

void Runtime::run_frame(double dt, Canvas* canvas) {
  ++frames_;
  time_ += dt;
  deliver_input();

  accumulator_ += dt;
  int steps = 0;
  while (accumulator_ + kTimeEpsilon >= kFixedStep) {
    if (steps == kMaxStepsPerFrame) {
      accumulator_ = 0;  // too far behind: drop the rest rather than spiral
      break;
    }
    accumulator_ -= kFixedStep;
    fixed_step();
    ++steps;
  }

  // The audio clock moves on first, so per-frame updates see the sound where this frame is.
  audio_.update(dt);
  run_waits(dt);
  run_updaters(frame_updaters_, dt);
  if (canvas) draw(*canvas);
  flush_frees();
  screens_.apply_pending();
}

void Runtime::deliver_input() {
  std::vector<InputEvent> events;
  events.swap(input_);
  for (const InputEvent& e : events) {
    if (const auto* k = std::get_if<KeyInput>(&e)) {
      if (Screen* s = screens_.current()) s->key_input(k->key, k->down, k->source);
    } else if (const auto* p = std::get_if<PointerInput>(&e)) {
      deliver_pointer(*p);
    } else if (std::holds_alternative<LetGoInput>(e)) {
      release_all_pointers();
    } else if (const auto* w = std::get_if<WheelInput>(&e)) {
      for (Node* n = hit(w->pos); n; n = n->parent()) {
        if (auto* area = dynamic_cast<ScrollArea*>(n)) {
          area->scroll_by(w->dy);
          break;
        }
      }
    } else if (const auto* b = std::get_if<ButtonInput>(&e)) {
      if (auto* button = dynamic_cast<TouchButton*>(find(b->button))) {
        if (b->down) {
          button->press();
        } else {
          button->release();
        }
      }
    }
  }
}

std::vector<const Node*> Runtime::roots() const {
  std::vector<const Node*> out;
  if (const Screen* s = screens_.current()) out.push_back(s);
  for (const Node* r : persistent_roots_) out.push_back(r);
  return out;
}

Node* Runtime::hit(Vec2 pos) const {
  const Node* top = nullptr;
  std::vector<bool> inside{true};  // is the point inside every clip around the walk now
  walk_draw_order(
      roots(),
      [&](const Node& n, const DrawState&) {
        if (!inside.back()) return;
        if (n.absorbs_touch(pos)) {
          top = nullptr;  // a cover in front takes the touch itself
        } else if (const auto* b = dynamic_cast<const TouchButton*>(&n)) {
          if (!b->disabled && b->global_rect().contains(pos)) top = b;
        } else if (const auto* s = dynamic_cast<const Slider*>(&n)) {
          if (s->global_rect().contains(pos)) top = s;
        } else if (const auto* a = dynamic_cast<const ScrollArea*>(&n)) {
          if (a->global_rect().contains(pos)) top = a;  // buttons on it come after it
        }
      },
      [&](const std::optional<Rect>& r) {
        if (r) {
          inside.push_back(inside.back() && r->contains(pos));
        } else {
          inside.pop_back();
        }
      },
      visible_rect());
  return const_cast<Node*>(top);
}

void Runtime::deliver_pointer(const PointerInput& p) {
  using Phase = PointerInput::Phase;
  const auto held = fingers_.find(p.finger);
  Node* holding = held == fingers_.end() ? nullptr : find(held->second.node);
  const Vec2 last = held == fingers_.end() ? p.pos : held->second.last;
  if (held != fingers_.end()) held->second.last = p.pos;
  if (auto* slider = dynamic_cast<Slider*>(holding)) {
    slider->set_value(slider->value_at(p.pos.x));
    if (p.phase == Phase::up) fingers_.erase(p.finger);
    return;
  }
  if (auto* area = dynamic_cast<ScrollArea*>(holding)) {
    area->scroll_by(last.y - p.pos.y);  // the content follows the finger
    if (p.phase == Phase::up) fingers_.erase(p.finger);
    return;
  }
  auto* button = dynamic_cast<TouchButton*>(holding);
  if (p.phase == Phase::up) {
    if (button) button->release();
    fingers_.erase(p.finger);
    return;
  }
  Node* under = hit(p.pos);
  if (p.phase == Phase::down) {
    if (button) button->release();  // a finger that went down twice lets go of the first
    fingers_.erase(p.finger);
    if (auto* s = dynamic_cast<Slider*>(under)) {
      s->set_value(s->value_at(p.pos.x));
      fingers_[p.finger] = Grip{s->id(), p.pos};
    } else if (auto* b = dynamic_cast<TouchButton*>(under)) {
      fingers_[p.finger] = Grip{b->id(), p.pos};
      b->press();
    } else if (auto* a = dynamic_cast<ScrollArea*>(under)) {
      fingers_[p.finger] = Grip{a->id(), p.pos};
    }
    return;
  }
  // A move: off the held button, and onto another one that takes a passing finger.
  if (under == holding) return;
  if (button) button->release();
  fingers_.erase(p.finger);
  if (auto* b = dynamic_cast<TouchButton*>(under); b && b->passby_press) {
    fingers_[p.finger] = Grip{b->id(), p.pos};
    b->press();
  }
}

void Runtime::release_all_pointers() {
  const auto held = std::exchange(fingers_, {});
  for (const auto& [finger, grip] : held) {
    if (auto* b = dynamic_cast<TouchButton*>(find(grip.node))) b->release();
  }
}

void Runtime::fixed_step() {
  if (!step_starts_.empty()) {
    run_updaters(step_starts_, kFixedStep);
    deliver_input();
  }
  if (!paused_) overlap_.step(visible_rect(), [this](ObjectId id) { return find(id); });
  run_updaters(fixed_updaters_, kFixedStep);
}

void Runtime::run_updaters(std::vector<Updater>& list, double dt) {
  // Updaters added during the pass run from the next pass on.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!alive(list[i].owner) || !runs_now(list[i])) continue;
    auto fn = list[i].fn;  // the list may grow while fn runs
    fn(dt);
  }
  std::erase_if(list, [](const Updater& u) { return !alive(u.owner); });
}

void Runtime::run_waits(double dt) {
  std::vector<Wait> due;
  for (Wait& w : waits_) {
    if (!alive(w.owner)) continue;
    bool runs = !paused_ || w.runs_in_pause;
    if (w.node != 0 && paused_) {
      const Node* n = find(w.node);
      runs = n && n->pause_exempt();
    }
    if (!runs) continue;
    w.remaining -= dt;
    if (w.remaining <= kTimeEpsilon) {
      due.push_back(std::move(w));
      w.owner.reset();
    }
  }
  std::erase_if(waits_, [](const Wait& w) { return !alive(w.owner); });
  // Several due in one frame run in the order they fall due, then the order they were made.
  std::stable_sort(due.begin(), due.end(),
                   [](const Wait& p, const Wait& q) { return p.remaining < q.remaining; });
  for (Wait& w : due) {
    if (alive(w.owner)) w.fn();  // an earlier wait of this frame may have ended the owner
  }
}

void Runtime::draw(Canvas& canvas) {
  draw_trees(roots(), canvas, visible_rect());
}

void Runtime::flush_frees() {
  std::vector<ObjectId> ids;
  ids.swap(frees_);
  for (ObjectId id : ids) {
    if (Node* n = find(id)) n->free_now();
  }
}

}  // namespace engine
