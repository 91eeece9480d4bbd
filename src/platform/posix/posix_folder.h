#pragma once
// A folder on a POSIX file system that the game reads files from: made (mode 0700) when it is
// missing, so that the player finds it; never written. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/file_folder.h"
#include "engine/log.h"
#include "platform/posix/posix_data_dir.h"

namespace posix {

class PosixFolder : public engine::FileFolder {
 public:
  PosixFolder(std::string dir, engine::Log& log);

  std::string path() const override { return files_.dir(); }
  std::vector<std::string> names() const override;
  engine::ReadResult read(std::string_view name, std::size_t max_bytes) const override;

 private:
  PosixDataDir files_;  // reads by name, safely (no FIFO hangs, size bound before reading)
};

// The teacher's pieces' folder inside the user data directory `data_dir`: its pecas/.
inline std::string pieces_dir(const std::string& data_dir) {
  return data_dir + "/pecas";
}

}  // namespace posix
