#include "key_settings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/menus/links.h"

namespace app {

namespace {
constexpr const char* kKey = "key_octaves";
}  // namespace

void load_key_settings(game::Game& game, const char* env) {
  engine::Log& log = game.runtime.log();
  const std::string path = game.assets->where(game::kSettingsFile);
  const std::optional<std::string> bytes = game::read_settings(game);
  const auto doc = nlohmann::json::parse(bytes.value_or(""), nullptr, /*allow_exceptions=*/false);
  if (bytes && doc.is_object()) {
    if (const auto it = doc.find(kKey); it != doc.end()) {
      if (it->is_boolean()) {
        game.settings.key_octave_labels = it->get<bool>();
      } else {
        log.line(path + ": " + kKey + " is neither true nor false; the keys " +
                 (game.settings.key_octave_labels ? "show" : "leave out") + " their octaves");
      }
    }
  }
  if (env == nullptr || *env == '\0') return;
  const std::string v = env;
  if (v == "1" || v == "0") {
    game.settings.key_octave_labels = v == "1";
  } else {
    log.line("PAUTA_OCTAVES takes 1 (octaves on the keys) or 0 (none), not '" + v +
             "'; it is left out");
  }
}

}  // namespace app
