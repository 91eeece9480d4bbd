// A lesson whose staff file cannot be used: its card on the lesson pages writes one console line
// naming the file and what is wrong, the lesson does not open, and nothing is recorded; a lesson
// whose file is missing says em breve.

#include <gtest/gtest.h>

#include <string>

#include "content/musicxml_doc.h"
#include "game/lessons/lesson_screen.h"
#include "game/menus/main_screen.h"
#include "platform/posix/posix_assets.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

using testsupport::put;
using testsupport::TempDir;

struct BadFile {
  const char* name;
  std::string bytes;
  std::string problem;  // after the path
};
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

std::string two_parts(const std::string& p1, const std::string& p2) {
  using namespace contenttest;
  return score_xml({{"P1", {divisions(1) + p1}, ""}, {"P2", {divisions(1) + p2}, ""}});
}

const BadFile kBad[] = {
    {"not_xml", "<score-partwise><part", ": not well-formed XML"},
    {"off_the_keyboard",
     two_parts(contenttest::note("C4", 2) + contenttest::note("A5", 2), contenttest::note("C4", 4)),
     ", bar 1: A5 lies outside the keyboard (G3 to G5)"},
    {"no_notes", two_parts(contenttest::rest(4), contenttest::rest(4)), ": part P1 has no notes"},
};

class BadLessonFile : public testsupport::GameTest, public testing::WithParamInterface<BadFile> {
 protected:
  BadLessonFile() {
    std::filesystem::create_directories(dir.path() / "lessons");
    game.assets = &files;
    game::register_screens(game);
  }
  std::string file() const { return (dir.path() / "lessons" / "licao_3.musicxml").string(); }
  TempDir dir;
  const posix::PosixAssets files{dir.path().string()};
};

TEST_P(BadLessonFile, ItsCardSaysWhyOnceAndTheLessonStaysShut) {
  const BadFile& c = GetParam();
  put(file(), c.bytes);
  std::string problem;
  EXPECT_EQ(game::load_lesson_staff(game, *content::lesson_info(3), problem), nullptr);
  EXPECT_TRUE(problem.starts_with(file() + c.problem)) << problem;

  enter(game::kMainScreen);
  auto& main = dynamic_cast<game::MainScreen&>(*runtime.screens().current());
  game::LessonButton& card = main.container_aprender.button(3);
  EXPECT_FALSE(card.breve.visible()) << "a file is there: the card is no em breve";
  const auto files = data.files;
  log.lines.clear();
  card.press();
  card.release();
  frames(60);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "cannot open lesson 3: " + problem);
  EXPECT_EQ(runtime.screens().current()->identifier(), game::kMainScreen);
  EXPECT_FALSE(game.transition.anin.is_playing());
  EXPECT_EQ(data.files, files) << "nothing recorded";
}

INSTANTIATE_TEST_SUITE_P(Files, BadLessonFile, testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

class MissingLessonFile : public testsupport::GameTest {};

TEST_F(MissingLessonFile, SaysEmBreveAndCannotBeChosen) {
  TempDir dir;
  const posix::PosixAssets files(dir.path().string());
  game.assets = &files;
  EXPECT_FALSE(game.lesson_ready(5));
  game::register_screens(game);
  enter(game::kMainScreen);
  auto& main = dynamic_cast<game::MainScreen&>(*runtime.screens().current());
  EXPECT_TRUE(main.container_aprender.button(5).breve.visible());
  EXPECT_TRUE(main.container_aprender.button(5).disabled);
}

}  // namespace
