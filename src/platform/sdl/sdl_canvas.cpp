#include "platform/sdl/sdl_canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/text_runs.h"

namespace sdl {

namespace {

constexpr std::int64_t kKeepFrames = 600;  // textures unused this long are dropped

SDL_Color to_sdl(engine::Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_Vertex vertex(double x, double y, engine::Color c) {
  return SDL_Vertex{{static_cast<float>(x), static_cast<float>(y)}, to_sdl(c), {0, 0}};
}

template <class Map>
void destroy_all(Map& textures) {
  for (auto& [key, t] : textures) SDL_DestroyTexture(t.tex);
  textures.clear();
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::string art_dir, engine::Log& log,
                     engine::Cache* raster_cache)
    : renderer_(renderer),
      art_dir_(std::move(art_dir)),
      log_(log),
      fonts_(log),
      rasters_(raster_cache, log) {}

SdlCanvas::~SdlCanvas() {
  destroy_all(images_);
  destroy_all(texts_);
}

void SdlCanvas::begin_frame(double pixels_per_unit) {
  ++frame_;
  set_scale(pixels_per_unit);
}

void SdlCanvas::set_scale(double pixels_per_unit) {
  if (std::abs(pixels_per_unit - scale_) > 1e-6) {
    // A new pixel density: every raster is the wrong size now.
    destroy_all(images_);
    destroy_all(texts_);
    // Rasters are kept on disk at the density the window opened with only, so that a window
    // being resized does not fill the cache folder.
    keep_rasters_ = frame_ == 1;
    scale_ = pixels_per_unit;
  }
}

void SdlCanvas::push_clip(const engine::Rect& r) {
  SDL_Rect c{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
             static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
  if (!clips_.empty()) {
    SDL_Rect cut{};
    if (!SDL_IntersectRect(&c, &clips_.back(), &cut)) cut = SDL_Rect{c.x, c.y, 0, 0};
    c = cut;
  }
  clips_.push_back(c);
  SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void SdlCanvas::pop_clip() {
  if (!clips_.empty()) clips_.pop_back();
  SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

void SdlCanvas::end_frame() {
  if (frame_ % 120 == 0) drop_unused_since(frame_ - kKeepFrames);
}

void SdlCanvas::drop_unused_since(std::int64_t frame) {
  auto sweep = [frame](auto& textures) {
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.used < frame) {
        SDL_DestroyTexture(it->second.tex);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(images_);
  sweep(texts_);
}

engine::Vec2 SdlCanvas::natural_size(const std::string& path) {
  if (const auto it = natural_.find(path); it != natural_.end()) return it->second;
  engine::Vec2 size{};
  const std::string file = art_dir_ + "/" + path;
  if (SDL_Surface* s = IMG_Load(file.c_str())) {
    size = {static_cast<double>(s->w), static_cast<double>(s->h)};
    SDL_FreeSurface(s);
  } else {
    log_.line("cannot load picture " + file + ": " + IMG_GetError());
  }
  natural_[path] = size;
  return size;
}

const SdlCanvas::Texture* SdlCanvas::svg(const std::string& path, int w, int h) {
  // Sizes in steps of 2 pixels, so a picture that grows in an animation is not redrawn each frame.
  w = std::max(2, (w + 1) / 2 * 2);
  h = std::max(2, (h + 1) / 2 * 2);
  const auto key = std::tuple{path, w, h};
  if (auto it = images_.find(key); it != images_.end()) {
    it->second.used = frame_;
    return it->second.tex ? &it->second : nullptr;
  }
  Texture t;
  t.used = frame_;
  const std::string file = art_dir_ + "/" + path;
  SDL_Surface* surface = nullptr;
  if (path.ends_with(".svg")) {
    surface = rasterise(path, file, w, h);
  } else if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
    surface = IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
  }
  if (surface) {
    t.tex = SDL_CreateTextureFromSurface(renderer_, surface);
    t.w = surface->w;
    t.h = surface->h;
    SDL_FreeSurface(surface);
    if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
  } else if (natural_.find(path) == natural_.end()) {
    natural_size(path);  // reports the missing file once
  }
  auto& slot = images_[key] = t;
  return slot.tex ? &slot : nullptr;
}

SDL_Surface* SdlCanvas::rasterise(const std::string& path, const std::string& file, int w, int h) {
  std::size_t size = 0;
  void* data = SDL_LoadFile(file.c_str(), &size);
  if (!data) return nullptr;
  const std::optional<std::string> svg = std::string(static_cast<const char*>(data), size);
  SDL_free(data);
  if (const std::optional<Raster> kept = rasters_.find(path, *svg, w, h)) {
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kept->w, kept->h, 32, kept->format)) {
      const std::size_t row = static_cast<std::size_t>(kept->w) * 4;
      for (int y = 0; y < kept->h; ++y) {
        std::memcpy(static_cast<char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    kept->pixels.data() + static_cast<std::size_t>(y) * row, row);
      }
      return s;
    }
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (s && keep_rasters_ && s->format->BytesPerPixel == 4 && SDL_LockSurface(s) == 0) {
    Raster r{s->format->format, s->w, s->h, {}};
    const std::size_t row = static_cast<std::size_t>(s->w) * 4;
    r.pixels.resize(row * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
      std::memcpy(r.pixels.data() + static_cast<std::size_t>(y) * row,
                  static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                  row);
    }
    SDL_UnlockSurface(s);
    rasters_.keep(path, *svg, w, h, r);
  }
  return s;
}

void SdlCanvas::image(std::string_view path_view, const engine::ImageDraw& how) {
  const std::string path(path_view);
  int w = static_cast<int>(std::lround(how.dst.w * scale_));
  int h = static_cast<int>(std::lround(how.dst.h * scale_));
  std::optional<SDL_Rect> src;
  if (how.src) {
    // A region of the picture in its own units: rasterise the whole picture at the scale that
    // makes the region fill the destination.
    const engine::Vec2 n = natural_size(path);
    if (n.x <= 0 || how.src->w <= 0 || how.src->h <= 0) return;
    const double kx = how.dst.w / how.src->w * scale_, ky = how.dst.h / how.src->h * scale_;
    w = static_cast<int>(std::lround(n.x * kx));
    h = static_cast<int>(std::lround(n.y * ky));
    const Texture* t = svg(path, w, h);
    if (!t) return;
    const double fx = static_cast<double>(t->w) / n.x, fy = static_cast<double>(t->h) / n.y;
    src = SDL_Rect{static_cast<int>(how.src->x * fx), static_cast<int>(how.src->y * fy),
                   static_cast<int>(how.src->w * fx), static_cast<int>(how.src->h * fy)};
  }
  const Texture* t = svg(path, w, h);
  if (!t) return;
  const SDL_Color c = to_sdl(how.color);
  SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t->tex, c.a);
  const SDL_FRect dst{static_cast<float>(how.dst.x), static_cast<float>(how.dst.y),
                      static_cast<float>(how.dst.w), static_cast<float>(how.dst.h)};
  const int flip = (how.flip_h ? SDL_FLIP_HORIZONTAL : 0) | (how.flip_v ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, t->tex, src ? &*src : nullptr, &dst, 0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlCanvas::rect(const engine::Rect& r, engine::Color color) {
  const SDL_Color c = to_sdl(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect f{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                    static_cast<float>(r.h)};
  SDL_RenderFillRectF(renderer_, &f);
}

void SdlCanvas::gradient(const engine::Rect& r, engine::Color from, engine::Color to,
                         bool vertical) {
  const engine::Color tl = from, tr = vertical ? from : to, bl = vertical ? to : from, br = to;
  const SDL_Vertex v[4] = {vertex(r.x, r.y, tl), vertex(r.right(), r.y, tr),
                           vertex(r.x, r.bottom(), bl), vertex(r.right(), r.bottom(), br)};
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void SdlCanvas::line(engine::Vec2 a, engine::Vec2 b, double width, engine::Color color) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  if (len <= 0) return;
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  const SDL_Vertex v[4] = {vertex(a.x + nx, a.y + ny, color), vertex(b.x + nx, b.y + ny, color),
                           vertex(a.x - nx, a.y - ny, color), vertex(b.x - nx, b.y - ny, color)};
  const int idx[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void SdlCanvas::triangles(std::span<const engine::Vec2> points, std::span<const int> indices,
                          engine::Color color) {
  vertices_.clear();
  for (const engine::Vec2 p : points) vertices_.push_back(vertex(p.x, p.y, color));
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

const SdlCanvas::Texture* SdlCanvas::text_run(const std::string& run, engine::Font font,
                                              int pixels) {
  const auto key = std::tuple{run, static_cast<int>(font), pixels};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.used = frame_;
    return it->second.tex ? &it->second : nullptr;
  }
  Texture t;
  t.used = frame_;
  if (TTF_Font* f = fonts_.get(font, pixels)) {
    // Rendered white; the colour is applied as a modulation when drawn.
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.c_str(), SDL_Color{255, 255, 255, 255})) {
      t.tex = SDL_CreateTextureFromSurface(renderer_, s);
      t.w = s->w;
      t.h = s->h;
      t.ascent = TTF_FontAscent(f);
      SDL_FreeSurface(s);
    }
  }
  auto& slot = texts_[key] = t;
  return slot.tex ? &slot : nullptr;
}

double SdlCanvas::text_width(std::string_view utf8, double size, engine::Font font) {
  double width = 0;
  const int pixels = std::max(1, static_cast<int>(std::lround(size * scale_)));
  for (const auto& [run, f] : engine::split_font_runs(utf8, font)) {
    const bool emoji = f == engine::Font::emoji;
    if (const Texture* t = text_run(run, f, pixels)) {
      // Emoji bitmaps come at their own size and are scaled to the em size.
      const double k = emoji ? size / Fonts::kEmojiPixels : 1 / scale_;
      width += t->w * k;
    }
  }
  return width;
}

void SdlCanvas::text(std::string_view utf8, const engine::TextDraw& how) {
  const int pixels = std::max(1, static_cast<int>(std::lround(how.size * scale_)));
  double x = how.pos.x;
  if (how.align != engine::Align::left) {
    const double w = text_width(utf8, how.size, how.font);
    x -= how.align == engine::Align::center ? w / 2 : w;
  }
  const SDL_Color c = to_sdl(how.color);
  for (const auto& [run, f] : engine::split_font_runs(utf8, how.font)) {
    const bool emoji = f == engine::Font::emoji;
    const Texture* t = text_run(run, f, pixels);
    if (!t) continue;
    const double k = emoji ? how.size / Fonts::kEmojiPixels : 1 / scale_;
    const SDL_FRect dst{static_cast<float>(x), static_cast<float>(how.pos.y - t->ascent * k),
                        static_cast<float>(t->w * k), static_cast<float>(t->h * k)};
    if (!emoji) SDL_SetTextureColorMod(t->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->tex, c.a);
    SDL_RenderCopyF(renderer_, t->tex, nullptr, &dst);
    x += t->w * k;
  }
}

}  // namespace sdl
