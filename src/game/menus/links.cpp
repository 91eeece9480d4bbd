/*
 * Turns the settings file into the address fields of game.links, letting each value stand or fall
 * alone. The bytes are read and parsed first, and a failure in either step ends the load with one
 * line. Then a table pairs each JSON name with the field it fills and the test it must pass, and
 * the refusals are gathered for one closing line.
 */
#include "game/menus/links.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <vector>

namespace game {

namespace {

using nlohmann::json;

// An address for the browser: https, a host right after the scheme, and no blanks or control
// characters, as it is handed over as it stands.
bool is_https_address(const std::string& s) {
  constexpr std::string_view kScheme = "https://";
  if (s.size() <= kScheme.size() || !s.starts_with(kScheme)) return false;
  if (s[kScheme.size()] == '/') return false;
  // Read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and count as control
  // characters.
  for (const unsigned char c : s) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool is_key(const std::string& s) {
  // An empty text and one of blanks alone both fail; blanks around a real key pass and are stored
  // with it.
  return s.find_first_not_of(" \t\r\n") != std::string::npos;
}

struct Entry {
  const char* name;
  // A pointer to member, so one loop can fill different fields; a new address needs only a new
  // row.
  std::string Links::*field;
  bool (*fit)(const std::string&);
  const char* unfit;  // why a text value was refused
};

constexpr Entry kEntries[] = {
    {"pix_key", &Links::pix_key, is_key, "is empty"},
    {"social_url", &Links::social_url, is_https_address, "is not an https:// address"},
    {"privacy_url", &Links::privacy_url, is_https_address, "is not an https:// address"},
};

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

}  // namespace

std::optional<std::string> read_settings(const Game& game) {
  engine::ReadResult r = game.assets->read(kSettingsFile, 1u << 20);
  if (r.status != engine::ReadResult::Status::ok) return std::nullopt;
  return std::move(r.bytes);
}

void load_links(Game& game) {
  const std::string path = game.assets->where(kSettingsFile);
  engine::Log& log = game.runtime.log();
  const std::optional<std::string> bytes = read_settings(game);
  if (!bytes) {
    log.line("cannot read " + path + "; the Pix key and the addresses keep their examples");
    return;
  }
  // With exceptions off, broken text gives a discarded value instead of a throw, and the next test
  // catches it.
  const json doc = json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    log.line(path + " is not a JSON object; the Pix key and the addresses keep their examples");
    return;
  }
  std::vector<std::string> problems;
  for (const Entry& e : kEntries) {
    const auto it = doc.find(e.name);
    if (it == doc.end()) {
      problems.push_back(std::string(e.name) + " is missing");
    } else if (!it->is_string()) {
      // The type must be settled before the fit test, as get_ref throws on a value that is not a
      // string.
      problems.push_back(std::string(e.name) + " is not a text");
    } else if (!e.fit(it->get_ref<const std::string&>())) {
      problems.push_back(std::string(e.name) + " " + e.unfit);
    } else {
      game.links.*e.field = it->get<std::string>();
    }
  }
  if (!problems.empty()) {
    log.line(path + ": " + joined(problems) + "; keeping the example values for those");
  }
}

}  // namespace game
