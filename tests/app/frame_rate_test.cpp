// A run scores the same on any display: points, misses and the end of the score count in the
// game's fixed step, so 30, 60 and 144 Hz and a display that stalls give one result.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "script_support.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

using apptest::run_script;

struct Display {
  const char* name;
  double rate;    // frames a second
  double stalls;  // seconds: one frame this long after every 0.25 s of frames; 0 for none
};

constexpr Display kDisplays[] = {
    {"At30Hz", 30, 0},
    {"At144Hz", 144, 0},
    {"At60HzStallingAQuarterSecondEveryHalfSecond", 60, 0.25},
};

// The script of a run of `level` to well past its end (120 s), with `mode` ("autoplay on", or
// nothing for a run where every note is missed).
std::string run_of(int level, const std::string& mode, double stalls) {
  const std::string screen =
      "cenas/nivel" + std::to_string(level) + "/nivel_" + std::to_string(level);
  std::string s = "goto " + screen + "\ntap start_nivel/start\n" + mode + "\n";
  if (stalls > 0) {
    for (double t = 0; t < 120; t += 0.25 + stalls) {
      s += "seconds 0.25\nstall " + std::to_string(stalls) + "\n";
    }
  } else {
    s += "seconds 120\n";
  }
  return s + "dump\n";
}

struct Result {
  std::int64_t best, stars, erros;
};

Result result_of(const std::string& script, double rate, int level) {
  const auto d = run_script(script, nullptr, rate);
  const std::string key = "level" + std::to_string(level);
  return {d.at(0)["SAVE_SCORE"]["savedata"][key].get<std::int64_t>(),
          d.at(0)["Global"]["savedata"][key].get<std::int64_t>(),
          d.at(0)["CONTROLADOR"]["erros"].get<std::int64_t>()};
}

class AnyDisplay : public testing::TestWithParam<Display> {};

TEST_P(AnyDisplay, APerfectRunScoresAsAt60Hz) {
  const Display& display = GetParam();
  for (int level : {2, 4}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Result at60 = result_of(run_of(level, "autoplay on", 0), 60, level);
    const Result here =
        result_of(run_of(level, "autoplay on", display.stalls), display.rate, level);
    ASSERT_GT(at60.best, 1000);
    // A melody scores one point a step at most: within one step of each other.
    EXPECT_NEAR(here.best, at60.best, 1);
    EXPECT_EQ(here.stars, 3);
    EXPECT_EQ(here.erros, at60.erros);
  }
}

TEST_P(AnyDisplay, MissedNotesCostTheSameLives) {
  const Display& display = GetParam();
  const Result at60 = result_of(run_of(2, "", 0), 60, 2);
  const Result here = result_of(run_of(2, "", display.stalls), display.rate, 2);
  EXPECT_EQ(here.erros, at60.erros);
  EXPECT_EQ(here.stars, 0);
}

// A lesson autoplayed from its start to its return: `seconds` of game time, in stalled frames
// where the display stalls.
std::string lesson_run(const std::string& screen, double seconds, double stalls) {
  std::string s = "goto " + screen + "\ntap close_text\nframes 1\ntap start\nautoplay on\n";
  if (stalls > 0) {
    for (double t = 0; t < seconds; t += 0.25 + stalls) {
      s += "seconds 0.25\nstall " + std::to_string(stalls) + "\n";
    }
  } else {
    s += "seconds " + std::to_string(seconds) + "\n";
  }
  return s + "dump\n";
}

TEST_P(AnyDisplay, LessonsHoldAndScoreAsAt60Hz) {
  const Display& display = GetParam();
  // Lesson 24 scrolls and scores; lesson 19 times its holds in steps.
  const std::string scrolling = "cenas/aprender/tempos/licao_8/licao_8";
  const auto at60 = run_script(lesson_run(scrolling, 60, 0), nullptr, 60).at(0);
  const auto here =
      run_script(lesson_run(scrolling, 60, display.stalls), nullptr, display.rate).at(0);
  ASSERT_GT(at60["CONTROLADOR"]["score"].get<int>(), 1500);
  EXPECT_NEAR(here["CONTROLADOR"]["score"].get<int>(), at60["CONTROLADOR"]["score"].get<int>(), 1);
  EXPECT_EQ(here["GlobalIniciante"]["savedata"]["level_24"], 1);
  const auto held =
      run_script(lesson_run("cenas/aprender/tempos/licao_3/licao_3", 30, display.stalls), nullptr,
                 display.rate)
          .at(0);
  EXPECT_EQ(held["GlobalIniciante"]["savedata"]["level_19"], 1);
  EXPECT_EQ(held["screen"], "cenas/main_screen");
}

INSTANTIATE_TEST_SUITE_P(FrameRates, AnyDisplay, testing::ValuesIn(kDisplays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
