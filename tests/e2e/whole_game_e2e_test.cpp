// The whole game as a new player would play it, in the real program, headless: from the start
// screen through all 48 levels in order, each played perfectly and left through its completion
// panel's "next", the level view visited at the end of every page: each page unlocks by its
// thresholds and the view moves on to the next one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "content/level_table.h"
#include "content/musicxml.h"
#include "content/rules.h"
#include "content/timing.h"
#include "e2e/walk_support.h"
#include "support/score_file.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

constexpr const char* kPages[] = {"iniciante",   "basico",      "intermediario",
                                  "vinte_cinco", "trinta_tres", "quarenta_um"};

std::string score_file(int n) {
  return std::string(PAUTA_SOURCE_PATH) + "/data/" + content::level_score_file(n);
}

// Game seconds from a level's entry to a little past the end of its score.
double run_seconds(int n) {
  const content::Score s = testsupport::read_score_file(score_file(n));
  const content::LevelInfo info = *content::level_info(n);
  const content::Marker* end = s.marker("fim_jogo");
  return 4 * 60 / info.bpm + content::TempoMap::of(s, info).seconds_at(end ? end->at : s.length) +
         2;
}

// The walk, and the levels' perfect scores by the rules.
std::string whole_game_script(std::vector<std::int64_t>& perfect) {
  std::ostringstream s;
  s << "tap IniciarApp\nseconds 2\ntap fechar_lgpd\nseconds 1\ntap levels\nseconds 1\n"
    << "tap iniciante/level1\nseconds 1\ntap close_texto\nframes 1\n";
  for (int n = 1; n <= content::kLevelCount; ++n) {
    const content::Score score = testsupport::read_score_file(score_file(n));
    perfect.push_back(content::perfect_score(score, *content::level_info(n)));
    s << "tap start_nivel/start\nautoplay on\nseconds " << run_seconds(n) << "\nautoplay off\n";
    if (n % 8 != 0) {
      s << "tap levelComplate/next\nseconds 2\n";
      continue;
    }
    // The end of a page: to the level view, which shows the next page (or the last one).
    s << "tap levelComplate/levels\nseconds 3\ndump container_level\n";
    if (n < content::kLevelCount) {
      s << "tap container_level/back\nframes 1\ndump container_level/lock\ndump "
           "container_level/next\n"
        << "tap container_level/next\nframes 1\n"
        << "tap " << kPages[n / 8] << "/level" << n + 1 << "\nseconds 1\n";
    } else {
      s << "dump container_level/lock\ndump container_level/next\n";
    }
  }
  return s.str() + "dump\n";
}

TEST(WholeGame, ANewPlayerPlaysAllFortyEightLevelsAndEveryPageUnlocks) {
  testsupport::TempDir dir;
  std::vector<std::int64_t> perfect;
  const std::string script = (dir.path() / "game.pauta").string();
  std::ofstream(script) << whole_game_script(perfect);
  const e2e::WalkRun run = e2e::run_walk(dir, script);
  ASSERT_EQ(run.status, 0) << run.console;
  const std::vector<json>& d = run.dumps;
  ASSERT_EQ(d.size(), 5u * 3 + 3 + 1) << run.console;

  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::size_t at = 3 * static_cast<std::size_t>(page - 1);
    const json& view = d[at];
    // The view comes in on the next page once this page's stars reach the cascade's 20.
    EXPECT_EQ(view["next_level"], page < 6 ? page + 1 : 6);
    const json& lock = d[at + 1];
    const json& next = d[at + 2];
    EXPECT_EQ(lock["visible_in_tree"], false) << "page " << page << " stays locked";
    EXPECT_EQ(next["visible_in_tree"], page < 6);
  }
  const json& end = d.back();
  std::int64_t total = 0;
  for (int n = 1; n <= content::kLevelCount; ++n) {
    const std::string key = "level" + std::to_string(n);
    EXPECT_EQ(end["Global"]["savedata"][key], 3) << key;
    EXPECT_EQ(end["SAVE_SCORE"]["savedata"][key], perfect[static_cast<std::size_t>(n - 1)]) << key;
    total += perfect[static_cast<std::size_t>(n - 1)];
  }
  EXPECT_GT(total, 0);
}

}  // namespace
