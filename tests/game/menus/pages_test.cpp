// The level pages panel and its level buttons, built on a bare root with progress planted in the
// in-memory stores: which page opens, what unlocks, the sums, the buttons and their touches.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "content/musicxml_doc.h"
#include "engine/draw_tree.h"
#include "engine/screen.h"
#include "game/menus/level_pages.h"
#include "game/menus/pages_style.h"
#include "platform/headless/recording_canvas.h"
#include "support/case_printer.h"
#include "support/level_pages_fixture.h"

namespace {

using testsupport::PrintTo;

using game::LevelPagesPanel;
using testsupport::LevelPagesTest;
using Sums = LevelPagesTest::Sums;

// The first fields plant the progress and the page asked for. The rest are the expected page and
// the controls visible on it.
struct OpenCase {
  const char* name;
  // One sum for each page, in page order. Those left out are zero, so {20} means 20 on page 1 and
  // nothing on the others.
  Sums stars, scores;
  // Values outside 1 to 6 are allowed: 0, 7 and -2 all open page 1.
  std::int64_t asked;  // next_level of CONTROLADOR
  int page;
  bool lock, next, back;
};

class LevelPagesOpen : public LevelPagesTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(LevelPagesOpen, ChoosesThePageAndItsControls) {
  const OpenCase& c = GetParam();
  progress(c.stars, c.scores);
  ctl.next_level = c.asked;
  LevelPagesPanel& panel = open();
  // With 20 stars on page 1 the asked page is overruled, and the panel opens the first page whose
  // predecessors all have 20. Stars {20, 19, 24, 24, 24} with page 6 asked give page 2, since page
  // 2 is one short. With 19 on page 1 the asked page stands, so asking for 4 gives 4. Scores play
  // no part: 11999 points still open page 2.
  EXPECT_EQ(panel.next_level, c.page);
  EXPECT_EQ(shown(panel), c.page);
  EXPECT_EQ(panel.lock.visible(), c.lock);
  // Next needs the shown page to be unlocked and a page to follow it, so page 6 hides it even when
  // its sums are reached.
  EXPECT_EQ(panel.next.visible(), c.next);
  EXPECT_EQ(panel.back.visible(), c.back);
  EXPECT_EQ(ctl.next_level, c.asked) << "the hand-over field is only read";
  frames(30);  // the same outcome at every update
  EXPECT_EQ(shown(panel), c.page);
  EXPECT_EQ(panel.next.visible(), c.next);
}

// Pages 3 to 6 leave back as the layout has it: shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPagesOpen,
    ::testing::Values(
        OpenCase{"first_start", {}, {}, 0, 1, true, false, false},
        OpenCase{"twenty_stars_score_one_short", {20}, {11999}, 1, 2, true, false, true},
        OpenCase{"nineteen_stars_back_from_level_30", {19}, {}, 4, 4, true, false, true},
        OpenCase{"first_page_full_back_from_level_3", {24, 10}, {}, 1, 2, true, false, true},
        OpenCase{"first_page_full_back_from_level_45", {24, 10}, {}, 6, 2, true, false, true},
        OpenCase{"four_pages_at_twenty", {20, 20, 20, 20, 19}, {}, 1, 5, true, false, true},
        OpenCase{"all_pages_at_twenty", {20, 20, 20, 20, 20, 0}, {}, 1, 6, true, false, true},
        OpenCase{
            "cascade_needs_every_page_before", {20, 19, 24, 24, 24}, {}, 6, 2, true, false, true},
        OpenCase{"page_two_unlocked_shows_next", {19, 20}, {0, 13000}, 2, 2, false, true, true},
        OpenCase{"page_six_unlocked",
                 {0, 0, 0, 0, 0, 23},
                 {0, 0, 0, 0, 0, 14000},
                 6,
                 6,
                 false,
                 false,
                 true},
        OpenCase{
            "page_five_unlocked", {0, 0, 0, 0, 22}, {0, 0, 0, 0, 12000}, 5, 5, false, true, true},
        OpenCase{"asked_page_seven", {}, {}, 7, 1, true, false, false},
        OpenCase{"asked_negative", {}, {}, -2, 1, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Threshold {
  std::int64_t stars, score;
};
// Indexed by page number less one. The values are written out here and not read from the page
// rules, so a change to those rules must be repeated here or the tests fail.
constexpr std::array<Threshold, 6> kThresholds{
    {{20, 12000}, {20, 13000}, {20, 13000}, {21, 13000}, {22, 12000}, {23, 14000}}};

// The parameter is the page number, from 1 to 6.
class LevelPagesUnlock : public LevelPagesTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelPagesUnlock, APageUnlocksWhenBothSumsReachItsThresholds) {
  const int p = GetParam();
  struct Variant {
    std::int64_t less_stars, less_score;
    bool unlocked;
  };
  // Both sums exactly met, then one star short, then one point short. For page 4 that is 21 and
  // 13000, which unlocks, then 20 and 13000, and 21 and 12999, which both stay locked. It shows
  // that the limits are inclusive and that neither sum makes up for the other.
  for (const Variant v : {Variant{0, 0, true}, Variant{1, 0, false}, Variant{0, 1, false}}) {
    SCOPED_TRACE("short by " + std::to_string(v.less_stars) + " stars, " +
                 std::to_string(v.less_score) + " points");
    const Threshold t = kThresholds[static_cast<std::size_t>(p - 1)];
    // Only page p gets progress. For pages 2 to 6 the first page therefore has no stars, the
    // cascade never starts and the asked page opens.
    progress(p, t.stars - v.less_stars, t.score - v.less_score);
    ctl.next_level = p;
    LevelPagesPanel& panel = open();
    // A first page with twenty stars opens the second: back leads to it.
    if (p == 1 && panel.next_level == 2) {
      panel.back.press();
      panel.back.release();
      frames(1);
    }
    // For page 1 this also shows that the star cascade does not run again after back is pressed,
    // or the panel would have returned to page 2.
    ASSERT_EQ(panel.next_level, p);
    EXPECT_EQ(panel.unlocked(p), v.unlocked);
    EXPECT_EQ(panel.lock.visible(), !v.unlocked);
    EXPECT_EQ(panel.next.visible(), v.unlocked && p < 6);
    // The panel is only queued for removal, so a frame has to pass before the next variant builds
    // another one on the same root.
    panel.queue_free();
    frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, LevelPagesUnlock, ::testing::Range(1, 7));

TEST_F(LevelPagesTest, WritesTheSumsOfEveryPageAndTheLinesOfPageFour) {
  // The six values of each kind differ from one another, so a sum written to the wrong page's
  // label would be noticed.
  const Sums stars{3, 24, 0, 21, 1, 8}, scores{10, 20000, 0, 13500, 7, 99};
  progress(stars, scores);
  LevelPagesPanel& panel = open();
  // Node names as the panel's tree has them, joined into paths such as "basico/soma_star_basico".
  // The labels of the first page carry no suffix.
  struct Names {
    const char *page, *star, *score;
  };
  const std::array<Names, 6> names{
      {{"iniciante", "soma_star", "soma_score"},
       {"basico", "soma_star_basico", "soma_score_basico"},
       {"intermediario", "soma_star_intermediario", "soma_score_intermediario"},
       {"vinte_cinco", "soma_star_vinte_cinco", "soma_score_vinte_cinco"},
       {"trinta_tres", "soma_star_trinta_tres", "soma_score_trinta_tres"},
       {"quarenta_um", "soma_star_quarenta_um", "soma_score_quarenta_um"}}};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string page = names[i].page;
    // The cast gives null when the path leads nowhere or to a node that is not a label. The
    // asserts below stop the test before such a pointer is used.
    auto* star_label = dynamic_cast<engine::Label*>(panel.find(page + "/" + names[i].star));
    auto* score_label = dynamic_cast<engine::Label*>(panel.find(page + "/" + names[i].score));
    ASSERT_NE(star_label, nullptr) << page;
    ASSERT_NE(score_label, nullptr) << page;
    EXPECT_EQ(star_label->text, std::to_string(stars[i]));
    EXPECT_EQ(score_label->text, std::to_string(scores[i]));
    EXPECT_EQ(panel.star_sums[i], stars[i]);
    EXPECT_EQ(panel.score_sums[i], scores[i]);
  }
  // Page four alone logs its sums, here the fourth entries 21 and 13500, with the stars first. The
  // exact comparison also rules out lines from the other five pages.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"star21", "score13500"}));
  EXPECT_FALSE(runtime.system().auto_accept_quit());
}

TEST_F(LevelPagesTest, FirstStartWritesZeroSumsAndZeroLines) {
  LevelPagesPanel& panel = open();
  for (int p = 1; p <= 6; ++p) {
    EXPECT_EQ(panel.page(p).soma_star.text, "0");
    EXPECT_EQ(panel.page(p).soma_score.text, "0");
  }
  // The two lines come even when there is no progress, and the labels say "0" instead of staying
  // blank.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"star0", "score0"}));
}

TEST_F(LevelPagesTest, NextAndBackWriteThePageAndStayWithinTheSixPages) {
  // Page 1 keeps zero stars, so the panel opens on page 5 as asked. Page 3 is the one stop in the
  // steps where next shows and the lock does not.
  progress(3, 20, 13000);  // only page 3 unlocked
  ctl.next_level = 5;
  LevelPagesPanel& panel = open();
  // Opening the panel has already logged page four's sums. They are dropped so that only lines
  // from the presses are compared.
  log.lines.clear();
  struct Step {
    engine::TouchButton* button;
    std::int64_t page_after;
    bool lock, next, back;
  };
  engine::TouchButton* const next = &panel.next;
  engine::TouchButton* const back = &panel.back;
  // The first step presses next on locked page 5, where the button is hidden, and still reaches
  // page 6. A press made by code ignores visibility, so the limits at 1 and 6 must be kept by the
  // page change itself. The repeated steps at both ends check that.
  const std::vector<Step> steps{
      {next, 6, true, false, true},  {next, 6, true, false, true},  {back, 5, true, false, true},
      {back, 4, true, false, true},  {back, 3, false, true, true},  {back, 2, true, false, true},
      {back, 1, true, false, false}, {back, 1, true, false, false}, {next, 2, true, false, true},
      {next, 3, false, true, true},  {next, 4, true, false, true}};
  std::vector<std::string> lines;
  std::int64_t before = panel.next_level;
  for (const Step& s : steps) {
    s.button->press();
    s.button->release();
    frames(1);
    // A press logs the page it starts from, even when the page does not change. The expected lines
    // are 5, 6, 6, 5, 4, 3, 2, 1, 1, 2, 3.
    lines.push_back(std::to_string(before));
    SCOPED_TRACE("to page " + std::to_string(s.page_after));
    EXPECT_EQ(panel.next_level, s.page_after);
    EXPECT_EQ(shown(panel), s.page_after);
    EXPECT_EQ(panel.lock.visible(), s.lock);
    EXPECT_EQ(panel.next.visible(), s.next);
    EXPECT_EQ(panel.back.visible(), s.back);
    before = s.page_after;
  }
  EXPECT_EQ(log.lines, lines);
  // Turning pages changes the panel's own page number only. The value handed over still holds the
  // page asked for at the start.
  EXPECT_EQ(ctl.next_level, 5);
}

TEST_F(LevelPagesTest, BackToALockedFirstPageHidesNextAndBack) {
  // Twenty stars are enough for the cascade to open page 2, while one point under 12000 keeps page
  // 1 locked.
  progress(1, 20, 11999);
  LevelPagesPanel& panel = open();
  ASSERT_EQ(panel.next_level, 2);
  panel.back.press();
  panel.back.release();
  frames(1);
  EXPECT_EQ(shown(panel), 1);
  EXPECT_FALSE(panel.next.visible());
  EXPECT_FALSE(panel.back.visible());
  EXPECT_TRUE(panel.lock.visible()) << "page 1 leaves the lock as page 2 set it";
}

struct ButtonCase {
  std::int64_t level, stars, score;
  const char* picture;  // nullptr: no star picture
};

TEST_F(LevelPagesTest, ButtonsShowTheStoredStarsAndBestScore) {
  // Only 1, 2 and 3 stars have a picture. Zero, a negative count and 4 hide the stars, but the
  // score is still written.
  const std::vector<ButtonCase> cases{{1, 0, 0, nullptr},
                                      {2, 1, 340, "paginas/estrelas_1.svg"},
                                      {10, 2, 5000, "paginas/estrelas_2.svg"},
                                      {48, 3, 12, "paginas/estrelas_3.svg"},
                                      {30, 0, 777, nullptr},
                                      {31, -1, 5, nullptr},
                                      {32, 4, 5, nullptr}};
  for (const ButtonCase& c : cases) {
    game.Global.save_level(c.level, c.stars);
    game.SAVE_SCORE.save_level(c.level, c.score);
  }
  LevelPagesPanel& panel = open();
  for (const ButtonCase& c : cases) {
    const game::LevelButton& b = panel.button(c.level);
    EXPECT_EQ(b.name(), "level" + std::to_string(c.level));
    EXPECT_EQ(b.score.text, std::to_string(c.score)) << c.level;
    EXPECT_EQ(b.Stars.visible(), c.picture != nullptr) << c.level;
    // The texture is compared only where a picture is expected, so what a hidden star node holds
    // is left open.
    if (c.picture) {
      EXPECT_EQ(b.Stars.texture, c.picture) << c.level;
    }
  }
  // Each button points both stores at its level: the last one made is level 48.
  EXPECT_EQ(game.Global.curLevel, 48);
  // Making a button moves the shared current level of both stores, so code that runs after the
  // panel is built must not count on the level set before.
  EXPECT_EQ(game.SAVE_SCORE.curLevel, 48);
}

TEST_F(LevelPagesTest, PressedButtonsReportTheirLevelAndEmBreveOnesCannotBePressed) {
  // Level 4 is on page 1, 20 on page 3 and 48 is the very last. Their scores are removed before
  // the panel is built, because the buttons are expected to be disabled from the start.
  for (const int n : {4, 20, 48}) drop_score(n);
  game.SAVE_SCORE.save_level(4, 250);
  std::vector<std::int64_t> chosen;
  LevelPagesPanel& panel = open();
  panel.level_chosen.connect(root.lifetime(), [&](std::int64_t n) { chosen.push_back(n); });
  // Buttons on pages that are not shown are pressed too: a press made by code depends on the
  // disabled flag, not on which page is visible.
  for (std::int64_t n = 1; n <= 48; ++n) {
    game::LevelButton& b = panel.button(n);
    const bool made = n != 4 && n != 20 && n != 48;
    EXPECT_EQ(b.disabled, !made) << n;
    EXPECT_EQ(b.breve.visible(), !made) << n;
    b.press();
    b.release();
  }
  std::vector<std::int64_t> expected;
  for (std::int64_t n = 1; n <= 48; ++n) {
    if (n != 4 && n != 20 && n != 48) expected.push_back(n);
  }
  EXPECT_EQ(chosen, expected);
  EXPECT_EQ(panel.button(4).score.text, "250") << "an em breve button still shows its progress";
}

TEST_F(LevelPagesTest, ABrokenScoreCardSaysItCannotBePlayedAndDoesNotOpen) {
  // The element is never closed, so the file exists but cannot be read as a score. Level 4 has no
  // file at all, and the two cases must look different to the player.
  testsupport::put(made.path() / "levels" / "nivel_3.musicxml", "<score-partwise>");
  drop_score(4);
  std::vector<std::int64_t> chosen;
  LevelPagesPanel& panel = open();
  panel.level_chosen.connect(root.lifetime(), [&](std::int64_t n) { chosen.push_back(n); });
  for (const std::int64_t n : {3, 4}) {
    panel.button(n).press();
    panel.button(n).release();
  }
  EXPECT_TRUE(chosen.empty());
  // What is drawn on the two cards: "indisponível" on the broken one, "em breve" on the missing.
  headless::RecordingCanvas canvas;
  engine::draw_trees({&panel}, canvas);
  EXPECT_TRUE(canvas.drew_text("indisponível"));
  EXPECT_TRUE(canvas.drew_text("em breve"));
  // One line for the broken file (the page lines of page four come as well).
  std::vector<std::string> about_scores;
  for (const std::string& l : log.lines) {
    if (l.starts_with("cannot open level")) about_scores.push_back(l);
  }
  // Exactly one line, although the broken card was also pressed, so the press must not report the
  // file a second time. The assert also guards the index used below.
  ASSERT_EQ(about_scores.size(), 1u) << testing::PrintToString(log.lines);
  // Only the beginning is compared, which leaves the wording after the path free to change.
  EXPECT_TRUE(about_scores[0].starts_with("cannot open level: " +
                                          (made.path() / "levels" / "nivel_3.musicxml").string()))
      << about_scores[0];
}

TEST_F(LevelPagesTest, AHandEditedStoreGivesSumsAsTheyComeAndNothingIsWritten) {
  data.files[game::kStarsFile] = R"({"level1": 7, "level2": 3, "level3": -2, "level9": 1})";
  data.files[game::kScoresFile] = R"({"level1": -500, "level2": 1200, "level17": 3})";
  // Taken before the panel is built, so that a write during creation is caught as well as one
  // during the later frames.
  const auto files_before = data.files;
  LevelPagesPanel& panel = open();
  frames(10);
  // Each page sums eight levels, and values out of the usual range are neither dropped nor
  // corrected. Page 1 has 7 + 3 - 2 = 8 stars and -500 + 1200 = 700 points. Level 9 counts for
  // page 2 and level 17 for page 3.
  EXPECT_EQ(panel.star_sums, (Sums{8, 1, 0, 0, 0, 0}));
  EXPECT_EQ(panel.score_sums, (Sums{700, 0, 3, 0, 0, 0}));
  EXPECT_EQ(panel.page(1).soma_score.text, "700");
  EXPECT_FALSE(panel.button(1).Stars.visible()) << "7 stars has no picture";
  EXPECT_EQ(panel.button(1).score.text, "-500");
  EXPECT_TRUE(panel.button(2).Stars.visible());
  EXPECT_EQ(panel.button(4).score.text, "0") << "a missing key reads as 0";
  EXPECT_EQ(data.files, files_before);
  // The 48 buttons look up many levels that have no key. The size stays at 4, so reading a missing
  // level must not add it to the store.
  EXPECT_EQ(game.Global.savedata.size(), 4u) << "memory holds what the file holds";
}

// Best scores and stars near the ends of the 64-bit range, as only a hand edit makes them: the
// sums clamp there instead of wrapping round to the other end.
TEST_F(LevelPagesTest, SumsOfHugeHandEditedValuesSaturate) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // Page 1 adds 1 to the largest value and page 2 adds -1 to the smallest, so each sum passes its
  // end of the range by exactly one.
  data.files[game::kScoresFile] = R"({"level1": 9223372036854775807, "level2": 1,)"
                                  R"( "level9": -9223372036854775808, "level10": -1})";
  data.files[game::kStarsFile] =
      R"({"level1": 9223372036854775807, "level2": 9223372036854775807, "level9": 20})";
  LevelPagesPanel& panel = open();
  EXPECT_EQ(panel.score_sums, (Sums{kMax, kMin, 0, 0, 0, 0}));
  // Adding the largest value to itself would wrap round to -2. That is below 20, so the cascade
  // would never leave page 1.
  EXPECT_EQ(panel.star_sums, (Sums{kMax, 20, 0, 0, 0, 0}));
  EXPECT_EQ(panel.page(1).soma_score.text, "9223372036854775807");
  EXPECT_EQ(panel.page(2).soma_score.text, "-9223372036854775808");
  EXPECT_EQ(panel.page(1).soma_star.text, "9223372036854775807");
  // Page 1 is clamped at the maximum and page 2 has exactly 20, so both count as full. Page 3 has
  // no stars and stops the cascade there.
  EXPECT_EQ(panel.next_level, 3) << "the star cascade reads the clamped sum";
}

TEST_F(LevelPagesTest, SumsComeFromMemoryAndTheStoresAreReloadedAfterwards) {
  progress(2, 12, 400);
  LevelPagesPanel& panel = open();
  // The file changes behind the stores' back; the next creation steps sum what memory holds.
  data.files[game::kStarsFile] = R"({"level9": 3})";
  data.files[game::kScoresFile] = R"({"level9": 9})";
  // Running ready() again must sum first and reload afterwards. In the other order the sums would
  // be 3 and 9 from the changed files instead of 12 and 400 from memory.
  panel.ready();
  EXPECT_EQ(panel.star_sums[1], 12);
  EXPECT_EQ(panel.score_sums[1], 400);
  // By the end the stores hold just what the files hold, so the earlier values of page 2 are
  // replaced and not merged.
  EXPECT_EQ(game.Global.savedata, (game::Dictionary{{"level9", 3}}));
  EXPECT_EQ(game.SAVE_SCORE.savedata, (game::Dictionary{{"level9", 9}}));
}

TEST_F(LevelPagesTest, TouchTargetsAreLargeApartAndInsideTheBoard) {
  LevelPagesPanel& panel = open();
  for (int p = 1; p <= 6; ++p) {
    std::vector<engine::Rect> targets;
    for (const game::LevelButton* b : panel.page(p).buttons) {
      targets.push_back({b->position().x, b->position().y, b->size.x, b->size.y});
    }
    // Next and back are checked against the cards of every page, including pages where they may be
    // hidden.
    for (const engine::TouchButton* b : {&panel.next, &panel.back}) {
      targets.push_back({b->position().x, b->position().y, b->size.x, b->size.y});
    }
    const engine::Rect board{0, 0, game::pages::kBoardSize.x, game::pages::kBoardSize.y};
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const engine::Rect& r = targets[i];
      EXPECT_GE(r.w, 48);
      EXPECT_GE(r.h, 48);
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= board.w && r.bottom() <= board.h) << i;
      // Starting at i + 1 compares each pair once, which is enough because growing one of the two
      // covers the gap between them.
      for (std::size_t j = i + 1; j < targets.size(); ++j) {
        // Apart: grown by 8 units on every side they still do not overlap.
        const engine::Rect grown{r.x - 8, r.y - 8, r.w + 16, r.h + 16};
        // Only one rectangle of the pair is grown, so the required gap is 8 units and not 16. Two
        // targets 7 units apart would fail.
        EXPECT_FALSE(grown.overlaps(targets[j])) << p << ": " << i << " and " << j;
      }
    }
  }
}

