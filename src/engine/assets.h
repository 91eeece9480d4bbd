#pragma once
// The game's bundled files, read only: scores, lesson files, texts, settings, art and the sound
// bank, by a relative name ("levels/nivel_1.musicxml", "i18n/pt_BR.po", "sounds/X.wav").
// Implementations live in the platform layer: a folder on disk, or memory in tests. Safe to call
// from any thread but the audio thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data_dir.h"

namespace engine {

class Assets {
 public:
  virtual ~Assets() = default;
  // Where the file lies, for console lines.
  virtual std::string where(std::string_view name) const = 0;
  virtual bool exists(std::string_view name) const = 0;
  // The whole file; larger than max_bytes is not read (too_large). A name with "..", an empty
  // part or a leading '/' is an error.
  virtual ReadResult read(std::string_view name, std::size_t max_bytes) const = 0;
  // The names of the files directly in `folder` ("i18n"), sorted; none when it is missing.
  virtual std::vector<std::string> list(std::string_view folder) const = 0;
};

// Whether `name` stays inside the assets: relative, parts neither empty nor "." nor "..".
inline bool valid_asset_name(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

}  // namespace engine
