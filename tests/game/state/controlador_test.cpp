/*
 * Checks the run's counters and the lives check made at each fixed-rate update. A miss lowers vida
 * at once through vidas(), but failure is decided later: the update adds vida and vida_extra into
 * vida_total, raises tente_novamente if the total is exactly -1, and lifts a negative vida to 0.
 * Several misses can therefore fall between two updates and be judged as one sum. Most tests call
 * the update directly; the pause test lets the runtime's frames do it.
 */
#include "game/state/controlador.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/levels/level_entry.h"
#include "support/case_printer.h"
#include "support/game_fixture.h"

namespace {

using testsupport::PrintTo;

using testsupport::GameTest;

class ControladorTest : public GameTest {
 protected:
  ControladorTest() {
    ctl.tente_novamente.connect(owner, [this] { ++failures; });
  }
  // One fixed-rate update, with nothing else happening.
  void update() { ctl.fixed_update(); }
  engine::Lifetime owner;
  int failures = 0;
};

TEST_F(ControladorTest, StartsWithEightErrorsAndEverythingElseAtZero) {
  EXPECT_EQ(ctl.erros, 8);
  for (auto v : {ctl.score, ctl.acerto, ctl.vida, ctl.vida_extra, ctl.vida_total, ctl.next_level,
                 ctl.next_level_iniciante, ctl.max_charaters}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_FALSE(ctl.treino_on || ctl.level || ctl.level_iniciante);
}

// Each handler reads the counter while the event is being raised, so the recorded numbers prove
// that the change comes first. Handlers may rely on seeing the new value.
TEST_F(ControladorTest, OperationsChangeTheirCounterThenRaiseTheirEvent) {
  std::vector<std::string> seen;
  ctl.score_changed.connect(owner, [&] { seen.push_back("score " + std::to_string(ctl.score)); });
  ctl.acerto_changed.connect(owner,
                             [&] { seen.push_back("acerto " + std::to_string(ctl.acerto)); });
  ctl.score_erros.connect(owner, [&] { seen.push_back("erros " + std::to_string(ctl.erros)); });
  ctl.menos_vida.connect(owner, [&] { seen.push_back("vida " + std::to_string(ctl.vida)); });
  ctl.add_score(3);
  ctl.add_acerto(1);
  ctl.add_erros(-1);
  ctl.vidas(-1);
  ctl.ganha_vida(2);  // no event
  ctl.add_score(-ctl.score);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"score 3", "acerto 1", "erros 7", "vida -1", "score 0"}));
  EXPECT_EQ(ctl.vida_extra, 2);
}

// Misses are vidas(-1) calls; `per_update` of them fall between two fixed-rate updates.
struct LivesCase {
  const char* name;
  std::int64_t lives;
  std::int64_t extra;
  // One entry per update, giving the misses that come before it; a 0 is an update with nothing new
  // to judge.
  std::vector<int> misses_per_update;
  int failures;
  std::int64_t vida_after;
};

class LivesCheck : public ControladorTest, public ::testing::WithParamInterface<LivesCase> {};

// With one extra life, two misses at once give -2 + 1 = -1 and fail, while three give -2 and do
// not. With two extra lives, single misses total 1 each time and vida is lifted back to 0, so the
// total never gets down to -1.
TEST_P(LivesCheck, RaisesTheFailureOnlyWhenTheTotalIsExactlyMinusOne) {
  const LivesCase& c = GetParam();
  ctl.vida = c.lives;
  ctl.vida_extra = c.extra;
  for (int misses : c.misses_per_update) {
    for (int i = 0; i < misses; ++i) ctl.vidas(-1);
    update();
  }
  // By now vida is no longer negative, so a failure already raised must not be raised a second
  // time.
  update();  // one more quiet update
  EXPECT_EQ(failures, c.failures);
  EXPECT_EQ(ctl.vida, c.vida_after);
  EXPECT_EQ(ctl.vida_extra, c.extra);  // extra lives are never spent
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LivesCheck,
    ::testing::Values(LivesCase{"five_misses_leave_zero_lives", 5, 0, {1, 1, 1, 1, 1}, 0, 0},
                      LivesCase{"the_sixth_miss_fails_once", 5, 0, {1, 1, 1, 1, 1, 1}, 1, 0},
                      LivesCase{"two_extra_lives_never_fail", 0, 2, {1, 1, 1, 1, 1, 1, 1, 1}, 0, 0},
                      LivesCase{"one_extra_two_misses_at_once", 0, 1, {2}, 1, 0},
                      LivesCase{"one_extra_three_misses_at_once", 0, 1, {3}, 0, 0},
                      LivesCase{"no_extra_two_misses_at_zero", 0, 0, {2}, 0, 0},
                      LivesCase{"no_extra_two_misses_at_one", 1, 0, {2}, 1, 0},
                      LivesCase{"each_return_to_minus_one_fails_again", 0, 0, {1, 0, 1}, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The total is taken from the negative lives, -2 + 3 = 1, before vida is lifted to 0. Lifting
// first would give 3, which appears only at the next update.
TEST_F(ControladorTest, TotalIsSeenBeforeLivesAreRaisedToZero) {
  ctl.vida = 0;
  ctl.vida_extra = 3;
  ctl.vidas(-2);
  update();
  EXPECT_EQ(ctl.vida_total, 1);
  EXPECT_EQ(ctl.vida, 0);
  update();
  EXPECT_EQ(ctl.vida_total, 3);
}

// A hand-edited extra-life file can hold anything a 64-bit integer can: the total clamps at the
// ends of the range instead of wrapping round to a total that fails the run (or never fails it).
TEST_F(ControladorTest, TotalOfHandEditedExtraLivesSaturates) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::int64_t lives, extra, total;
  };
  // The first two sums pass the top of the range and the last two pass the bottom; -1 with kMax
  // fits and must come out exact. No total is -1, so the failure event must stay silent.
  for (const Case c : {Case{5, kMax, kMax}, Case{1, kMax, kMax}, Case{-1, kMax, kMax - 1},
                       Case{-1, kMin, kMin}, Case{-2, kMin + 1, kMin}}) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.extra) + " extra");
    game.VIDAEXTRA.savedata.set("vida_extra", c.extra);
    game::run_level_entry(game, 1, c.lives);
    EXPECT_EQ(ctl.vida_total, c.total) << "at level entry";
    // Level entry and the lives check each work out the total, so the same pair is given to both.
    ctl.vida = c.lives;
    update();
    EXPECT_EQ(ctl.vida_total, c.total) << "at the lives check";
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(ControladorTest, TheLivesCheckRunsAtTheFixedRateAndStopsInAPause) {
  ctl.vida = 0;
  ctl.vidas(-1);
  runtime.set_paused(true);
  frames(10);
  EXPECT_EQ(failures, 0);
  // vidas() works during a pause, but nothing lifts or judges the negative value until updates run
  // again.
  EXPECT_EQ(ctl.vida, -1);  // negative until the next update
  runtime.set_paused(false);
  frames(1);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(ctl.vida, 0);
}

}  // namespace
