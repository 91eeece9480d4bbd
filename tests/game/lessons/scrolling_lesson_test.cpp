// The scrolling duration lessons 20 to 24: the captions' limits, the staff's speed in the fixed
// step, the points of held A4 and F4 notes, errors that cost nothing, and the strict threshold
// that passes a lesson or starts it again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/musicxml_doc.h"
#include "game/lessons/scrolling_driver.h"
#include "support/case_printer.h"
#include "support/lesson_fixture.h"

namespace {

using testsupport::PrintTo;

using game::ScrollingDriver;

// One bar of a scrolling staff with its markers: `notes` is the bar's inner XML.
std::string one_bar(const std::string& notes) {
  using namespace contenttest;
  return melody_xml(
      {divisions(1) + words("inicio_timer") + notes + words("fim_timer2") + words("fim")});
}

class ScrollingLesson : public testsupport::LessonTest {
 protected:
  ScrollingDriver& d() { return driver<ScrollingDriver>(); }
  void start() {
    tap(d().info.close_text);
    frames(1);
    tap(d().controles.start);
    frames(1);
  }
  // Frames until a note of `key` is under the head, at most a minute.
  void until_under(const char* key) {
    for (int i = 0; i < 3600 && !d().under_head(pitch(key)); ++i) frames(1);
  }
};

struct CaptionCase {
  int lesson;
  int second_limit;
};
void PrintTo(const CaptionCase& c, std::ostream* os) {
  *os << "lesson " << c.lesson;
}

class ScrollingCaptions : public ScrollingLesson,
                          public testing::WithParamInterface<CaptionCase> {};

TEST_P(ScrollingCaptions, TypeWithTheirLimitsAndEndWithStart) {
  const CaptionCase& c = GetParam();
  ctl.score = 40;
  ctl.level = true;
  open(c.lesson);
  EXPECT_EQ(ctl.score, 0);
  EXPECT_FALSE(ctl.level);
  EXPECT_EQ(d().score.text, "0");
  const int limits[4] = {100, c.second_limit, 100, 60};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ctl.max_charaters, limits[i]) << i;
    frames(2);
    tap(d().info.textos[i]->toque);
    frames(1);
  }
  EXPECT_TRUE(d().controles.start.visible());
  EXPECT_FALSE(d().player.visible());
  EXPECT_FALSE(d().score.visible());
}

INSTANTIATE_TEST_SUITE_P(Lessons, ScrollingCaptions,
                         testing::Values(CaptionCase{20, 80}, CaptionCase{22, 80},
                                         CaptionCase{23, 120}, CaptionCase{24, 120}),
                         [](const auto& info) {
                           return "lesson_" + std::to_string(info.param.lesson);
                         });

TEST_F(ScrollingLesson, TheStaffMovesInTheFixedStepAtItsLessonsSpeed) {
  open(20);
  frames(30);
  EXPECT_EQ(d().partitura.position().x, 0) << "still until start";
  start();
  EXPECT_TRUE(d().player.visible());
  EXPECT_TRUE(d().tempo.visible());
  EXPECT_TRUE(d().score.visible());
  const double x0 = d().partitura.position().x;
  frames(60);
  EXPECT_NEAR(d().partitura.position().x, x0 - 60, 1e-6);
  frames(30, 1.0 / 30);  // a display of 30 frames a second moves it alike
  EXPECT_NEAR(d().partitura.position().x, x0 - 120, 1e-6);
  open(24);
  start();
  const double y0 = d().partitura.position().x;
  frames(60);
  EXPECT_NEAR(d().partitura.position().x, y0 - 120, 1e-6) << "lesson 24 at bpm 40";
}

TEST_F(ScrollingLesson, AKeyHeldBeforeItsNoteArrivesCountsAnErrorThenScoresEveryStepOfIt) {
  open(20);
  start();
  press("A4");
  frames(1);
  EXPECT_EQ(d().erro, 1) << "no note of A4 under the head yet";
  EXPECT_TRUE(d().touch_la4);
  std::int64_t steps_under = 0;
  for (int i = 0; i < 60 * 20; ++i) {
    frames(1);
    if (d().under_head(pitch("A4"))) ++steps_under;
  }
  EXPECT_GT(steps_under, 600);
  EXPECT_EQ(ctl.score, steps_under) << "one point for every step the held note was under the head";
  EXPECT_EQ(d().score.text, std::to_string(ctl.score));
  EXPECT_EQ(d().erro, 1);
}

