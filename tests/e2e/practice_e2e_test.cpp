// Practice in the real program, headless, reached from the menus: keys pressed two seconds after
// the staff stops at each note of level 2 hit every note, cost nothing and store nothing; and
// autoplay plays practice through without a wait and with the level's perfect score.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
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
using testsupport::TempDir;

constexpr int kLevel = 2;

content::Score level_score() {
  return testsupport::read_score_file(std::string(PAUTA_SOURCE_PATH) + "/data/" +
                                      content::level_score_file(kLevel));
}

std::string key_name(int midi) {
  static const char* kNames[] = {"C",    "Csus", "D",    "Dsus", "E",    "F",
                                 "Fsus", "G",    "Gsus", "A",    "Asus", "B"};
  return kNames[midi % 12] + std::to_string(midi / 12 - 1);
}

// The walk into level 2 with practice on, and for each onset of the melody: two seconds after the
// note has reached the line, its keys down, held for most of the time to the next onset, then up.
std::string late_keys_script(std::size_t& stops) {
  const content::Score score = level_score();
  const content::LevelInfo info = *content::level_info(kLevel);
  const content::TempoMap tempo = content::TempoMap::of(score, info);
  std::map<double, std::vector<int>> onsets;  // beat to the MIDI keys starting there
  for (const content::MelodyNote& m : content::melody_notes(score)) {
    if (!m.cue) onsets[m.beat].push_back(m.midi);
  }
  stops = onsets.size();
  std::ostringstream s;
  s << "tap IniciarApp\nseconds 2\ntap fechar_lgpd\nseconds 1\ntap levels\nseconds 1\n"
    << "tap iniciante/level" << kLevel << "\nseconds 1\ntap desativa_pratica\nframes 1\n"
    << "tap start_nivel/start\n";
  // From the start button to the first note on the line: the countdown and a beat of lead-in.
  double to_arrival = 4 * 60 / info.bpm + tempo.seconds_at(onsets.begin()->first);
  for (auto it = onsets.begin(); it != onsets.end(); ++it) {
    s << "seconds " << to_arrival + 2 << "\n";
    for (int k : it->second) s << "down " << key_name(k) << "\n";
    const auto next = std::next(it);
    const double gap =
        next == onsets.end() ? 2 : tempo.seconds_at(next->first) - tempo.seconds_at(it->first);
    s << "seconds " << 0.8 * gap << "\n";
    for (int k : it->second) s << "up " << key_name(k) << "\n";
    to_arrival = 0.2 * gap;
  }
  s << "seconds 6\ndump player_375\ndump pauta\ndump\n";
  return s.str();
}

TEST(PracticeWalk, KeysTwoSecondsLateHitEveryNoteOfLevelTwoAndNothingIsStored) {
  TempDir dir;
  std::size_t stops = 0;
  const std::string script = late_keys_script(stops);
  const auto path = dir.path() / "late.pauta";
  std::ofstream(path) << script;
  const auto run = e2e::run_walk(dir, path.string());
  ASSERT_EQ(run.status, 0) << run.console;
  ASSERT_EQ(run.dumps.size(), 3u) << run.console;
  const json& player = run.dumps[0];
  const json& staff = run.dumps[1];
  const json& state = run.dumps[2];
  EXPECT_EQ(player["pratica"], true);
  EXPECT_EQ(player["notas_perdidas"], 0);
  EXPECT_EQ(staff["waits"], stops);
  EXPECT_GT(state["CONTROLADOR"]["score"].get<int>(), 0);
  EXPECT_EQ(state["CONTROLADOR"]["vida"], 5);
  EXPECT_EQ(state["CONTROLADOR"]["erros"], 5);
  EXPECT_EQ(state["Global"]["savedata"]["level2"], 0);
  EXPECT_EQ(state["SAVE_SCORE"]["savedata"]["level2"], 0);
}

TEST(PracticeWalk, TheSwitchFromTheMenusAndAutoplayPlayPracticeWithoutAWait) {
  TempDir dir;
  const auto run = e2e::run_walk(dir, "practice_autoplay.pauta");
  ASSERT_EQ(run.status, 0) << run.console;
  ASSERT_EQ(run.dumps.size(), 5u) << run.console;
  const auto& d = run.dumps;
  EXPECT_EQ(d[0]["pratica"], true);
  EXPECT_EQ(d[1]["pratica"], false);
  EXPECT_EQ(d[2]["notas_perdidas"], 0);
  EXPECT_EQ(d[3]["waits"], 0);
  const json& c = d[4]["CONTROLADOR"];
  EXPECT_EQ(c["pratica_on"], true);
  EXPECT_EQ(c["score"], content::perfect_score(level_score(), *content::level_info(kLevel)));
  EXPECT_EQ(d[4]["Global"]["savedata"]["level2"], 0);
  EXPECT_EQ(d[4]["SAVE_SCORE"]["savedata"]["level2"], 0);
}

}  // namespace
