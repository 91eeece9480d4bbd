#include <filesystem>
#include <memory>

#include "content/level_table.h"
#include "content/musicxml.h"
#include "game/game.h"
#include "game/levels/area_de_teste.h"
#include "game/levels/level_screen.h"

namespace game {

namespace {

// A level's screen from its score; a level whose score is not there yet says so.
std::unique_ptr<engine::Screen> make_level(engine::Runtime& rt, Game& game,
                                           const content::LevelInfo& info) {
  const std::string file = game.settings.data_dir + "/" + content::level_score_file(info.level);
  if (!std::filesystem::exists(file)) {
    return std::make_unique<ComingSoonScreen>(rt, game, info.level, "Em breve!");
  }
  try {
    auto score = std::make_shared<const content::Score>(content::read_musicxml_file(file));
    return std::make_unique<LevelScreen>(rt, game, info, std::move(score));
  } catch (const content::ScoreError& e) {
    rt.log().line(std::string("cannot open level: ") + e.what());
    return std::make_unique<ComingSoonScreen>(rt, game, info.level, "Em breve!");
  }
}

}  // namespace

void register_screens(Game& game) {
  auto& registry = game.runtime.screens().registry();
  registry.add(AreaDeTeste::kId, [&game](engine::Runtime& rt) {
    return std::make_unique<AreaDeTeste>(rt, game);
  });
  for (const content::LevelInfo& info : content::level_table()) {
    registry.add(content::level_screen(info.level),
                 [&game, info](engine::Runtime& rt) { return make_level(rt, game, info); });
  }
}

}  // namespace game
