#pragma once
// The bundled files as a folder on disk (the data folder). Keeps no state but the folder's path:
// any thread may read at once.

#include <string>

#include "engine/assets.h"

namespace posix {

class PosixAssets : public engine::Assets {
 public:
  explicit PosixAssets(std::string dir);

  std::string where(std::string_view name) const override;
  bool exists(std::string_view name) const override;
  engine::ReadResult read(std::string_view name, std::size_t max_bytes) const override;
  std::vector<std::string> list(std::string_view folder) const override;

  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace posix
