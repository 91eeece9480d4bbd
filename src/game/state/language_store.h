#pragma once
// The language the player chose with the main screen's language button, kept in the user data
// directory ("idioma.save", {"language": "en"}) so that the next start speaks it too.
// Main thread only.

#include <string>

#include "engine/data_dir.h"
#include "engine/log.h"

namespace game {

inline constexpr char kLanguageFile[] = "idioma.save";

class LanguageStore {
 public:
  // Reads the file: a missing file is no choice; one that does not read is told in one console
  // line, is no choice, and is never written over (a malformed one is moved aside first).
  LanguageStore(engine::DataDir& dir, engine::Log& log);

  // The chosen language ("pt_BR", "en"), or empty when the player has chosen none.
  const std::string& language() const { return language_; }
  // Keeps the choice in memory and in the file (one console line when the file cannot be written).
  void save(std::string language);

 private:
  engine::DataDir& dir_;
  engine::Log& log_;
  std::string language_;
  bool unreadable_ = false;  // the file is there but could not be read: it stays as it is
  bool malformed_ = false;   // read but not understood: moved aside before the first write
};

}  // namespace game
