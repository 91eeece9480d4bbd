#include "engine/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Lifetime;
using engine::Signal;

TEST(Signal, CallsSubscribersInSubscriptionOrderWithArguments) {
  Signal<int, const std::string&> s;
  Lifetime a, b;
  std::vector<std::string> calls;
  s.connect(b, [&](int n, const std::string& t) { calls.push_back("b" + std::to_string(n) + t); });
  s.connect(a, [&](int n, const std::string& t) { calls.push_back("a" + std::to_string(n) + t); });
  s.raise(7, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"b7x", "a7x"}));
}

TEST(Signal, SubscriptionEndsWithItsSubscriber) {
  Signal<> s;
  int calls = 0;
  {
    Lifetime scoped;
    s.connect(scoped, [&] { ++calls; });
    s.raise();
  }
  s.raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(s.subscriber_count(), 0u);
}

TEST(Signal, SubscriberThatDisconnectsItselfDuringARaise) {
  Signal<> s;
  Lifetime owner;
  std::vector<int> calls;
  engine::ConnectionId self = 0;
  self = s.connect(owner, [&] {
    calls.push_back(1);
    s.disconnect(self);
  });
  s.connect(owner, [&] { calls.push_back(2); });
  s.raise();
  s.raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(Signal, SubscriberThatDisconnectsALaterOneDuringARaise) {
  Signal<> s;
  Lifetime owner;
  std::vector<int> calls;
  engine::ConnectionId later = 0;
  s.connect(owner, [&] {
    calls.push_back(1);
    s.disconnect(later);
  });
  later = s.connect(owner, [&] { calls.push_back(2); });
  s.raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(Signal, SubscriberDestroyedByAnEarlierOneIsNotCalled) {
  Signal<> s;
  Lifetime first;
  auto second = std::make_unique<Lifetime>();
  std::vector<int> calls;
  s.connect(first, [&] {
    calls.push_back(1);
    second.reset();  // the later subscriber ends mid-raise
  });
  s.connect(*second, [&] { calls.push_back(2); });
  s.raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(Signal, SubscriberThatDestroysItselfAndTheSignal) {
  auto s = std::make_unique<Signal<>>();
  auto self = std::make_unique<Lifetime>();
  Lifetime other;
  int later_calls = 0;
  s->connect(*self, [&] {
    self.reset();
    s.reset();  // the raise must stop without touching the freed signal
  });
  s->connect(other, [&] { ++later_calls; });
  s->raise();
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(later_calls, 0);
}

TEST(Signal, SubscriptionMadeDuringARaiseStartsAtTheNextRaise) {
  Signal<> s;
  Lifetime owner;
  int late = 0;
  bool added = false;
  s.connect(owner, [&] {
    if (!added) {
      added = true;
      s.connect(owner, [&] { ++late; });
    }
  });
  s.raise();
  EXPECT_EQ(late, 0);
  s.raise();
  EXPECT_EQ(late, 1);
}

TEST(Signal, ObserveIgnoresArguments) {
  Signal<int> s;
  Lifetime owner;
  int seen = 0;
  engine::SignalBase& base = s;
  base.observe(owner, [&] { ++seen; });
  s.raise(3);
  s.raise(4);
  EXPECT_EQ(seen, 2);
}

}  // namespace
