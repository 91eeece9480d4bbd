/*
 * Sets up the game's shared state on one runtime and data directory, and answers questions that
 * depend on the settings and assets. Texts come from a language file chosen by settings.language,
 * which has to be set before load_texts().
 */
#include "game/game.h"

#include "content/lesson_table.h"
#include "content/level_table.h"

namespace game {

// The assets are kept as a pointer, so they must outlive the Game. Global and SAVE_SCORE take the
// same key prefix but different file names.
Game::Game(engine::Runtime& runtime_, engine::DataDir& data_dir, const engine::Assets& assets_)
    : runtime(runtime_),
      assets(&assets_),
      CONTROLADOR(runtime_),
      Global(data_dir, runtime_.log(), kStarsFile, kLevelKeyPrefix),
      SAVE_SCORE(data_dir, runtime_.log(), kScoresFile, kLevelKeyPrefix),
      GlobalIniciante(data_dir, runtime_.log(), kLessonsFile, kLessonKeyPrefix),
      VIDAEXTRA(data_dir, runtime_.log()),
      transition(runtime_),
      language(data_dir, runtime_.log()),
      microfone(data_dir, runtime_.log()),
      pieces(data_dir, runtime_.log()) {}

bool Game::lesson_ready(std::int64_t n) const {
  const content::LessonInfo* info = content::lesson_info(n);
  // A number without an entry in the lesson table counts as not ready, as does a lesson whose
  // staff file is absent.
  if (!info) return false;
  return assets->exists(info->staff_file);
}

std::array<std::string, 7> Game::note_names() const {
  static constexpr std::array<const char*, 7> kNoteNameKeys{
      "nota_do", "nota_re", "nota_mi", "nota_fa", "nota_sol", "nota_la", "nota_si"};
  static constexpr std::array<const char*, 7> kSolfegeKeys{
      "solfejo_do", "solfejo_re", "solfejo_mi", "solfejo_fa", "solfejo_sol", "solfejo_la",
      "solfejo_si"};
  static constexpr std::array<const char*, 7> kLetterKeys{
      "letra_do", "letra_re", "letra_mi", "letra_fa", "letra_sol", "letra_la", "letra_si"};
  // The three tables list the notes in the same order, so an index means the same note in any
  // naming. The setting is read at each call; a caller that keeps the array must ask again after a
  // change.
  const auto& keys = settings.note_naming == NoteNaming::solfege   ? kSolfegeKeys
                     : settings.note_naming == NoteNaming::letters ? kLetterKeys
                                                                   : kNoteNameKeys;
  std::array<std::string, 7> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = text(keys[i]);
  return out;
}

void Game::load_texts() {
  const std::string file = "i18n/" + settings.language + ".po";
  const engine::ReadResult r = assets->read(file, 16u << 20);
  if (r.status == engine::ReadResult::Status::ok) {
    texts = content::Translations::parse(r.bytes);
    // A parse problem is logged, but whatever was parsed stays in use.
    if (!texts.problem().empty()) runtime.log().line(assets->where(file) + ": " + texts.problem());
  } else {
    texts = {};
    runtime.log().line("cannot read " + assets->where(file) + "; the texts show their keys");
  }
}

void Game::choose_language(const std::string& code) {
  // Set first, because load_texts() builds the file name from it.
  settings.language = code;
  language.save(code);
  load_texts();
}

}  // namespace game
