#pragma once
// A folder of files held in memory, for the headless mode and for tests. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_folder.h"
#include "platform/headless/memory_data_dir.h"

namespace headless {

class MemoryFolder : public engine::FileFolder {
 public:
  std::string path() const override { return "memory:/pecas"; }
  std::vector<std::string> names() const override;
  engine::ReadResult read(std::string_view name, std::size_t max_bytes) const override;

  MemoryDataDir store;  // reads by name as the data directory in memory does
  // File name to content; tests plant files here.
  std::map<std::string, std::string, std::less<>>& files = store.files;
};

}  // namespace headless
