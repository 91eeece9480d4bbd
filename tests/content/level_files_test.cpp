// Score files on disk: the broken fixtures beside this test, and every level the game bundles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_table.h"
#include "content/musicxml.h"
#include "content/score_check.h"
#include "support/score_file.h"

namespace {

namespace fs = std::filesystem;

// The repository: from ctest's environment, else from this file's place in it (test discovery
// runs without that environment).
fs::path source_dir() {
  if (const char* dir = std::getenv("PAUTA_SOURCE_DIR"); dir != nullptr && *dir != '\0') return dir;
  return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

fs::path fixture(const std::string& name) {
  return source_dir() / "tests" / "content" / "fixtures" / name;
}

struct FixtureCase {
  const char* file;
  int level;
  std::string problem;  // "" when the score is fit for its level
  bool unreadable = false;
};
void PrintTo(const FixtureCase& c, std::ostream* os) {
  *os << c.file;
}

const std::vector<FixtureCase> kFixtures = {
    {"fit_for_level_1.musicxml", 1, ""},
    {"not_musicxml.musicxml", 1, "not_musicxml.musicxml: not well-formed XML: ", true},
    {"no_such_file.musicxml", 1, "no_such_file.musicxml: cannot open the file", true},
    {"melody_out_of_range.musicxml", 1,
     "melody_out_of_range.musicxml, bar 2: A5 (81) lies outside the keyboard"},
    {"missing_marker.musicxml", 1, "missing_marker.musicxml: marker 'fim_jogo' is missing"},
    {"markers_out_of_order.musicxml", 1,
     "markers_out_of_order.musicxml, bar 1: marker 'stop' comes before 'start'"},
};

class Fixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(Fixture, ReadAndChecked) {
  const FixtureCase& c = GetParam();
  const std::string path = fixture(c.file).string();
  if (c.unreadable) {
    try {
      testsupport::read_score_file(path);
      FAIL() << "read";
    } catch (const content::ScoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
    return;
  }
  const content::Score s = testsupport::read_score_file(path);
  EXPECT_EQ(s.path, path);
  const std::vector<std::string> problems =
      content::check_level_score(s, *content::level_info(c.level));
  if (c.problem.empty()) {
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
    return;
  }
  const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
    return p.find(c.problem) != std::string::npos;
  });
  EXPECT_TRUE(found) << testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(Files, Fixture, testing::ValuesIn(kFixtures), [](const auto& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
});

// The bundled levels, by level number.
std::map<int, fs::path> bundled_levels() {
  std::map<int, fs::path> levels;
  const fs::path dir = source_dir() / "data" / "levels";
  std::error_code ignored;
  if (!fs::is_directory(dir, ignored)) return levels;
  constexpr std::string_view kPrefix = "nivel_";
  constexpr std::string_view kSuffix = ".musicxml";
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ignored)) {
    const std::string file = e.path().filename().string();
    if (!file.starts_with(kPrefix) || !file.ends_with(kSuffix)) continue;
    const std::string digits =
        file.substr(kPrefix.size(), file.size() - kPrefix.size() - kSuffix.size());
    if (digits.empty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    levels[std::stoi(digits)] = e.path();
  }
  return levels;
}

std::vector<int> bundled_numbers() {
  std::vector<int> numbers;
  for (const auto& [n, path] : bundled_levels()) numbers.push_back(n);
  return numbers;
}

class BundledLevel : public testing::TestWithParam<int> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BundledLevel);

TEST_P(BundledLevel, FitsItsLevel) {
  const int n = GetParam();
  const std::optional<content::LevelInfo> info = content::level_info(n);
  ASSERT_TRUE(info.has_value()) << "no level " << n;
  const content::Score s = testsupport::read_score_file(bundled_levels().at(n).string());
  const std::vector<std::string> problems = content::check_level_score(s, *info);
  EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(Data, BundledLevel, testing::ValuesIn(bundled_numbers()),
                         [](const auto& info) { return "nivel_" + std::to_string(info.param); });

TEST(BundledPages, CompletePagesCanBeUnlocked) {
  const std::map<int, fs::path> levels = bundled_levels();
  int checked = 0;
  for (int page = 1; page * 8 <= content::kLevelCount; ++page) {
    std::vector<std::pair<content::Score, content::LevelInfo>> scores;
    for (int n = 8 * (page - 1) + 1; n <= 8 * page; ++n) {
      const auto found = levels.find(n);
      if (found == levels.end()) break;
      scores.emplace_back(testsupport::read_score_file(found->second.string()),
                          *content::level_info(n));
    }
    if (scores.size() < 8) continue;
    ++checked;
    const std::vector<std::string> problems = content::check_page_reachable(scores, page);
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
  }
  if (checked == 0) GTEST_SKIP() << "no complete page of levels under data/levels";
}

}  // namespace
