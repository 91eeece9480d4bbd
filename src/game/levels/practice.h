#pragma once
// Practice on a level's staff: a stop at each onset of the melody's penalty notes (a chord is
// one stop), and the staff let go once every note that starts there has scored. It runs after
// the player's hit check in each fixed step, so a note already played as it reaches the line
// lets the staff through in that same step, as if there were no stop. Main thread only.

#include <vector>

#include "engine/lifetime.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "game/levels/staff.h"

namespace game {

class Practice {
 public:
  // Takes the staff's notes as they stand now; call it after they are all placed, and after the
  // player exists (the fixed updates run in the order they were made).
  Practice(engine::Runtime& runtime, Staff& staff);
  Practice(const Practice&) = delete;
  Practice& operator=(const Practice&) = delete;

  // The notes of each stop, in the staff's order of stops.
  const std::vector<std::vector<engine::ObjectId>>& notes() const { return notes_; }

 private:
  void step();
  engine::Runtime& runtime_;
  Staff& staff_;
  std::vector<std::vector<engine::ObjectId>> notes_;
  engine::Lifetime life_;
};

}  // namespace game
