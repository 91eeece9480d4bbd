#pragma once
// The process-wide objects of the game, in one struct: the app makes one for the process, each
// test makes its own. Screens receive it by reference. Main thread only.

#include <array>
#include <string>
#include <vector>

#include "content/translations.h"
#include "engine/assets.h"
#include "engine/data_dir.h"
#include "engine/runtime.h"
#include "game/levels/level_scores.h"
#include "game/levels/piece_shelf.h"
#include "game/menus/transition.h"
#include "game/play/overlap_registry.h"
#include "game/play/pitch_table.h"
#include "game/state/controlador.h"
#include "game/state/language_store.h"
#include "game/state/microphone_setting.h"
#include "game/state/progress_store.h"

namespace game {

// Choices of the player and of the platform that screens read.
// Which names the keys and the panels give the notes: the language's own (Portuguese's
// solfège, English's letters), or either system whatever the language.
enum class NoteNaming { language, solfege, letters };

struct Settings {
  std::string language = "pt_BR";  // the texts' language: i18n/<language>.po of the assets
  // The languages with a .po in i18n/, Portuguese first: the language button steps through them.
  std::vector<std::string> languages{"pt_BR"};
  bool key_octave_labels = true;  // key labels with their octave: "dó4" instead of "dó"
  NoteNaming note_naming = NoteNaming::language;
  // The computer key that plays each keyboard key ("Z"); empty where there is none.
  std::array<std::string, kPitchCount> computer_keys;
};

// The makers' addresses: settings, read once from data/settings.json.
struct Links {
  std::string pix_key = "apoio@pauta.example";  // the Pix key: an e-mail address
  std::string social_url = "https://www.facebook.com/";
  std::string privacy_url = "https://pauta.example/privacidade";
};

struct Game {
  // Creates the four stores (each creates its file if missing, then reads it). `assets` are the
  // bundled files (levels/, lessons/, i18n/, settings.json).
  Game(engine::Runtime& runtime, engine::DataDir& data_dir, const engine::Assets& assets);

  engine::Runtime& runtime;
  const engine::Assets* assets;  // never null; a test may point it at files of its own
  Controlador CONTROLADOR;
  LevelStore Global;
  LevelStore SAVE_SCORE;
  LevelStore GlobalIniciante;
  ExtraLifeStore VIDAEXTRA;
  Transition transition;
  LanguageStore language;  // the player's choice of language, kept for the next start
  OverlapRegistry registry;
  Settings settings;
  content::Translations texts;  // the on-screen texts, by key
  Links links;
  MicrophoneSetting microfone;  // whether the microphone plays the keys, and how it stands
  LevelScores levels{assets, runtime.log()};  // read once a run, level by level
  PieceShelf pieces;  // the teacher's own pieces; the app gives it their folder
  // The privacy notice was closed with "Entendi": it shows once in each run of the program.
  bool privacy_notice_closed = false;

  // Reads the translation table of settings.language from the bundled files (one console line
  // if it is missing).
  void load_texts();
  // Speaks `code` from now on and keeps the choice for the next start; the screens built from now
  // on show its texts.
  void choose_language(const std::string& code);
  // Whether level n has a score that plays (its card opens it), and lesson n its staff file; the
  // others say em breve (or, for a broken score, that it cannot be played).
  bool level_ready(std::int64_t n) { return levels.get(n).state == LevelScores::State::ready; }
  bool lesson_ready(std::int64_t n) const;
  // A text by its key; the key itself when the table lacks it.
  std::string text(std::string_view key) const { return texts.get(key); }
  // The form of a plural text for the count n.
  std::string text(std::string_view key, std::uint64_t n) const { return texts.get(key, n); }
  // A text with its "{name}" filled in: text_with("nivel_titulo", "n", "3") is "Nível 3".
  std::string text_with(std::string_view key, std::string_view name, std::string_view value) const {
    return content::Translations::fill(text(key), name, value);
  }
  // The names of the seven notes from C, as the keys carry them ("dó" ... "si"; "C" ... "B").
  std::array<std::string, 7> note_names() const;  // the keyboard's NoteNames
};

// Registers every screen of the game with the runtime's screen registry.
void register_screens(Game& game);

inline constexpr const char* kStartScreen = "cenas/Cena_inicial";
// The screen the program opens on.
inline constexpr const char* kFirstScreen = kStartScreen;
inline constexpr const char* kMainScreen = "cenas/main_screen";

}  // namespace game
