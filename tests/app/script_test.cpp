// The scripted mode: the language, its checks before anything runs, and full runs of the test
// area through the real game.

#include "script/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/screen.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "script/runner.h"
#include "script_support.h"
#include "world.h"

namespace {

using apptest::run_script;
using nlohmann::json;

// The error a script stops with, "" when it checks out.
std::string check_error(const std::string& text) {
  try {
    app::ScriptRunner::check(app::parse_script(text), game::kFirstScreen);
  } catch (const app::ScriptError& e) {
    return e.what();
  }
  return "";
}

struct BadScript {
  const char* script;
  const char* error;  // the start of the message
};
void PrintTo(const BadScript& c, std::ostream* os) {
  *os << '"' << c.error << '"';
}

class ScriptChecks : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptChecks, StopBeforeAnythingRunsNamingTheLine) {
  const std::string err = check_error(GetParam().script);
  EXPECT_EQ(err.substr(0, std::string(GetParam().error).size()), GetParam().error) << err;
}

// Named by index: the cases hold pointers, whose values would change the names between runs.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptChecks,
    ::testing::Values(
        BadScript{"frames 1\njump 3\n", "line 2: unknown command 'jump'"},
        BadScript{"# comment\n\nframes\n", "line 3: expected 'frames N'"},
        BadScript{"frames -1\n", "line 1: frames needs a whole number"},
        BadScript{"frames 1.5\n", "line 1: frames needs a whole number"},
        BadScript{"seconds abc\n", "line 1: seconds needs a number"},
        BadScript{"autoplay maybe\n", "line 1: autoplay takes 'on' or 'off'"},
        BadScript{"goto cenas/nowhere\n", "line 1: unknown screen 'cenas/nowhere'"},
        BadScript{"down H4\n", "line 1: unknown key 'H4'"},
        BadScript{"tap nothing_here\n", "line 1: no object 'nothing_here'"},
        BadScript{"goto cenas/area_de_teste\ntap C4sus\n", "line 2: 'C4sus' is ambiguous"},
        BadScript{"goto cenas/area_de_teste\ntap player_375\n",
                  "line 2: 'player_375' is not a touch button"},
        BadScript{"goto cenas/area_de_teste\ndump nota99\n", "line 2: no object 'nota99'"},
        BadScript{"call CONTROLADOR.explode 1\n", "line 1: unknown operation"},
        BadScript{"call NOBODY.vidas -1\n", "line 1: unknown object 'NOBODY'"},
        BadScript{"call CONTROLADOR.vidas\n",
                  "line 1: CONTROLADOR.vidas takes 1 argument(s), not 0"},
        BadScript{"call Global.save_level 3 x\n", "line 1: 'x' is not a whole number"},
        BadScript{"set CONTROLADOR.treino_on yes\n",
                  "line 1: CONTROLADOR.treino_on is true or false"},
        BadScript{"set CONTROLADOR.score 1.5\n", "line 1: CONTROLADOR.score is a whole number"},
        BadScript{"set CONTROLADOR.nope 1\n", "line 1: unknown field"},
        BadScript{"set CONTROLADOR 1\n", "line 1: expected OBJECT.FIELD"},
        BadScript{"screenshot a.png\n", "line 1: screenshot needs the window"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Script, GoodScriptsCheckOut) {
  EXPECT_EQ(check_error("# a comment\n  frames 2  # trailing\ngoto cenas/area_de_teste\n"
                        "down C4sus\nup C4sus\n"
                        "tap teclas_sustenido/C4sus\ntap desativa_treino\ndump player_375\n"
                        "call Global.save_level 3 2\nset CONTROLADOR.treino_on true\n"
                        "goto cenas/area_de_teste\nautoplay on\nseconds 0.5\ndump\n"),
            "");
}

TEST(Script, AutoplayPlaysTheTestAreaToItsEndWithNothingLost) {
  const auto dumps = run_script("goto cenas/area_de_teste\nautoplay on\nseconds 20\ndump\n");
  ASSERT_EQ(dumps.size(), 1u);
  const json& d = dumps[0];
  EXPECT_EQ(d["screen"], "cenas/area_de_teste");
  EXPECT_EQ(d["CONTROLADOR"]["vida"], 5);
  EXPECT_EQ(d["CONTROLADOR"]["erros"], 5);
  EXPECT_GT(d["CONTROLADOR"]["score"].get<int>(), 500);
  std::vector<std::string> ends, losses;
  for (const auto& e : d["events"]) {
    const std::string name = e[0];
    if (name == "level_fail" || name == "notas_douradas" || name == "level_complete") {
      ends.push_back(name);
    }
    if (name == "menos_vida" || name == "score_erros" || name == "tente_novamente") {
      losses.push_back(name);
    }
  }
  EXPECT_EQ(ends, (std::vector<std::string>{"level_fail", "notas_douradas", "level_complete"}));
  EXPECT_TRUE(losses.empty());
}

TEST(Script, WithoutKeysTheRunFailsAndTheStaffStopsOneSecondLater) {
  // The sixth unplayed note leaves the head at about 11.1 s.
  const auto dumps = run_script(
      "goto cenas/area_de_teste\nseconds 11.3\ndump\ndump pauta\nseconds 1\ndump pauta\n"
      "seconds 5\ndump pauta\n");
  ASSERT_EQ(dumps.size(), 4u);
  const json& d = dumps[0];
  EXPECT_EQ(d["CONTROLADOR"]["vida"], 0);
  bool failed = false;
  for (const auto& e : d["events"]) failed = failed || e[0] == "tente_novamente";
  EXPECT_TRUE(failed);
  EXPECT_EQ(dumps[1]["vel"], 3.0);
  EXPECT_EQ(dumps[2]["vel"], 0.0);
  EXPECT_EQ(dumps[2]["x"], dumps[3]["x"]);  // it stays where it stopped
}

TEST(Script, DumpsMergeConsecutiveEventsAndReachTheProcessWideObjects) {
  const auto dumps = run_script(
      "call CONTROLADOR.add_score 1\ncall CONTROLADOR.add_score 1\ncall CONTROLADOR.add_erros -1\n"
      "call CONTROLADOR.add_score 5\nset CONTROLADOR.treino_on true\ncall Global.save_level 3 2\n"
      "set SAVE_SCORE.curLevel 7\ncall VIDAEXTRA.save_vidaextra 4\ndump\ndump\n");
  ASSERT_EQ(dumps.size(), 2u);
  const json& d = dumps[0];
  EXPECT_EQ(d["events"],
            json::parse(R"([["score_changed",2],["score_erros",1],["score_changed",1]])"));
  EXPECT_EQ(d["frame"], 0);
  EXPECT_EQ(d["CONTROLADOR"]["score"], 7);
  EXPECT_EQ(d["CONTROLADOR"]["treino_on"], true);
  EXPECT_EQ(d["Global"]["savedata"]["level3"], 2);
  EXPECT_EQ(d["SAVE_SCORE"]["curLevel"], 7);
  EXPECT_EQ(d["VIDAEXTRA"]["savedata"]["vida_extra"], 4);
  EXPECT_TRUE(dumps[1]["events"].empty());  // each dump lists what came since the last
}

TEST(Script, KeysAndTapsActAsTouchesWouldAtTheNextFrame) {
  const auto dumps = run_script(
      "goto cenas/area_de_teste\ndown C4\ndump player_375\nframes 1\ndump player_375\n"
      "up C4\nframes 1\ntap desativa_treino\nframes 1\ndump player_375\ndump\n");
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0]["touch_do4"], false);
  EXPECT_EQ(dumps[1]["touch_do4"], true);
  EXPECT_EQ(dumps[1]["path"], "player_375");
  EXPECT_EQ(dumps[2]["treino"], true);
  EXPECT_EQ(dumps[2]["touch_do4"], false);
  EXPECT_EQ(dumps[3]["CONTROLADOR"]["treino_on"], true);
}

