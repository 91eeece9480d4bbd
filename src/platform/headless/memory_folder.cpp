#include "platform/headless/memory_folder.h"

namespace headless {

std::vector<std::string> MemoryFolder::names() const {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : files) out.push_back(name);
  return out;
}

engine::ReadResult MemoryFolder::read(std::string_view name, std::size_t max_bytes) const {
  return store.read(name, max_bytes);
}

}  // namespace headless
