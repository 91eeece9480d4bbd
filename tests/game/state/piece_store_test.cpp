// The pieces' bests: stars and score kept each at its highest, in their own file, which is
// written only when a best rises.

#include "game/state/piece_store.h"

#include <gtest/gtest.h>

#include "platform/headless/memory_data_dir.h"
#include "platform/headless/recording_log.h"

namespace {

TEST(PieceStore, KeepsTheHigherStarsAndTheHigherScoreEachOnItsOwn) {
  headless::MemoryDataDir dir;
  headless::RecordingLog log;
  game::PieceStore store(dir, log);
  EXPECT_EQ(dir.files.at(game::kPiecesFile), "{}\n");
  struct Run {
    std::int64_t stars, score;
    std::int64_t best_stars, best_score;
  };
  for (const Run& r :
       {Run{2, 500, 2, 500}, Run{3, 400, 3, 500}, Run{1, 900, 3, 900}, Run{1, 100, 3, 900}}) {
    store.keep_best("a.musicxml", r.stars, r.score);
    EXPECT_EQ(store.best_stars("a.musicxml"), r.best_stars);
    EXPECT_EQ(store.best_score("a.musicxml"), r.best_score);
  }
  EXPECT_EQ(store.best_score("b.mxl"), 0);
  // What the file holds comes back in a new run.
  headless::RecordingLog log2;
  game::PieceStore again(dir, log2);
  EXPECT_EQ(again.best_stars("a.musicxml"), 3);
  EXPECT_EQ(again.best_score("a.musicxml"), 900);
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
