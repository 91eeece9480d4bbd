#pragma once
// The per-user data directory: whole files by name, read and written at once. Main thread only.
// Implementations live in the platform layer; the engine knows no file format.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ReadResult {
  enum class Status { ok, missing, too_large, error };
  Status status = Status::missing;
  std::string bytes;   // the file's content when ok
  std::string reason;  // what went wrong otherwise, for a console line
};

class DataDir {
 public:
  virtual ~DataDir() = default;
  // Full path of the file with this name, for display and for `savepath`.
  virtual std::string path_of(std::string_view name) const = 0;
  // False when the directory could not be created or written: the caller keeps its data in memory.
  virtual bool usable() const = 0;
  virtual bool exists(std::string_view name) const = 0;
  // Reads the whole file; files larger than max_bytes are not read (status too_large).
  virtual ReadResult read(std::string_view name, std::size_t max_bytes) const = 0;
  // Replaces the file atomically: afterwards it holds either its old or its new content, never a
  // mix, even if the process or the machine dies half way. Returns false on failure.
  virtual bool write(std::string_view name, std::string_view bytes) = 0;
  // Renames the file to NAME.broken-N with the smallest free N and returns the new name.
  virtual std::optional<std::string> move_aside(std::string_view name) = 0;
};

}  // namespace engine
