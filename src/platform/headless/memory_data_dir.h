#pragma once
// A data directory held in memory, for the headless mode and for tests. Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data_dir.h"

namespace headless {

class MemoryDataDir : public engine::DataDir {
 public:
  std::string path_of(std::string_view name) const override;
  bool usable() const override { return true; }
  bool exists(std::string_view name) const override;
  engine::ReadResult read(std::string_view name, std::size_t max_bytes) const override;
  bool write(std::string_view name, std::string_view bytes) override;
  std::optional<std::string> move_aside(std::string_view name) override;

  // File name to content; tests plant and inspect files here.
  std::map<std::string, std::string, std::less<>> files;
  // When set, every write fails and leaves `files` as it was.
  bool fail_writes = false;
};

}  // namespace headless
