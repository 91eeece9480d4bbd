#pragma once
// A folder of the player's own files that the game only reads (the teacher's pieces): the plain
// files it holds, by name, each read whole. Main thread only. Implementations live in the
// platform layer; the engine knows no file format.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data_dir.h"

namespace engine {

class FileFolder {
 public:
  virtual ~FileFolder() = default;
  // Where the folder lies, to tell the player where to put files.
  virtual std::string path() const = 0;
  // The names of the plain files in it, sorted; empty when the folder is missing or unreadable.
  virtual std::vector<std::string> names() const = 0;
  // As DataDir::read: files larger than max_bytes are not read (status too_large).
  virtual ReadResult read(std::string_view name, std::size_t max_bytes) const = 0;
};

}  // namespace engine