TEST_F(ScrollingLesson, ALetGoStopsTheNextStepAndAPressResumesWithoutAnError) {
  open(21);
  start();
  until_under("A4");
  press("A4");
  frames(10);
  const std::int64_t at_release = ctl.score;
  EXPECT_EQ(at_release, 10);
  release("A4");
  frames(10);
  EXPECT_EQ(ctl.score, at_release);
  EXPECT_FALSE(d().touch_la4);
  press("A4");
  frames(10);
  EXPECT_EQ(ctl.score, at_release + 10);
  EXPECT_EQ(d().erro, 0);
}

TEST_F(ScrollingLesson, BothKeysOverNotesOfBothScoreTwoAStepAndOtherNotesNever) {
  using namespace contenttest;
  open(20, one_bar(note("A4", 2) + note("F4", 2, "<chord/>") + note("G4", 2)));
  start();
  until_under("A4");
  press("A4");
  press("F4");
  frames(10);
  EXPECT_EQ(ctl.score, 20);
  release("A4");
  release("F4");
  until_under("G4");
  frames(1);
  EXPECT_TRUE(d().marcador.visible());
  EXPECT_EQ(d().marcador.position(), game::key_marker_position(d().teclado, pitch("G4")));
  const std::int64_t before = ctl.score;
  press("G4");
  frames(10);
  EXPECT_EQ(ctl.score, before) << "G4 never scores";
  EXPECT_EQ(d().erro, 0) << "and its note under the head makes its press no error";
}

struct EndCase {
  const char* name;
  int lesson;
  std::int64_t score;
  bool passed;
};

class ScrollingEnd : public ScrollingLesson, public testing::WithParamInterface<EndCase> {};

TEST_P(ScrollingEnd, OnlyAScoreAboveTheThresholdPasses) {
  const EndCase& c = GetParam();
  using namespace contenttest;
  open(c.lesson, one_bar(note("A4", 1) + rest(3)));
  const std::string own = screen().identifier();
  start();
  ctl.score = c.score;  // what the run scored, as the end comes
  int n = 0;
  while (d().player.visible() && n++ < 60 * 30) frames(1);
  ASSERT_FALSE(d().player.visible()) << "the end of the staff reached the arrow";
  EXPECT_EQ(d().scores, c.score);
  if (c.passed) {
    EXPECT_EQ(game.GlobalIniciante.savedata.get("level_" + std::to_string(c.lesson)), 1);
    EXPECT_EQ(ctl.next_level_iniciante, 3);
    seconds(1);
    EXPECT_EQ(runtime.screens().current()->identifier(), game::kMainScreen);
    return;
  }
  EXPECT_TRUE(d().tente_novament.is_playing());
  EXPECT_EQ(d().tente_novament.current(), "fade");
  EXPECT_TRUE(drawn().drew_text(d().tente_novament.texto.text));
  seconds(1.9);
  EXPECT_EQ(game.transition.next_path, "") << "the try-again effect plays for 2 s first";
  seconds(1);
  EXPECT_EQ(runtime.screens().current()->identifier(), own) << "the same lesson again";
  EXPECT_FALSE(d().tente_novament.is_playing()) << "a fresh screen";
  EXPECT_FALSE(d().controles.start.visible()) << "from its captions";
  EXPECT_EQ(ctl.score, 0);
  EXPECT_EQ(game.GlobalIniciante.savedata.get("level_" + std::to_string(c.lesson)), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollingEnd,
                         testing::Values(EndCase{"below", 22, 799, false},
                                         EndCase{"equal_is_not_above", 23, 600, false},
                                         EndCase{"one_above", 23, 601, true},
                                         EndCase{"far_above", 24, 3000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
