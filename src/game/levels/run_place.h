#pragma once
// Where a run on a level screen belongs when it is not one of the 48 levels (a teacher's own
// piece): which screen plays it again and which plays the next, where its best is kept, and
// where its pages are. The end-of-run objects and the pause panel ask here when they have one;
// without one they act on the current level of the stores. Main thread only.

#include <cstdint>
#include <string>

namespace game {

class RunPlace {
 public:
  virtual ~RunPlace() = default;
  virtual std::string screen() const = 0;       // plays this run again
  virtual std::string next_screen() const = 0;  // the next one; "" when there is none
  virtual std::string music_name() const = 0;   // the accompaniment's name in the sound cache
  virtual std::string card_title() const = 0;   // on the information card, where "Nível N" goes
  virtual std::int64_t best_score() const = 0;
  // The stored best after a run that won `stars` (1..3) with `score`, and whether the score was
  // a new best.
  struct Kept {
    std::int64_t stars = 0, score = 0;
    bool record = false;
  };
  virtual Kept keep_best(std::int64_t stars, std::int64_t score) = 0;
  // Sets the hand-over fields for the pages this run was chosen on, and fades there.
  virtual void to_pages() = 0;
};

}  // namespace game
