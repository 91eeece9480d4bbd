#include <exception>
#include <memory>
#include <string>

#include "content/lesson_table.h"
#include "content/level_table.h"
#include "content/musicxml.h"
#include "game/game.h"
#include "game/lessons/lesson_screen.h"
#include "game/levels/area_de_teste.h"
#include "game/levels/hino_screen.h"
#include "game/levels/level_screen.h"
#include "game/levels/piece_run.h"
#include "game/menus/main_screen.h"
#include "game/menus/start_screen.h"

namespace game {

namespace {

// The screen that `make` builds on the score in `file`. A score that cannot be read or laid out
// gives one console line naming the file and what is wrong, and an "Em breve!"
// screen in its place: the game runs on.
template <class Make>
std::unique_ptr<engine::Screen> on_score(engine::Runtime& rt, Game& game, const std::string& name,
                                         const std::string& what, const std::string& id,
                                         const std::string& title, Make&& make) {
  std::string problem;
  try {
    return make(std::make_shared<const content::Score>(read_score(*game.assets, name)));
  } catch (const content::ScoreError& e) {
    problem = e.what();  // names the file already
  } catch (const std::exception& e) {
    problem = game.assets->where(name) + ": " + e.what();
  }
  rt.log().line("cannot open " + what + ": " + problem);
  return std::make_unique<ComingSoonScreen>(rt, game, id, title, game.text("em_breve_aviso"));
}

// A level's screen from its score; a level whose score is not there yet says so, and one whose
// score cannot be played says that (the console line came when its score was first read).
std::unique_ptr<engine::Screen> make_level(engine::Runtime& rt, Game& game,
                                           const content::LevelInfo& info) {
  const std::string id = content::level_screen(info.level);
  const std::string title = game.text_with("nivel_titulo", "n", std::to_string(info.level));
  const LevelScores::Entry& e = game.levels.get(info.level);
  switch (e.state) {
    case LevelScores::State::missing:
      return std::make_unique<ComingSoonScreen>(rt, game, id, title, game.text("em_breve_aviso"));
    case LevelScores::State::broken:
      return std::make_unique<ComingSoonScreen>(rt, game, id, title,
                                                game.text("nivel_indisponivel"));
    case LevelScores::State::ready:
      break;
  }
  try {
    return std::make_unique<LevelScreen>(rt, game, info, e.score);
  } catch (const std::exception& err) {
    rt.log().line("cannot open level: " + std::string(err.what()));
    return std::make_unique<ComingSoonScreen>(rt, game, id, title, game.text("nivel_indisponivel"));
  }
}

// The hymn stage plays level 6's score, the Doxology, at its own fixed speed.
std::unique_ptr<engine::Screen> make_hino(engine::Runtime& rt, Game& game) {
  return on_score(
      rt, game, content::level_score_file(6), "the hymn", HinoScreen::kId, game.text("botao_hino"),
      [&](auto score) { return std::make_unique<HinoScreen>(rt, game, std::move(score)); });
}

// A lesson's screen from its staff; a lesson whose file is not there says em breve, and one whose
// file cannot be used says so on the console and offers the way home.
std::unique_ptr<engine::Screen> make_lesson(engine::Runtime& rt, Game& game,
                                            const content::LessonInfo& info) {
  const std::string title = game.text_with("licao_titulo", "n", std::to_string(info.number));
  if (!game.lesson_ready(info.number)) {
    return std::make_unique<ComingSoonScreen>(rt, game, info.screen, title,
                                              game.text("em_breve_aviso"));
  }
  std::string problem;
  auto staff = load_lesson_staff(game, info, problem);
  if (!staff) {
    rt.log().line("cannot open lesson " + std::to_string(info.number) + ": " + problem);
    return std::make_unique<ComingSoonScreen>(rt, game, info.screen, title,
                                              game.text("licao_indisponivel"));
  }
  return std::make_unique<LessonScreen>(rt, game, info, std::move(staff));
}

}  // namespace

void register_screens(Game& game) {
  auto& registry = game.runtime.screens().registry();
  registry.add(kStartScreen,
               [&game](engine::Runtime& rt) { return std::make_unique<StartScreen>(rt, game); });
  registry.add(kMainScreen,
               [&game](engine::Runtime& rt) { return std::make_unique<MainScreen>(rt, game); });
  registry.add(AreaDeTeste::kId,
               [&game](engine::Runtime& rt) { return std::make_unique<AreaDeTeste>(rt, game); });
  registry.add(HinoScreen::kId, [&game](engine::Runtime& rt) { return make_hino(rt, game); });
  for (const content::LessonInfo& info : content::lesson_table()) {
    registry.add(info.screen,
                 [&game, &info](engine::Runtime& rt) { return make_lesson(rt, game, info); });
  }
  for (std::int64_t n = 1; n <= kMaxPieces; ++n) {
    registry.add(piece_screen(n),
                 [&game, n](engine::Runtime& rt) { return make_piece_screen(rt, game, n); });
  }
  for (const content::LevelInfo& info : content::level_table()) {
    registry.add(content::level_screen(info.level),
                 [&game, info](engine::Runtime& rt) { return make_level(rt, game, info); });
  }
}

}  // namespace game
