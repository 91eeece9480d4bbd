/*
 * Keeps each raster as one file, a 16-byte header and then the raw pixels. find() and keep() make
 * the file's name from the same picture, SVG text and requested size, so one finds what the other
 * wrote. find() checks the header against the file's length before it gives pixels out, and a
 * failed write stops later calls of keep().
 */
#include "platform/sdl/raster_cache.h"

#include <cstring>

#include "audio/cache_folder.h"

namespace sdl {

namespace {

// Bump when the file layout or the rasteriser's output changes.
constexpr std::string_view kRecipe = "raster 1";
constexpr char kMagic[4] = {'P', 'R', 'A', 'S'};
constexpr std::size_t kHeader = 16;  // magic, format, w, h: four 32-bit words

void put32(std::string& out, std::uint32_t v) {
  char b[4];
  std::memcpy(b, &v, 4);
  out.append(b, 4);
}

// Reads in the machine's own byte order, as put32() writes. The caller must have checked that four
// bytes lie at `at`.
std::uint32_t get32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, in.data() + at, 4);
  return v;
}

}  // namespace

RasterCache::RasterCache(engine::Cache* cache, engine::Log& log) : cache_(cache), log_(log) {}

std::string RasterCache::file_of(std::string_view name, std::string_view svg, int w, int h) {
  std::string recipe(kRecipe);
  recipe += " " + std::to_string(w) + "x" + std::to_string(h) + "\n";
  recipe += svg;
  return audio::cache_file_name(name, recipe, "", ".rgba");
}

std::optional<Raster> RasterCache::find(std::string_view name, std::string_view svg, int w, int h) {
  if (cache_ == nullptr || w <= 0 || h <= 0) return std::nullopt;
  const std::string file = file_of(name, svg, w, h);
  std::optional<std::string> bytes = cache_->read(file);
  if (!bytes || bytes->size() < kHeader || bytes->compare(0, 4, kMagic, 4) != 0) {
    return std::nullopt;
  }
  Raster r;
  r.format = get32(*bytes, 4);
  // A stored value above the int range turns negative here and is refused below. A 2 x 2 picture
  // must have exactly 16 + 2 * 2 * 4 = 32 bytes.
  r.w = static_cast<int>(get32(*bytes, 8));
  r.h = static_cast<int>(get32(*bytes, 12));
  // Pictures are at most some thousands of pixels a side: a larger size is a damaged file.
  if (r.w <= 0 || r.h <= 0 || r.w > 1 << 14 || r.h > 1 << 14 ||
      bytes->size() !=
          kHeader + static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4) {
    return std::nullopt;
  }
  // Only after the checks, so that a damaged file does not count as used.
  cache_->mark_used(file);
  bytes->erase(0, kHeader);
  r.pixels = std::move(*bytes);
  return r;
}

void RasterCache::keep(std::string_view name, std::string_view svg, int w, int h, const Raster& r) {
  if (cache_ == nullptr || !writable_ || r.w <= 0 || r.h <= 0 ||
      r.pixels.size() != static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4) {
    return;
  }
  const std::string file = file_of(name, svg, w, h);
  // There but not to be read: somebody else's, left as it is.
  for (const engine::CacheEntry& e : cache_->list()) {
    // A damaged file can still be read, so it passes here and is replaced.
    if (e.name == file && !cache_->read(file)) return;
  }
  std::string bytes(kMagic, 4);
  put32(bytes, r.format);
  put32(bytes, static_cast<std::uint32_t>(r.w));
  put32(bytes, static_cast<std::uint32_t>(r.h));
  bytes += r.pixels;
  std::string error;
  if (!cache_->write(file, bytes, error)) {
    log_.line("picture cache " + cache_->where() + " cannot be written (" + error +
              "); the pictures are rasterised at every start");
    writable_ = false;
  }
}

}  // namespace sdl
