#include "game/game.h"
#include "game/levels/area_de_teste.h"

namespace game {

void register_screens(Game& game) {
  auto& registry = game.runtime.screens().registry();
  registry.add(AreaDeTeste::kId, [&game](engine::Runtime& rt) {
    return std::make_unique<AreaDeTeste>(rt, game);
  });
}

}  // namespace game
