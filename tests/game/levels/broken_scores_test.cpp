// Score files that cannot be played: the level or the hymn says so in one console line, shows
// that it cannot be played (the hymn: "Em breve!") in its place, and the game runs on. A score that
// can be played but whose accompaniment runs far past its melody opens with an accompaniment no
// longer than the melody.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/level_table.h"
#include "content/musicxml_doc.h"
#include "game/levels/hino_screen.h"
#include "game/levels/level_music.h"
#include "game/levels/level_screen.h"
#include "platform/posix/posix_assets.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

using namespace contenttest;

std::string dots(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "<dot/>";
  return out;
}

class BrokenScores : public testsupport::GameTest {
 protected:
  BrokenScores() {
    std::filesystem::create_directories(dir.path() / "levels");
    game.assets = &files;
    game::register_screens(game);
  }
  std::string plant(int level, const std::string& xml) {
    const auto path = dir.path() / content::level_score_file(level);
    testsupport::put(path, xml);
    return path.string();
  }
  // The one console line, which must start so.
  void expect_one_line(const std::string& start) {
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].starts_with(start)) << log.lines[0];
  }
  testsupport::TempDir dir;
  const posix::PosixAssets files{dir.path().string()};
};

// Each used to abort the game with std::domain_error when the level opened.
const std::string kSixtyOneDots = melody_xml({divisions(1) + note("C4", 1, dots(61))});

TEST_F(BrokenScores, ALevelSaysItCannotBePlayedInOneLineAndTheGameRunsOn) {
  const std::string file = plant(4, kSixtyOneDots);
  enter(content::level_screen(4).c_str());
  auto* screen = dynamic_cast<game::ComingSoonScreen*>(runtime.screens().current());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->aviso.text, "Indisponível: a partitura tem um erro.");
  expect_one_line("cannot open level: " + file + ", bar 1: part P1: a note with 61 dots");
  frames(30);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(BrokenScores, TheHymnSaysEmBreveInOneLine) {
  const std::string file = plant(6, kSixtyOneDots);
  enter(game::HinoScreen::kId);
  ASSERT_NE(dynamic_cast<game::ComingSoonScreen*>(runtime.screens().current()), nullptr);
  expect_one_line("cannot open the hymn: " + file + ", bar 1: part P1: a note with 61 dots");
}

TEST_F(BrokenScores, AFarForwardInTheAccompanimentRendersNoMoreThanTheMelody) {
  // Level 4 runs at 50 quarter notes a minute: the melody's four beats take 4.8 s.
  plant(
      4,
      score_xml(
          {PartXml{
               "P1",
               {divisions(1) + words("start") + note("C4", 4) + words("stop") + words("fim_jogo")},
               ""},
           PartXml{"P2", {divisions(1) + note("C3", 4) + forward(1000000) + note("G2", 4)}, ""}}));
  enter(content::level_screen(4).c_str());
  ASSERT_NE(dynamic_cast<game::LevelScreen*>(runtime.screens().current()), nullptr);
  const auto& notes = audio.music.at("musica/nivel_4");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_DOUBLE_EQ(notes[0].onset + notes[0].duration, 4.8);
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
