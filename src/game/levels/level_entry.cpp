#include "game/levels/level_entry.h"

#include "game/state/saturating.h"

namespace game {

void run_level_entry(Game& game, std::int64_t level, std::int64_t lives) {
  Controlador& c = game.CONTROLADOR;
  c.vida_extra = game.VIDAEXTRA.savedata.get("vida_extra");
  c.vida = lives;
  c.vida_total = add_saturated(c.vida, c.vida_extra);
  c.erros = lives;
  c.score = 0;
  c.treino_on = false;
  c.pratica_on = false;
  game.Global.curLevel = level;
  game.SAVE_SCORE.curLevel = level;
}

}  // namespace game
