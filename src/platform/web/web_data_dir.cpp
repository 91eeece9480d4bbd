#include "platform/web/web_data_dir.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace web {

WebDataDir::WebDataDir(std::string dir, engine::Log& log) : posix_(std::move(dir), log) {}

bool WebDataDir::write(std::string_view name, std::string_view bytes) {
  const bool ok = posix_.write(name, bytes);
  if (ok) persist();
  return ok;
}

std::optional<std::string> WebDataDir::move_aside(std::string_view name) {
  auto moved = posix_.move_aside(name);
  if (moved) persist();
  return moved;
}

std::optional<std::string> WebDataDir::copy_aside(std::string_view name, std::string_view bytes) {
  auto copied = posix_.copy_aside(name, bytes);
  if (copied) persist();
  return copied;
}

void persist() {
#ifdef __EMSCRIPTEN__
  // pre.js keeps the state: Module.pautaPersist runs FS.syncfs and counts finished copies in
  // window.pauta.saves for the page and its tests.
  EM_ASM({ Module.pautaPersist(); });
#endif
}

}  // namespace web
