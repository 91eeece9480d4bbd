#pragma once
// The rasterised sizes of the SVG pictures, kept in the cache folder, so that a later start copies
// pixels instead of rasterising them again (the background alone takes some 30 to 60 ms at
// 1280 x 720 on the first frame). A file is named after the picture, a hash of its SVG text
// and the size, so a changed picture or another window size is a new file; the folder's cap
// takes old ones. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/cache.h"
#include "engine/log.h"

namespace sdl {

// 32-bit pixels of one rasterised picture, rows of 4 × w bytes, top row first.
struct Raster {
  std::uint32_t format = 0;  // an SDL_PixelFormatEnum
  int w = 0, h = 0;
  std::string pixels;
};

class RasterCache {
 public:
  // A null `cache`: nothing is kept. It outlives this.
  RasterCache(engine::Cache* cache, engine::Log& log);

  // Picture `name` (its SVG text `svg`) rasterised for w × h pixels, as kept before; nothing when
  // it was not, or its file is damaged (which keep() then writes anew).
  std::optional<Raster> find(std::string_view name, std::string_view svg, int w, int h);
  // Keeps `r`, made for w × h pixels, for find(). A folder that cannot be written is said once
  // and then left alone; a file that exists but cannot be read is never written over.
  void keep(std::string_view name, std::string_view svg, int w, int h, const Raster& r);

 private:
  static std::string file_of(std::string_view name, std::string_view svg, int w, int h);
  engine::Cache* cache_;
  engine::Log& log_;
  bool writable_ = true;
};

}  // namespace sdl
