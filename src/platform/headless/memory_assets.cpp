#include "platform/headless/memory_assets.h"

namespace headless {

engine::ReadResult MemoryAssets::read(std::string_view name, std::size_t max_bytes) const {
  using Status = engine::ReadResult::Status;
  engine::ReadResult r;
  if (!engine::valid_asset_name(name)) {
    r.status = Status::error;
    r.reason = "invalid file name";
    return r;
  }
  const auto it = files.find(name);
  if (it == files.end()) return r;
  if (it->second.size() > max_bytes) {
    r.status = Status::too_large;
    r.reason = std::to_string(it->second.size()) + " bytes, more than " + std::to_string(max_bytes);
    return r;
  }
  r.status = Status::ok;
  r.bytes = it->second;
  return r;
}

std::vector<std::string> MemoryAssets::list(std::string_view folder) const {
  std::vector<std::string> out;
  const std::string prefix = std::string(folder) + "/";
  for (auto it = files.lower_bound(prefix); it != files.end() && it->first.starts_with(prefix);
       ++it) {
    const std::string rest = it->first.substr(prefix.size());
    if (rest.find('/') == std::string::npos) out.push_back(rest);
  }
  return out;
}

}  // namespace headless
