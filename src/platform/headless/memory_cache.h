#pragma once
// The cache twin: files in memory, guarded by a mutex so the mixer's workers may use it as they
// use the folder on disk. Tests plant, inspect and age files here.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "engine/cache.h"

namespace headless {

class MemoryCache : public engine::Cache {
 public:
  struct File {
    std::string bytes;
    std::int64_t used = 0;
  };

  std::string where() const override { return "memory:cache"; }
  std::optional<std::string> read(std::string_view name) const override;
  bool write(std::string_view name, std::string_view bytes, std::string& error) override;
  void remove(std::string_view name) override;
  void mark_used(std::string_view name) override;
  std::vector<engine::CacheEntry> list() const override;

  // A copy of the files, by name, and planting one (`used` orders the cap's choice).
  std::map<std::string, File, std::less<>> files() const;
  void put(const std::string& name, std::string bytes, std::int64_t used);
  // How many writes there were: a run that renders nothing writes nothing.
  int writes() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, File, std::less<>> files_;
  std::int64_t clock_ = 0;  // counts uses: later uses order after earlier ones
  int writes_ = 0;
};

}  // namespace headless
