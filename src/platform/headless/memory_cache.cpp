#include "platform/headless/memory_cache.h"

#include <algorithm>

namespace headless {

std::optional<std::string> MemoryCache::read(std::string_view name) const {
  std::lock_guard lock(mutex_);
  const auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second.bytes;
}

bool MemoryCache::write(std::string_view name, std::string_view bytes, std::string&) {
  std::lock_guard lock(mutex_);
  ++writes_;
  files_[std::string(name)] = {std::string(bytes), ++clock_};
  return true;
}

void MemoryCache::remove(std::string_view name) {
  std::lock_guard lock(mutex_);
  if (const auto it = files_.find(name); it != files_.end()) files_.erase(it);
}

void MemoryCache::mark_used(std::string_view name) {
  std::lock_guard lock(mutex_);
  if (const auto it = files_.find(name); it != files_.end()) it->second.used = ++clock_;
}

std::vector<engine::CacheEntry> MemoryCache::list() const {
  std::lock_guard lock(mutex_);
  std::vector<engine::CacheEntry> out;
  for (const auto& [name, file] : files_) out.push_back({name, file.bytes.size(), file.used});
  return out;
}

std::map<std::string, MemoryCache::File, std::less<>> MemoryCache::files() const {
  std::lock_guard lock(mutex_);
  return files_;
}

void MemoryCache::put(const std::string& name, std::string bytes, std::int64_t used) {
  std::lock_guard lock(mutex_);
  files_[name] = {std::move(bytes), used};
  clock_ = std::max(clock_, used);
}

int MemoryCache::writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

}  // namespace headless
