#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <string>

namespace sdl {

bool SdlSystem::copy_to_clipboard(std::string_view text) {
  const bool ok = SDL_SetClipboardText(std::string(text).c_str()) == 0;
  if (!ok) log_.line(std::string("cannot copy to the clipboard: ") + SDL_GetError());
  return ok;
}

bool SdlSystem::open_url(std::string_view url) {
  // Only web addresses: anything else could make the desktop run a program.
  const std::string u(url);
  if (u.rfind("https://", 0) != 0 && u.rfind("http://", 0) != 0) {
    log_.line("not a web address, not opened: " + u);
    return false;
  }
  const bool ok = SDL_OpenURL(u.c_str()) == 0;
  if (!ok) log_.line("cannot open " + u + ": " + SDL_GetError());
  return ok;
}

}  // namespace sdl
