#pragma once
// The makers' addresses, read once at start from the bundled settings.json:
//   {"pix_key": "...", "social_url": "https://...", "privacy_url": "https://..."}
// The Pix key is the makers' key in the Pix system (an e-mail address); the two addresses are
// opened in the browser, so only https:// ones are taken. Main thread only.

#include <optional>
#include <string>

#include "game/game.h"

namespace game {

// Fills game.links from the settings file. A missing or unreadable file, text that is not a JSON
// object, or a value that is not fit (absent, not a string, an empty key, an address that is not
// https://) writes one console line naming what was wrong; those values keep their built-in
// examples, the fit ones are taken.
void load_links(Game& game);

// The bundled settings file's bytes; nothing when it cannot be read. Its name in the bundled
// files is kSettingsFile.
inline constexpr const char* kSettingsFile = "settings.json";
std::optional<std::string> read_settings(const Game& game);

}  // namespace game
