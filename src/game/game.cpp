#include "game/game.h"

#include <filesystem>

#include "content/lesson_table.h"
#include "content/level_table.h"

namespace game {

Game::Game(engine::Runtime& runtime_, engine::DataDir& data_dir)
    : runtime(runtime_),
      CONTROLADOR(runtime_),
      Global(data_dir, runtime_.log(), kStarsFile, kLevelKeyPrefix),
      SAVE_SCORE(data_dir, runtime_.log(), kScoresFile, kLevelKeyPrefix),
      GlobalIniciante(data_dir, runtime_.log(), kLessonsFile, kLessonKeyPrefix),
      VIDAEXTRA(data_dir, runtime_.log()),
      transition(runtime_),
      microfone(data_dir, runtime_.log()) {}

bool Game::lesson_ready(std::int64_t n) const {
  const content::LessonInfo* info = content::lesson_info(n);
  if (!info) return false;
  std::error_code ec;
  return std::filesystem::exists(settings.data_dir + "/" + info->staff_file, ec);
}

void Game::load_texts() {
  std::string problem;
  texts = content::Translations::load(settings.data_dir + "/i18n/pt_BR.po", problem);
  if (!problem.empty()) runtime.log().line(problem + "; the texts show their keys");
}

}  // namespace game
