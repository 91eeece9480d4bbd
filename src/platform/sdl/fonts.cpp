/*
 * Turns a font and a pixel size into an open TTF_Font in two cached steps: get() looks among the
 * open fonts, and otherwise asks path_of() for the file, which tries the fixed path and then
 * fontconfig. Both caches keep failures too, as an empty path or a null font, so a failed look-up
 * is neither repeated nor logged again. The destructor closes the fonts, so pointers from get()
 * must not be used after it.
 */
#include "platform/sdl/fonts.h"

#ifndef PAUTA_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#include <unistd.h>

namespace sdl {

namespace {

struct FontInfo {
  const char* debian_path;
  const char* family;  // for fontconfig
  const char* package;
};

FontInfo info(engine::Font f) {
  switch (f) {
    case engine::Font::music:
      return {"/usr/share/fonts/truetype/noto/NotoMusic-Regular.ttf", "Noto Music",
              "fonts-noto-core"};
    case engine::Font::emoji:
      return {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", "Noto Color Emoji",
              "fonts-noto-color-emoji"};
    case engine::Font::bold:
      return {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", "Noto Sans:bold",
              "fonts-noto-core"};
    case engine::Font::text:
    default:
      return {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "Noto Sans",
              "fonts-noto-core"};
  }
}

// The file fontconfig picks for a family, if it really is that family.
std::string fontconfig_path(const char* pattern_text) {
  std::string out;
#ifdef PAUTA_NO_FONTCONFIG
  // Where there is no fontconfig (the browser) the fonts ship at their Debian paths.
  (void)pattern_text;
#else
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
  if (!pattern) return out;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    // The family is what stands before the colon: "Noto Sans:bold" gives "Noto Sans". Without a
    // colon, find() gives npos and substr() keeps the whole text.
    const std::string wanted =
        std::string(pattern_text).substr(0, std::string(pattern_text).find(':'));
    // FcFontMatch gives the nearest font even when the family is not installed, so the name is
    // compared before its file is taken. Both strings belong to `match`; the file name is copied
    // before that is destroyed.
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        wanted == reinterpret_cast<const char*>(family)) {
      out = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
#endif
  return out;
}

}  // namespace

Fonts::Fonts(engine::Log& log) : log_(log) {
  if (!TTF_WasInit()) TTF_Init();
}

Fonts::~Fonts() {
  for (auto& [key, font] : open_) {
    if (font) TTF_CloseFont(font);
  }
}

std::string Fonts::path_of(engine::Font font) {
  if (const auto it = paths_.find(font); it != paths_.end()) return it->second;
  const FontInfo i = info(font);
  std::string path = ::access(i.debian_path, R_OK) == 0 ? i.debian_path : fontconfig_path(i.family);
  if (path.empty()) {
    log_.line(std::string("font ") + i.family + " not found; install the Debian package " +
              i.package);
  }
  paths_[font] = path;
  return path;
}

TTF_Font* Fonts::get(engine::Font font, int pixels) {
  // Done before the key is made, so that emoji asked for at 20 and at 40 pixels share one open
  // font.
  if (font == engine::Font::emoji) pixels = kEmojiPixels;
  const auto key = std::pair{font, pixels};
  if (const auto it = open_.find(key); it != open_.end()) return it->second;
  const std::string path = path_of(font);
  TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixels);
  if (!path.empty() && !f) log_.line("cannot open font " + path + ": " + TTF_GetError());
  open_[key] = f;
  return f;
}

}  // namespace sdl
