// icon_png ICON.svg SIZE OUT.png: the icon rasterised at SIZE x SIZE pixels, for the desktop's
// icon theme (SDL2_image's SVG reader, so the build needs no other rasteriser).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_png ICON.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < 1 || size > 4096) {
    std::fprintf(stderr, "icon_png: SIZE is in pixels, 1 to 4096, not '%s'\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  if (in == nullptr) {
    std::fprintf(stderr, "icon_png: cannot read %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
  SDL_RWclose(in);
  if (picture == nullptr) {
    std::fprintf(stderr, "icon_png: %s is no SVG picture: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  const bool saved = IMG_SavePNG(picture, argv[3]) == 0;
  SDL_FreeSurface(picture);
  if (!saved) {
    std::fprintf(stderr, "icon_png: cannot write %s: %s\n", argv[3], IMG_GetError());
    return 1;
  }
  return 0;
}
