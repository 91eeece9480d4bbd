/*
 * Chooses the game's language at start-up and loads its texts. configure_language() gathers
 * requests in order of preference, from the saved choice, the settings file and the environment,
 * and pick_language() takes the first that a bundled file can meet. The texts are loaded last,
 * once the list of languages and the chosen one are in the settings.
 */
#include "language.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/menus/links.h"

namespace app {

namespace {

constexpr char kPortuguese[] = "pt_BR";

bool set(const char* v) {
  return v != nullptr && *v != '\0';
}

// "en_US.UTF-8@euro" as gettext tries it: whole, without the codeset, without the territory.
std::vector<std::string> variants(const std::string& request) {
  std::vector<std::string> out{request};
  auto add = [&out](std::string v) {
    if (!v.empty() && std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  };
  // Where a mark is absent, find() gives npos and substr(0, npos) keeps the whole string, so a
  // plain "en" passes every cut unchanged and add() drops the repeats.
  std::string base = request.substr(0, request.find('@'));
  add(base);
  base = base.substr(0, base.find('.'));
  add(base);
  add(base.substr(0, base.find('_')));
  return out;
}

std::string language_part(const std::string& code) {
  return code.substr(0, code.find_first_of("_.@"));
}

// `"language"` of data/settings.json; empty when absent or empty (a value that is no text is
// told and left out).
std::string settings_language(const engine::Assets& assets, engine::Log& log) {
  const engine::ReadResult r = assets.read(game::kSettingsFile, 1u << 20);
  if (r.status != engine::ReadResult::Status::ok) return {};
  const std::string path = assets.where(game::kSettingsFile);
  // Without exceptions, broken JSON gives a discarded value, which the is_object() test turns away
  // as well.
  const auto doc = nlohmann::json::parse(r.bytes, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return {};
  const auto it = doc.find("language");
  if (it == doc.end()) return {};
  if (!it->is_string()) {
    log.line(path + ": language is not a text (\"en\", \"pt_BR\", or \"\" for the system's)");
    return {};
  }
  return it->get<std::string>();
}

}  // namespace

std::vector<std::string> locale_languages(const GetEnv& getenv) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A variable set to nothing counts as unset, so an empty LC_ALL lets LC_MESSAGES or LANG
    // decide.
    if (const char* v = getenv(name); set(v)) {
      locale = v;
      break;
    }
  }
  std::vector<std::string> out;
  // The C locale ("C", "C.UTF-8", "POSIX") asks for no language: the texts stay Portuguese.
  if (locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX") return out;
  // With LANGUAGE "pt_BR:en" and LANG "en_US.UTF-8" the result is pt_BR, en, en_US.UTF-8.
  if (const char* list = getenv("LANGUAGE"); set(list)) {
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ':');) {
      if (!item.empty()) out.push_back(item);
    }
  }
  out.push_back(locale);
  return out;
}

std::string pick_language(const std::vector<std::string>& requests,
                          const std::vector<std::string>& available, engine::Log& log) {
  auto has = [&available](const std::string& code) {
    return std::find(available.begin(), available.end(), code) != available.end();
  };
  auto found = [&](const std::string& request) -> std::string {
    for (const std::string& v : variants(request)) {
      if (has(v)) return v;
    }
    // "pt_PT" finds neither itself nor "pt", then meets "pt_BR" because both begin with "pt".
    // Among several files of one language, the first in `available` wins.
    for (const std::string& code : available) {
      if (language_part(code) == language_part(request)) return code;
    }
    return {};
  };
  std::string missing;  // the requests passed over, for the console line
  std::string picked;
  for (const std::string& request : requests) {
    picked = found(request);
    if (!picked.empty()) break;
    missing += (missing.empty() ? "" : ", ") + request;
  }
  if (picked.empty()) picked = kPortuguese;
  if (!missing.empty()) {
    log.line("no texts for " + missing + " in i18n/; the game speaks " +
             (picked == kPortuguese ? std::string("Portuguese") : picked));
  }
  return picked;
}

std::vector<std::string> bundled_languages(const engine::Assets& assets) {
  std::vector<std::string> out;
  for (const std::string& name : assets.list("i18n")) {
    if (name.size() > 3 && name.ends_with(".po")) out.push_back(name.substr(0, name.size() - 3));
  }
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
    // Portuguese goes first when just one of the two names is Portuguese; otherwise names decide.
    // Equal names give false, as std::sort requires.
    return (a == kPortuguese) != (b == kPortuguese) ? a == kPortuguese : a < b;
  });
  // Keeps pt_BR at the front even when its file is not listed, so the list is never empty and
  // holds the fallback of pick_language().
  if (out.empty() || out.front() != kPortuguese) out.insert(out.begin(), kPortuguese);
  return out;
}

void configure_language(game::Game& game, const GetEnv& getenv) {
  engine::Log& log = game.runtime.log();
  game.settings.languages = bundled_languages(*game.assets);
  std::vector<std::string> requests;
  if (!game.language.language().empty()) requests.push_back(game.language.language());
  if (std::string s = settings_language(*game.assets, log); !s.empty()) {
    requests.push_back(s);
  }
  for (std::string& l : locale_languages(getenv)) requests.push_back(std::move(l));
  game.settings.language = pick_language(requests, game.settings.languages, log);
  game.load_texts();
}

}  // namespace app
