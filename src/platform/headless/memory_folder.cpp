#include "platform/headless/memory_folder.h"

namespace headless {

std::vector<std::string> MemoryFolder::names() const {
  std::vector<std::string> out;
  for (const auto& [name, bytes] : files) out.push_back(name);
  return out;
}

engine::ReadResult MemoryFolder::read(std::string_view name, std::size_t max_bytes) const {
  using Status = engine::ReadResult::Status;
  engine::ReadResult result;
  const auto it = files.find(name);
  if (it == files.end()) return result;
  if (it->second.size() > max_bytes) {
    result.status = Status::too_large;
    result.reason =
        std::to_string(it->second.size()) + " bytes, more than " + std::to_string(max_bytes);
    return result;
  }
  result.status = Status::ok;
  result.bytes = it->second;
  return result;
}

}  // namespace headless
