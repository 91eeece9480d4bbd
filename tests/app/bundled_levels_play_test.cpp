// Every bundled level played through the real game, headless, by the script's autoplay: it ends
// with three stars and the stored best score is the rules' perfect score, to the point; played
// with no keys at all it fails by the lives rule.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "content/level_table.h"
#include "content/musicxml.h"
#include "content/rules.h"
#include "content/timing.h"
#include "script_support.h"
#include "support/score_file.h"
#include "world.h"

namespace {

using apptest::run_script;

std::string score_file(int n) {
  return app::data_dir() + "/" + content::level_score_file(n);
}

// Game seconds from the screen's entry to a few seconds past the end of the score: the
// countdown and the lead-in (four beats), then the music up to the end marker.
double run_seconds(const content::Score& s, const content::LevelInfo& info) {
  const content::Marker* end = s.marker("fim_jogo");
  const double music = content::TempoMap::of(s, info).seconds_at(end ? end->at : s.length);
  return 4 * 60 / info.bpm + music + 4;
}

std::string play_script(int n, double seconds, bool keys) {
  const std::string screen = content::level_screen(n);
  std::string s = "goto " + screen + "\n";
  if (n == 1) s += "tap close_texto\nframes 1\n";
  s += "tap start_nivel/start\n";
  if (keys) s += "autoplay on\n";
  return s + "seconds " + std::to_string(seconds) + "\ndump\n";
}

class EveryLevel : public testing::TestWithParam<int> {};

TEST_P(EveryLevel, HasItsScore) {
  EXPECT_TRUE(std::filesystem::exists(score_file(GetParam()))) << score_file(GetParam());
}

TEST_P(EveryLevel, PlayedPerfectlyItEarnsThreeStarsAndThePerfectScore) {
  const int n = GetParam();
  const content::Score s = testsupport::read_score_file(score_file(n));
  const content::LevelInfo info = *content::level_info(n);
  const auto d = run_script(play_script(n, run_seconds(s, info), true));
  ASSERT_EQ(d.size(), 1u);
  const std::string key = "level" + std::to_string(n);
  EXPECT_EQ(d[0]["SAVE_SCORE"]["savedata"][key].get<std::int64_t>(),
            content::perfect_score(s, info));
  EXPECT_EQ(d[0]["Global"]["savedata"][key], 3);
  EXPECT_EQ(d[0]["CONTROLADOR"]["erros"], info.lives);
}

TEST_P(EveryLevel, PlayedWithNoKeysItFailsByTheLivesRule) {
  const int n = GetParam();
  const content::Score s = testsupport::read_score_file(score_file(n));
  const content::LevelInfo info = *content::level_info(n);
  const auto d = run_script(play_script(n, run_seconds(s, info), false));
  ASSERT_EQ(d.size(), 1u);
  const std::string key = "level" + std::to_string(n);
  EXPECT_EQ(d[0]["Global"]["savedata"][key], 0);
  EXPECT_EQ(d[0]["SAVE_SCORE"]["savedata"][key], 0);
  // The try-again notice took the player back to the main screen.
  EXPECT_EQ(d[0]["screen"], "cenas/main_screen");
}

INSTANTIATE_TEST_SUITE_P(Bundled, EveryLevel, testing::Range(1, content::kLevelCount + 1),
                         [](const auto& info) { return "nivel_" + std::to_string(info.param); });

}  // namespace
