#pragma once
// A lifetime marks when an object ends. Event subscriptions and waits hold its token and lapse once
// the object is gone, so no subscriber writes a disconnect by hand. Main thread only.

#include <memory>

namespace engine {

using LifeToken = std::shared_ptr<const bool>;

class Lifetime {
 public:
  Lifetime() = default;
  // A copied object is a new object: it starts a lifetime of its own.
  Lifetime(const Lifetime&) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() { end(); }

  // The token reads true while the owner lives. Made on first use: most objects never subscribe.
  LifeToken token() const {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
  }
  // Ends the lifetime early (an object that is torn down in steps ends it first).
  void end() {
    if (alive_) *alive_ = false;
    alive_.reset();
  }

 private:
  mutable std::shared_ptr<bool> alive_;
};

inline bool alive(const LifeToken& t) {
  return t && *t;
}

}  // namespace engine
