#pragma once
// A writable cache of files by plain name (the rendered sounds): what it holds may vanish at any
// time, and is then made again. Implementations live in the platform layer (the user's cache
// folder on disk, or memory in tests) and are safe to call from several threads at once; never
// from the audio thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CacheEntry {
  std::string name;
  std::uintmax_t bytes = 0;
  std::int64_t used = 0;  // when last written or marked used: only the order means something
};

class Cache {
 public:
  virtual ~Cache() = default;
  // Where the cache lies, for console lines.
  virtual std::string where() const = 0;
  // The whole file; nothing when it is missing or cannot be read.
  virtual std::optional<std::string> read(std::string_view name) const = 0;
  // Replaces the file atomically: a reader sees the old file or the whole new one, never a part.
  // On failure returns false with the reason in `error`, and leaves no temporary file.
  virtual bool write(std::string_view name, std::string_view bytes, std::string& error) = 0;
  virtual void remove(std::string_view name) = 0;
  // Marks the file as used now, so that a cap takes it last.
  virtual void mark_used(std::string_view name) = 0;
  // Every file it holds, temporary files being written included.
  virtual std::vector<CacheEntry> list() const = 0;
};

}  // namespace engine
