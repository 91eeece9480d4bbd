#pragma once
// The levels' scores, read once a run from the data folder: each level's score, or why it cannot
// be played (no file yet, or a file that does not read or does not suit its level, which gives
// one console line the first time it is asked for). Level cards and level screens ask here, so a
// broken file never opens and its card says so. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "content/score.h"
#include "engine/assets.h"
#include "engine/log.h"

namespace game {

class LevelScores {
 public:
  enum class State { ready, missing, broken };
  struct Entry {
    State state = State::missing;
    std::shared_ptr<const content::Score> score;  // when ready
    std::string problem;                          // when broken: file, bar and fault
  };

  // `assets` is followed at each first look, so a test may point it elsewhere first.
  LevelScores(const engine::Assets* const& assets, engine::Log& log) : assets_(assets), log_(log) {}

  // Level n's score; read (and checked against the level's row) at the first call of the run.
  const Entry& get(std::int64_t n);

 private:
  const engine::Assets* const& assets_;
  engine::Log& log_;
  std::map<std::int64_t, Entry> entries_;
};

// The bundled score `name` ("levels/nivel_1.musicxml"). Throws content::ScoreError naming the
// file, and the bar and what is wrong; a missing file "cannot open the file".
content::Score read_score(const engine::Assets& assets, const std::string& name);

}  // namespace game
