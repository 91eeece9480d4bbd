#pragma once
// The user data directory on a POSIX file system. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data_dir.h"
#include "engine/log.h"

namespace posix {

class PosixDataDir : public engine::DataDir {
 public:
  // Creates `dir` with its parents (mode 0700) when missing and checks that a file can be written
  // there. When it cannot, one console line says why and the directory stays unwritable for this
  // object's life: writes fail silently, and reads still give the files of a directory that can be
  // read, so the game runs from memory on the progress it finds. Temporary files that a save cut
  // short left behind (NAME.tmp-PID-N of a process that is gone) are removed, in one line.
  PosixDataDir(std::string dir, engine::Log& log);

  std::string path_of(std::string_view name) const override;
  bool writable() const override { return writable_; }
  bool exists(std::string_view name) const override;
  engine::ReadResult read(std::string_view name, std::size_t max_bytes) const override;
  // Temporary file in the same directory, fsync, rename over the target, fsync the directory.
  // The first failure of this object's life writes one console line; later ones are silent.
  bool write(std::string_view name, std::string_view bytes) override;
  // Never overwrites an existing NAME.broken-N and never deletes anything.
  std::optional<std::string> move_aside(std::string_view name) override;
  std::optional<std::string> copy_aside(std::string_view name, std::string_view bytes) override;

  const std::string& dir() const { return dir_; }

 private:
  // Writes `bytes` to a fresh temporary file beside `name`, synced and closed, and names it in
  // `temp`. Returns 0 or the errno of the step that failed, named in `failed_step`; on failure
  // nothing is left behind.
  int write_temp(std::string_view name, std::string_view bytes, std::string& temp,
                 std::string& failed_step);
  // Returns 0 or the errno of the step that failed, named in `failed_step`.
  int replace_file(std::string_view name, std::string_view bytes, std::string& failed_step);
  // Renames the file at `from` to the first free NAME.broken-N.
  std::optional<std::string> rename_aside(const std::string& from, std::string_view name);
  void remove_stale_temporaries();

  std::string dir_;
  engine::Log& log_;
  bool readable_ = false;  // the directory exists and its files can be opened by name
  bool writable_ = false;
  bool write_failure_reported_ = false;
};

// $XDG_DATA_HOME/pauta when that is set and absolute, else $HOME/.local/share/pauta (the home
// directory comes from the password database when HOME is unset). Empty when neither is known.
std::string default_data_dir();

}  // namespace posix
