#pragma once
// The game's fonts: Noto Sans for words, Noto Music for notation, Noto Color Emoji for emoji.
// Found at their Debian paths, else through fontconfig; a missing font makes one console line
// naming the package to install, and text in it is not drawn. Main thread only.

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "engine/canvas.h"
#include "engine/log.h"

namespace sdl {

class Fonts {
 public:
  explicit Fonts(engine::Log& log);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The font at a pixel size, or nullptr when it is missing. The emoji font has one size only
  // (its bitmaps are scaled when drawn): `pixels` is ignored for it.
  TTF_Font* get(engine::Font font, int pixels);
  // The pixel size the emoji font renders at.
  static constexpr int kEmojiPixels = 109;

 private:
  std::string path_of(engine::Font font);
  engine::Log& log_;
  std::map<engine::Font, std::string> paths_;
  std::map<std::pair<engine::Font, int>, TTF_Font*> open_;
};

}  // namespace sdl
