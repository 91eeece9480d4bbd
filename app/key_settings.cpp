#include "key_settings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/menus/links.h"

namespace app {

namespace {

constexpr const char* kOctavesKey = "key_octaves";
constexpr const char* kMicrophoneKey = "microphone";
constexpr const char* kNoteNamesKey = "note_names";

// settings.json as a JSON object; nothing when it is missing or no object (the reader of the
// makers' addresses reports that).
std::optional<nlohmann::json> settings_object(game::Game& game) {
  const std::optional<std::string> bytes = game::read_settings(game);
  auto doc = nlohmann::json::parse(bytes.value_or(""), nullptr, /*allow_exceptions=*/false);
  if (!bytes || !doc.is_object()) return std::nullopt;
  return doc;
}

// The boolean `key` of settings.json (read through the bundled files) into `value`; one console
// line when it is there but is not a boolean (`value` then stays, and `kept` says what that means
// for the player).
void read_flag(game::Game& game, const char* key, bool& value, const std::string& kept) {
  const auto doc = settings_object(game);
  if (!doc) return;
  const auto it = doc->find(key);
  if (it == doc->end()) return;
  if (it->is_boolean()) {
    value = it->get<bool>();
  } else {
    game.runtime.log().line(game.assets->where(game::kSettingsFile) + ": " + key +
                            " is neither true nor false; " + kept);
  }
}

}  // namespace

void load_key_settings(game::Game& game, const char* env) {
  engine::Log& log = game.runtime.log();
  bool& octaves = game.settings.key_octave_labels;
  read_flag(game, kOctavesKey, octaves,
            std::string("the keys ") + (octaves ? "show" : "leave out") + " their octaves");
  if (env == nullptr || *env == '\0') return;
  const std::string v = env;
  if (v == "1" || v == "0") {
    octaves = v == "1";
  } else {
    log.line("PAUTA_OCTAVES takes 1 (octaves on the keys) or 0 (none), not '" + v +
             "'; it is left out");
  }
}

void load_note_naming(game::Game& game) {
  const auto doc = settings_object(game);
  if (!doc) return;
  const auto it = doc->find(kNoteNamesKey);
  if (it == doc->end()) return;
  const std::string v = it->is_string() ? it->get<std::string>() : "?";
  if (v.empty()) {
    game.settings.note_naming = game::NoteNaming::language;
  } else if (v == "solfege") {
    game.settings.note_naming = game::NoteNaming::solfege;
  } else if (v == "letters") {
    game.settings.note_naming = game::NoteNaming::letters;
  } else {
    game.runtime.log().line(game.assets->where(game::kSettingsFile) + ": " + kNoteNamesKey +
                            " takes \"solfege\", \"letters\" or \"\" (the language's own), not " +
                            it->dump() + "; the keys carry the language's names");
  }
}

void load_microphone_default(game::Game& game) {
  bool on = false;
  read_flag(game, kMicrophoneKey, on, "the microphone starts off");
  game.microfone.set_default(on);
}

}  // namespace app