// A screen that holds only the panel, placed as the main screen places it.
class PanelScreen : public engine::Screen {
 public:
  PanelScreen(engine::Runtime& rt, game::Game& game)
      : engine::Screen(rt, "teste/paginas"), panel(*this, game) {
    // The touch test adds this same offset to find a card on the screen, so the two must be
    // changed together.
    panel.set_position({40, 110});
  }
  LevelPagesPanel panel;
};

TEST_F(LevelPagesTest, ATouchReachesTheCardOfThePageShownOnly) {
  runtime.screens().registry().add("teste/paginas", [this](engine::Runtime& rt) {
    // The factory captures the fixture to reach its game, so the screen must be created while the
    // fixture is alive.
    return std::make_unique<PanelScreen>(rt, game);
  });
  // There is no progress, so the cascade does not start and page 3 opens as asked.
  ctl.next_level = 3;
  enter("teste/paginas");
  // Casting to a reference throws if another screen is current, so a failed entry ends the test
  // here instead of going on with a bad pointer.
  auto& panel = dynamic_cast<PanelScreen&>(*runtime.screens().current()).panel;
  std::vector<std::int64_t> chosen;
  panel.level_chosen.connect(root.lifetime(), [&](std::int64_t n) { chosen.push_back(n); });
  frames(1);
  // Down and up use the same pointer number and place and are queued together, so a single frame
  // handles the whole touch.
  auto tap = [&](engine::Vec2 at) {
    runtime.push_input(engine::PointerInput{engine::PointerInput::Phase::down, 0, at});
    runtime.push_input(engine::PointerInput{engine::PointerInput::Phase::up, 0, at});
    frames(1);
  };
  const engine::Vec2 slot6 = game::pages::card_position(6);
  // The screen position is the panel's offset, plus the card's place on the board, plus half the
  // card's size.
  const engine::Vec2 centre{40 + slot6.x + game::pages::kCardSize.x / 2,
                            110 + slot6.y + game::pages::kCardSize.y / 2};
  tap(centre);
  // The press alone turns the page, and no release is sent. The second touch then lands on the
  // same spot with page 2 shown.
  panel.back.press();  // to page 2
  frames(1);
  tap(centre);
  // Slots count from 0, so slot 6 is level 17 + 6 = 23 on page 3 and 9 + 6 = 15 on page 2. There
  // is one number for each touch, so the cards of hidden pages at the same place do not answer.
  EXPECT_EQ(chosen, (std::vector<std::int64_t>{23, 15}));
}

}  // namespace
