#pragma once
// The bundled files twin: relative names to content, planted by tests before the game reads
// them. Read-only once reading starts, so any thread may read.

#include <map>
#include <string>

#include "engine/assets.h"

namespace headless {

class MemoryAssets : public engine::Assets {
 public:
  std::string where(std::string_view name) const override { return "memory:/" + std::string(name); }
  bool exists(std::string_view name) const override { return files.find(name) != files.end(); }
  engine::ReadResult read(std::string_view name, std::size_t max_bytes) const override;
  std::vector<std::string> list(std::string_view folder) const override;

  std::map<std::string, std::string, std::less<>> files;
};

}  // namespace headless
