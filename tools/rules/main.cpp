// pauta_rules                      the rules of play as JSON, for the score generator
// pauta_rules --perfect FILE...    per score file: its level (from nivel_N in its name) and the
//                                  points of a perfect run, as JSON lines
// The generator keeps the first output as tools/scores/rules.json; a test checks that it is
// current.

#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "content/level_table.h"
#include "content/musicxml.h"
#include "content/rules.h"
#include "support/score_file.h"

namespace {

using nlohmann::ordered_json;

ordered_json groups_of(unsigned groups) {
  ordered_json out = ordered_json::array();
  if (groups & content::kWhiteKeys) out.push_back("teclas_brancas");
  if (groups & content::kSharpKeys) out.push_back("teclas_sustenido");
  if (groups & content::kFlatKeys) out.push_back("teclas_bemol");
  return out;
}

ordered_json rules() {
  ordered_json j;
  j["steps_per_second"] = content::kStepsPerSecond;
  j["staff_vel"] = content::kStaffVel;
  j["units_per_quarter"] = content::kUnitsPerQuarter;
  j["reading_x"] = content::kReadingX;
  j["head_width"] = content::kHeadWidth;
  j["note_gap"] = content::kNoteGap;
  j["lead_in"] = content::kLevelLeadIn;
  j["lowest_key"] = content::kLowestKey;
  j["highest_key"] = content::kHighestKey;
  j["stars_per_level"] = content::kStarsPerLevel;
  ordered_json pages = ordered_json::array();
  for (const content::PageThreshold& t : content::kPageThresholds) {
    pages.push_back({{"stars", t.stars}, {"score", t.score}});
  }
  j["pages"] = pages;
  ordered_json levels = ordered_json::array();
  for (const content::LevelInfo& l : content::level_table()) {
    ordered_json row;
    row["level"] = l.level;
    row["lives"] = l.lives;
    row["bpm"] = l.bpm;
    row["groups"] = groups_of(l.groups);
    row["fermata"] = l.fermata;
    if (l.fermata) {
      row["fermata_bpm"] = l.fermata_bpm;
      row["after_fermata_bpm"] = l.after_fermata_bpm;
    }
    levels.push_back(row);
  }
  j["levels"] = levels;
  return j;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    std::cout << rules().dump(2) << '\n';
    return 0;
  }
  if (std::string(argv[1]) != "--perfect") {
    std::cerr << "usage: pauta_rules [--perfect FILE...]\n";
    return 2;
  }
  int status = 0;
  const std::regex level_file(R"(nivel_(\d+)\.musicxml$)");
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    std::smatch m;
    const auto info = std::regex_search(path, m, level_file)
                          ? content::level_info(std::stoi(m[1].str()))
                          : std::nullopt;
    if (!info) {
      std::cerr << path << ": not a level's score (nivel_N.musicxml, N from 1 to 48)\n";
      status = 1;
      continue;
    }
    try {
      const content::Score s = testsupport::read_score_file(path);
      std::cout << ordered_json{{"level", info->level},
                                {"perfect", content::perfect_score(s, *info)}}
                       .dump()
                << '\n';
    } catch (const content::ScoreError& e) {
      std::cerr << e.what() << '\n';
      status = 1;
    }
  }
  return status;
}
