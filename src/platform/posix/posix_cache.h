#pragma once
// The sound cache as a folder on disk ($XDG_CACHE_HOME/pauta). Every call is a few system calls
// and keeps no state, so any thread may use it at once; never the audio thread.

#include <optional>
#include <string>

#include "engine/cache.h"

namespace posix {

class PosixCache : public engine::Cache {
 public:
  // The folder is made (mode 0700) at the first write, and again if it was deleted since.
  explicit PosixCache(std::string dir);

  std::string where() const override { return dir_; }
  std::optional<std::string> read(std::string_view name) const override;
  bool write(std::string_view name, std::string_view bytes, std::string& error) override;
  void remove(std::string_view name) override;
  void mark_used(std::string_view name) override;
  std::vector<engine::CacheEntry> list() const override;

 private:
  std::string dir_;
};

// $XDG_CACHE_HOME/pauta (when absolute), else $HOME/.cache/pauta, else a folder under the
// temporary directory; cache_dir_for takes the two variables as given (null when unset).
std::string cache_dir_for(const char* xdg_cache_home, const char* home);
std::string default_cache_dir();

// A hash of the whole content of the file at `path` (16 hex digits), so that what was made from
// it is known on any machine whatever its path or date. Hashing a soundfont takes a fraction of a
// second, so the result is kept in `memo` under the file's path, size and modification time.
// Nothing when the file cannot be read.
std::optional<std::string> content_fingerprint(const std::string& path, engine::Cache& memo);

}  // namespace posix
