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
      language(data_dir, runtime_.log()) {}

bool Game::lesson_ready(std::int64_t n) const {
  const content::LessonInfo* info = content::lesson_info(n);
  if (!info) return false;
  std::error_code ec;
  return std::filesystem::exists(settings.data_dir + "/" + info->staff_file, ec);
}

std::array<std::string, 7> Game::note_names() const {
  static constexpr std::array<const char*, 7> kNoteNameKeys{
      "nota_do", "nota_re", "nota_mi", "nota_fa", "nota_sol", "nota_la", "nota_si"};
  std::array<std::string, 7> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = text(kNoteNameKeys[i]);
  return out;
}

void Game::load_texts() {
  std::string problem;
  const std::string file = settings.data_dir + "/i18n/" + settings.language + ".po";
  texts = content::Translations::load(file, problem);
  if (!problem.empty()) runtime.log().line(problem + "; the texts show their keys");
  if (!texts.problem().empty()) runtime.log().line(file + ": " + texts.problem());
}

void Game::choose_language(const std::string& code) {
  settings.language = code;
  language.save(code);
  load_texts();
}

}  // namespace game
