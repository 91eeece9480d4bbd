#include "game/game.h"

namespace game {

Game::Game(engine::Runtime& runtime_, engine::DataDir& data_dir)
    : runtime(runtime_),
      CONTROLADOR(runtime_),
      Global(data_dir, runtime_.log(), kStarsFile, kLevelKeyPrefix),
      SAVE_SCORE(data_dir, runtime_.log(), kScoresFile, kLevelKeyPrefix),
      GlobalIniciante(data_dir, runtime_.log(), kLessonsFile, kLessonKeyPrefix),
      VIDAEXTRA(data_dir, runtime_.log()) {}

}  // namespace game
