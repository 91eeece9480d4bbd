// The lesson pages panel and its lesson buttons, built on a bare root with the lessons passed
// planted in the in-memory lesson store.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/draw_tree.h"
#include "engine/screen.h"
#include "game/menus/lesson_pages.h"
#include "platform/headless/recording_canvas.h"
#include "support/case_printer.h"
#include "support/game_fixture.h"

namespace {

using testsupport::PrintTo;

using game::LessonPagesPanel;

class LessonPagesTest : public testsupport::GameTest {
 protected:
  void pass(std::int64_t from, std::int64_t to, std::int64_t flag = 1) {
    for (std::int64_t n = from; n <= to; ++n) game.GlobalIniciante.save_level(n, flag);
  }
  LessonPagesPanel& open() {
    auto& panel = root.make_child<LessonPagesPanel>(game);
    engine::ready_tree(root);
    frames(1);
    return panel;
  }
  // The one page shown, or 0 when not exactly one is.
  static int shown(const LessonPagesPanel& panel) {
    int page = 0, count = 0;
    for (int p = 1; p <= 3; ++p) {
      if (panel.page(p).visible()) {
        page = p;
        ++count;
      }
    }
    return count == 1 ? page : 0;
  }

  engine::Node root{runtime, "root"};
};

struct OpenCase {
  const char* name;
  std::int64_t passed_from, passed_to;  // lessons passed; none when from > to
  std::int64_t asked;                   // next_level_iniciante of CONTROLADOR
  int page;
  bool next, back;
};

class LessonPagesOpen : public LessonPagesTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(LessonPagesOpen, ChoosesThePageAndItsControls) {
  const OpenCase& c = GetParam();
  pass(c.passed_from, c.passed_to);
  ctl.next_level_iniciante = c.asked;
  LessonPagesPanel& panel = open();
  EXPECT_EQ(panel.next_level_iniciante, c.page);
  EXPECT_EQ(shown(panel), c.page);
  EXPECT_EQ(panel.next_.visible(), c.next);
  EXPECT_EQ(panel.back_.visible(), c.back);
  EXPECT_EQ(ctl.next_level_iniciante, c.asked) << "the hand-over field is only read";
}

// Page 3 leaves back_ as the layout has it: shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, LessonPagesOpen,
    ::testing::Values(OpenCase{"first_start", 1, 0, 0, 1, true, false},
                      OpenCase{"asked_page_two", 1, 0, 2, 2, true, true},
                      OpenCase{"asked_page_three", 1, 0, 3, 3, false, true},
                      OpenCase{"asked_page_four", 1, 0, 4, 1, true, false},
                      OpenCase{"asked_negative", 1, 0, -1, 1, true, false},
                      OpenCase{"first_page_passed", 1, 8, 1, 2, true, true},
                      OpenCase{"first_page_passed_replaces_three", 1, 8, 3, 2, true, true},
                      OpenCase{"one_short_of_the_first_page", 1, 7, 0, 1, true, false},
                      OpenCase{"second_page_passed_alone", 9, 16, 1, 3, false, true},
                      OpenCase{"both_pages_passed", 1, 16, 0, 3, false, true},
                      OpenCase{"third_page_passed_changes_nothing", 17, 24, 2, 2, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LessonPagesTest, CountsThePassedFlagsOfTheFirstTwoPages) {
  pass(2, 6);
  pass(9, 9);
  pass(16, 16, 3);  // a hand-edited flag counts as it comes
  pass(17, 24);
  LessonPagesPanel& panel = open();
  EXPECT_EQ(panel.passadas_1, 5);
  EXPECT_EQ(panel.passadas_2, 4);
  EXPECT_FALSE(runtime.system().auto_accept_quit());
}

// Two hand-edited flags at the top of the range would wrap round a plain sum to exactly 8 and
// open the second page; the sum clamps instead.
TEST_F(LessonPagesTest, HugeHandEditedFlagsSaturateTheCount) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  pass(1, 2, kMax);
  pass(3, 3, 10);
  pass(9, 10, std::numeric_limits<std::int64_t>::min());
  pass(11, 11, -1);
  LessonPagesPanel& panel = open();
  EXPECT_EQ(panel.passadas_1, kMax);
  EXPECT_EQ(panel.passadas_2, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(shown(panel), 1);
}

TEST_F(LessonPagesTest, NextAndBackWriteThePageAndStayWithinTheThreePages) {
  LessonPagesPanel& panel = open();
  log.lines.clear();
  struct Step {
    engine::TouchButton* button;
    std::int64_t page_after;
  };
  const std::vector<Step> steps{{&panel.back_, 1}, {&panel.next_, 2}, {&panel.next_, 3},
                                {&panel.next_, 3}, {&panel.back_, 2}, {&panel.back_, 1}};
  std::vector<std::string> lines;
  std::int64_t before = panel.next_level_iniciante;
  for (const Step& s : steps) {
    s.button->press();
    s.button->release();
    frames(1);
    lines.push_back(std::to_string(before));
    EXPECT_EQ(panel.next_level_iniciante, s.page_after);
    EXPECT_EQ(shown(panel), s.page_after);
    before = s.page_after;
  }
  EXPECT_EQ(log.lines, lines);
}

TEST_F(LessonPagesTest, PassedLessonsHideTheirLockAndNothingIsWritten) {
  pass(3, 3);
  pass(12, 12);
  pass(24, 24);
  pass(5, 5, 2);  // only a flag of 1 means passed
  const auto files_before = data.files;
  LessonPagesPanel& panel = open();
  frames(10);
  for (std::int64_t n = 1; n <= 24; ++n) {
    const game::LessonButton& b = panel.button(n);
    EXPECT_EQ(b.name(), "level_" + std::to_string(n));
    EXPECT_EQ(b.lock.visible(), n != 3 && n != 12 && n != 24) << n;
  }
  EXPECT_EQ(game.GlobalIniciante.curLevel, 24) << "the last button made points the store here";
  EXPECT_EQ(data.files, files_before);
}

TEST_F(LessonPagesTest, ButtonsReloadTheStoreFromItsFile) {
  // The file says more than memory: the buttons read it before they look.
  data.files[game::kLessonsFile] = R"({"level_7": 1, "level_20": 1})";
  LessonPagesPanel& panel = open();
  EXPECT_FALSE(panel.button(7).lock.visible());
  EXPECT_FALSE(panel.button(20).lock.visible());
  EXPECT_TRUE(panel.button(8).lock.visible());
  EXPECT_EQ(game.GlobalIniciante.savedata, (game::Dictionary{{"level_7", 1}, {"level_20", 1}}));
}

TEST_F(LessonPagesTest, OnlyLessonsThatAreMadeCanBeChosen) {
  LessonPagesPanel& panel = open();
  std::vector<std::int64_t> chosen, expected;
  panel.lesson_chosen.connect(root.lifetime(), [&](std::int64_t n) { chosen.push_back(n); });
  for (std::int64_t n = 1; n <= 24; ++n) {
    game::LessonButton& b = panel.button(n);
    const bool made = game.lesson_ready(n);
    EXPECT_EQ(b.disabled, !made) << n;
    EXPECT_EQ(b.breve.visible(), !made) << n;
    b.press();
    b.release();
    if (made) expected.push_back(n);
  }
  EXPECT_EQ(chosen, expected);
  // Once a lesson's screen exists its button reports its number, passed or not.
  game::LessonButton& b = panel.button(13);
  b.disabled = false;
  b.press();
  b.release();
  expected.push_back(13);
  EXPECT_EQ(chosen, expected);
}

// Every lesson's theme is drawn beside its number and clear of its card's border, however long.
TEST_F(LessonPagesTest, EveryThemeFitsItsCard) {
  LessonPagesPanel& panel = open();
  for (int p = 1; p <= 3; ++p) {
    headless::RecordingCanvas canvas;
    panel.page(p).show();
    engine::draw_trees({&panel.page(p)}, canvas);
    for (const game::LessonButton* b : panel.page(p).buttons) {
      const engine::Rect card = b->global_rect();
      int drawn = 0;
      for (const auto& c : canvas.calls) {
        if (c.node != &b->tema) continue;
        ++drawn;
        EXPECT_GE(c.bounds.x, card.x + 96) << c.what;
        EXPECT_LE(c.bounds.right(), card.right() - 6) << c.what;
      }
      EXPECT_EQ(drawn, 1) << b->level;
    }
  }
}

}  // namespace
