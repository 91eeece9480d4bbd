#pragma once
// Which language the game speaks: the player's saved choice, else `"language"` of
// data/settings.json, else the system's locale as gettext reads it, else Portuguese.
// Main thread, at start-up.

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/game.h"

namespace app {

using GetEnv = std::function<const char*(const char*)>;

// The languages the environment asks for, best first, in gettext's order: the list in LANGUAGE
// (unless the locale is C or POSIX, where gettext ignores it), then the locale itself, from the
// first of LC_ALL, LC_MESSAGES and LANG that is set. Each as given ("en_US.UTF-8").
std::vector<std::string> locale_languages(const GetEnv& getenv);

// The first of `requests` that `available` (.po names: "pt_BR", "en") has, trying each as
// gettext does ("en_US.UTF-8@euro", then "en_US", then "en") and then any file of its language
// ("pt" finds "pt_BR"); Portuguese when none has one. One console line names the requests passed
// over, if any.
std::string pick_language(const std::vector<std::string>& requests,
                          const std::vector<std::string>& available, engine::Log& log);

// The .po files of data/i18n/, Portuguese first, then by name.
std::vector<std::string> bundled_languages(const engine::Assets& assets);

// Sets the game's languages and its language, and reads its texts.
void configure_language(game::Game& game, const GetEnv& getenv);

}  // namespace app
