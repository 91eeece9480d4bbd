// The level table against every row of the game's design, and the level helpers.

#include "content/level_table.h"

#include <gtest/gtest.h>

namespace {

using content::kFlatKeys;
using content::kSharpKeys;
using content::kWhiteKeys;

struct Row {
  int level, lives;
  unsigned groups;
  double bpm;
};

// Open values chosen: level 10 has 6 lives; bpm 52 (12), 58 (28), 69 (33), 45 (39), 69 (40),
// 55 (42).
constexpr Row kRows[] = {
    {1, 5, kWhiteKeys, 50},
    {2, 5, kWhiteKeys, 53},
    {3, 5, kWhiteKeys, 63},
    {4, 5, kWhiteKeys, 50},
    {5, 5, kWhiteKeys, 52.4},
    {6, 5, 0, 39.1},
    {7, 5, 0, 50},
    {8, 6, 0, 34.93},
    {9, 6, 0, 47.4},
    {10, 6, 0, 49.6},
    {11, 6, 0, 49.6},
    {12, 6, 0, 52},
    {13, 6, 0, 42.4},
    {14, 6, 0, 47.1},
    {15, 6, 0, 54.8},
    {16, 7, 0, 47},
    {17, 5, kFlatKeys | kWhiteKeys, 49.6},
    {18, 8, 0, 50},
    {19, 5, 0, 58},
    {20, 5, 0, 156},
    {21, 5, kSharpKeys | kWhiteKeys, 29.3},
    {22, 8, 0, 56},
    {23, 5, 0, 53},
    {24, 8, 0, 52},
    {25, 5, 0, 48.5},
    {26, 8, 0, 55.5},
    {27, 5, kSharpKeys | kWhiteKeys, 48},
    {28, 8, 0, 58},
    {29, 5, 0, 57.5},
    {30, 5, kSharpKeys | kWhiteKeys, 49},
    {31, 8, 0, 48.2},
    {32, 5, 0, 53.6},
    {33, 5, kSharpKeys | kWhiteKeys, 69},
    {34, 8, 0, 48.3},
    {35, 6, 0, 43},
    {36, 5, kFlatKeys | kWhiteKeys, 49.5},
    {37, 8, 0, 49},
    {38, 7, 0, 52.3},
    {39, 5, kFlatKeys | kWhiteKeys, 45},
    {40, 8, 0, 69},
    {41, 6, 0, 69},
    {42, 5, kFlatKeys | kWhiteKeys, 55},
    {43, 8, 0, 48},
    {44, 8, 0, 50.3},
    {45, 5, kFlatKeys | kWhiteKeys, 49},
    {46, 9, 0, 48.5},
    {47, 6, 0, 53.8},
    {48, 10, 0, 59},
};

TEST(LevelTable, MatchesEveryRow) {
  ASSERT_EQ(std::size(kRows), content::level_table().size());
  for (const Row& r : kRows) {
    const auto info = content::level_info(r.level);
    ASSERT_TRUE(info) << r.level;
    EXPECT_EQ(info->level, r.level);
    EXPECT_EQ(info->lives, r.lives) << r.level;
    EXPECT_EQ(info->groups, r.groups) << r.level;
    EXPECT_DOUBLE_EQ(info->bpm, r.bpm) << r.level;
    EXPECT_EQ(info->tutorial, r.level == 1);
    EXPECT_EQ(info->info_stays, r.level == 3);
    EXPECT_EQ(info->fermata, r.level == 16);
  }
  EXPECT_DOUBLE_EQ(content::level_info(16)->fermata_bpm, 20);
  EXPECT_DOUBLE_EQ(content::level_info(16)->after_fermata_bpm, 47.5);
}

TEST(LevelTable, ScreensAndPagesOfLevelNumbers) {
  EXPECT_EQ(content::level_screen(7), "cenas/nivel7/nivel_7");
  EXPECT_EQ(content::level_screen(48), "cenas/nivel48/nivel_48");
  EXPECT_EQ(content::level_screen(0), "");
  EXPECT_EQ(content::level_screen(49), "");
  EXPECT_FALSE(content::level_info(-1));
  const std::pair<int, int> pages[] = {{1, 1},  {8, 1},  {9, 2},  {16, 2}, {17, 3},
                                       {32, 4}, {33, 5}, {40, 5}, {41, 6}, {48, 6}};
  for (const auto& [level, page] : pages) EXPECT_EQ(content::level_page(level), page) << level;
}

}  // namespace
