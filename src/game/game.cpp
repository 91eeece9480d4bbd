#include "game/game.h"

#include "content/lesson_table.h"
#include "content/level_table.h"

namespace game {

Game::Game(engine::Runtime& runtime_, engine::DataDir& data_dir, const engine::Assets& assets_)
    : runtime(runtime_),
      assets(&assets_),
      CONTROLADOR(runtime_),
      Global(data_dir, runtime_.log(), kStarsFile, kLevelKeyPrefix),
      SAVE_SCORE(data_dir, runtime_.log(), kScoresFile, kLevelKeyPrefix),
      GlobalIniciante(data_dir, runtime_.log(), kLessonsFile, kLessonKeyPrefix),
      VIDAEXTRA(data_dir, runtime_.log()),
      transition(runtime_) {}

bool Game::lesson_ready(std::int64_t n) const {
  const content::LessonInfo* info = content::lesson_info(n);
  if (!info) return false;
  return assets->exists(info->staff_file);
}

void Game::load_texts() {
  constexpr const char* kFile = "i18n/pt_BR.po";
  const engine::ReadResult r = assets->read(kFile, 16u << 20);
  if (r.status == engine::ReadResult::Status::ok) {
    texts = content::Translations::parse(r.bytes);
  } else {
    texts = {};
    runtime.log().line("cannot read " + assets->where(kFile) + "; the texts show their keys");
  }
}

}  // namespace game
