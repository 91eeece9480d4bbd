#pragma once
// The user data directory in the browser: the POSIX one, on a folder that Emscripten's IDBFS
// mirrors in IndexedDB. Each change (a save, a file moved or copied aside) is first made in
// memory with the POSIX rules (temporary file, rename), then copied to IndexedDB by FS.syncfs,
// whose one IndexedDB transaction makes a reload in the middle of it keep the old or the new
// files, never a mix. Main thread only.

#include <memory>
#include <string>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "platform/posix/posix_data_dir.h"

namespace web {

// Where the page mounts IDBFS (app/web/pre.js) before main() runs.
inline constexpr const char* kSaveFolder = "/save/pauta";

class WebDataDir : public engine::DataDir {
 public:
  WebDataDir(std::string dir, engine::Log& log);

  std::string path_of(std::string_view name) const override { return posix_.path_of(name); }
  bool writable() const override { return posix_.writable(); }
  bool exists(std::string_view name) const override { return posix_.exists(name); }
  engine::ReadResult read(std::string_view name, std::size_t max_bytes) const override {
    return posix_.read(name, max_bytes);
  }
  bool write(std::string_view name, std::string_view bytes) override;
  std::optional<std::string> move_aside(std::string_view name) override;
  std::optional<std::string> copy_aside(std::string_view name, std::string_view bytes) override;

 private:
  posix::PosixDataDir posix_;
};

// Asks for the save folder to be copied to IndexedDB. A request while a copy runs makes one more
// copy after it, so the last change always reaches IndexedDB. Outside the browser: nothing.
void persist();

}  // namespace web
