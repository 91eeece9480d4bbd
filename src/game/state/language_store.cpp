#include "game/state/language_store.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {
constexpr std::size_t kMaxBytes = 4096;  // {"language": "pt_BR"} and room to spare
}  // namespace

LanguageStore::LanguageStore(engine::DataDir& dir, engine::Log& log) : dir_(dir), log_(log) {
  const engine::ReadResult r = dir_.read(kLanguageFile, kMaxBytes);
  using Status = engine::ReadResult::Status;
  if (r.status == Status::missing) return;
  const std::string path = dir_.path_of(kLanguageFile);
  if (r.status != Status::ok) {
    unreadable_ = true;
    log_.line(path + " cannot be read (" + r.reason + "); the language comes from the system");
    return;
  }
  const auto doc = nlohmann::json::parse(r.bytes, nullptr, /*allow_exceptions=*/false);
  const auto it = doc.is_object() ? doc.find("language") : doc.end();
  if (!doc.is_object() || it == doc.end() || !it->is_string()) {
    malformed_ = true;
    log_.line(path + " holds no {\"language\": \"...\"}; the language comes from the system");
    return;
  }
  language_ = it->get<std::string>();
}

void LanguageStore::save(std::string language) {
  language_ = std::move(language);
  const std::string path = dir_.path_of(kLanguageFile);
  if (unreadable_) {
    log_.line(path +
              " could not be read, so it is not written over; the language choice lasts "
              "this run only");
    return;
  }
  if (malformed_) {
    if (!dir_.move_aside(kLanguageFile)) {
      log_.line(path + " cannot be moved aside; the language choice lasts this run only");
      return;
    }
    malformed_ = false;
  }
  if (!dir_.write(kLanguageFile, nlohmann::json{{"language", language_}}.dump() + "\n")) {
    log_.line(path + " cannot be written; the language choice lasts this run only");
  }
}

}  // namespace game