TEST(Script, TappingAButtonThatIsHiddenByThenStopsTheRun) {
  EXPECT_THROW(
      run_script("goto cenas/area_de_teste\ntap desativa_treino\nframes 1\ntap desativa_treino\n"),
      app::ScriptError);
}

// `list` names every touch button of the screen as `tap` takes it, with its path and whether a
// finger can reach it, so a report can say which button did what.
TEST(Script, ListNamesTheButtonsOfTheScreenAsTapTakesThem) {
  app::HeadlessWorld world(app::memory_data_dir(), false);
  std::ostringstream out;
  app::HeadlessDriver driver(world.runtime);
  app::ScriptRunner runner(world.runtime, world.game, driver, out);
  runner.run(app::parse_script("list\ngoto cenas/nivel1/nivel_1\nframes 1\nlist\n"),
             game::kFirstScreen);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("IniciarApp\tIniciarApp\tshown\t\"Começar\"")) << out.str();
  EXPECT_TRUE(has("FecharPropaganda\tPropaganda/FecharPropaganda\thidden\t\"Voltar\""));
  // On level 1 the tutorial is up: the start button waits hidden; a name that two objects share
  // gets as much of its path as tells them apart.
  EXPECT_TRUE(has("start_nivel/start\thud/start_nivel/start\thidden\t\"Começar\"")) << out.str();
  EXPECT_TRUE(has("close_texto\ttopo/tutorial/close_texto\tshown\t\"Fechar\""));
  // Every name it gives, a tap takes.
  for (const std::string& l : lines) {
    const std::string name = l.substr(0, l.find('\t'));
    if (l.find("\tshown") == std::string::npos) continue;
    EXPECT_NO_THROW(app::ScriptRunner::check(
        app::parse_script("goto cenas/nivel1/nivel_1\ntap " + name + "\n"), game::kFirstScreen))
        << name;
  }
}

// With the layout check on, the first frame that shows a fault stops the run at the script's
// line, naming the fault.
TEST(Script, TheLayoutCheckStopsAtTheFirstFrameThatShowsAFault) {
  app::HeadlessWorld world(app::memory_data_dir(), false);
  world.runtime.screens().registry().add("test/sobrepostos", [](engine::Runtime& rt) {
    auto s = std::make_unique<engine::Screen>(rt, "test/sobrepostos");
    auto& a = s->make_child<engine::TouchButton>("volume", engine::Vec2{64, 64});
    a.set_position({100, 100});
    auto& b = s->make_child<engine::TouchButton>("pausa", engine::Vec2{64, 64});
    b.set_position({140, 120});
    b.hide();
    rt.after(*s, 0.1, [&b] { b.show(); });  // six frames in
    return s;
  });
  std::ostringstream out;
  app::HeadlessDriver driver(world.runtime);
  app::ScriptRunner runner(world.runtime, world.game, driver, out);
  runner.check_layout_of_every_frame(true);
  try {
    runner.run(app::parse_script("goto test/sobrepostos\nframes 3\nlist\nframes 10\n"),
               game::kFirstScreen);
    FAIL() << "no fault found";
  } catch (const app::LayoutError& e) {
    const std::string what = e.what();
    EXPECT_EQ(what.substr(0, 8), "line 4: ") << what;
    EXPECT_NE(what.find("\"volume\" (volume) overlaps the touch target pausa"), std::string::npos)
        << what;
  }
  EXPECT_EQ(world.runtime.frame_count(), 6);  // five clean frames, then the one with the fault
}

}  // namespace
