#pragma once
// Typed synchronous events. raise() calls every live subscriber at once, in subscription order,
// before it returns. A subscription ends when its subscriber's lifetime ends, or by disconnect().
// During a raise it is safe to disconnect any subscription, to destroy any subscriber, and to
// destroy the signal itself; subscriptions made during a raise are first called at the next raise.
// Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/lifetime.h"

namespace engine {

using ConnectionId = std::uint64_t;

// What every signal offers without knowing its arguments: used to log raises by name.
class SignalBase {
 public:
  virtual ~SignalBase() = default;
  virtual ConnectionId observe(const Lifetime& owner, std::function<void()> fn) = 0;
  virtual void disconnect(ConnectionId id) = 0;
};

template <class... Args>
class Signal final : public SignalBase {
 public:
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() override { state_->destroyed = true; }

  template <class F>
  ConnectionId connect(const Lifetime& owner, F&& fn) {
    const ConnectionId id = ++state_->last_id;
    state_->dirty = true;  // drop subscribers that ended since the last raise
    compact_if_idle(*state_);
    state_->slots.push_back(
        Slot{id, owner.token(), std::function<void(Args...)>(std::forward<F>(fn))});
    return id;
  }

  ConnectionId observe(const Lifetime& owner, std::function<void()> fn) override {
    return connect(owner, [f = std::move(fn)](Args...) { f(); });
  }

  void disconnect(ConnectionId id) override {
    for (Slot& s : state_->slots) {
      if (s.id == id) {
        s.removed = true;
        state_->dirty = true;
      }
    }
    compact_if_idle(*state_);
  }

  template <class... A>
  void raise(A&&... args) {
    // Hold the state so that the signal may be destroyed by a subscriber.
    const std::shared_ptr<State> st = state_;
    const std::size_t n = st->slots.size();
    ++st->depth;
    for (std::size_t i = 0; i < n && !st->destroyed; ++i) {
      Slot& s = st->slots[i];  // a deque keeps references valid while slots are appended
      if (s.removed) continue;
      if (!alive(s.owner)) {
        s.removed = true;
        st->dirty = true;
        continue;
      }
      s.fn(args...);
    }
    --st->depth;
    compact_if_idle(*st);
  }

  std::size_t subscriber_count() const {
    std::size_t n = 0;
    for (const Slot& s : state_->slots) n += (!s.removed && alive(s.owner)) ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    ConnectionId id;
    LifeToken owner;
    std::function<void(Args...)> fn;
    bool removed = false;
  };
  struct State {
    std::deque<Slot> slots;
    ConnectionId last_id = 0;
    int depth = 0;
    bool destroyed = false;
    bool dirty = false;
  };

  static void compact_if_idle(State& st) {
    if (st.depth > 0 || !st.dirty) return;
    std::erase_if(st.slots, [](const Slot& s) { return s.removed || !alive(s.owner); });
    st.dirty = false;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
