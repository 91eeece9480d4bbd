#pragma once
// The drawing interface on SDL_Renderer. Coordinates are logical units (the renderer's logical
// size is 1280 x 720); pictures and text are rasterised at the window's real pixel density so
// they stay sharp, and kept as textures. SVG pictures come from data/art/. Main thread only.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/canvas.h"
#include "engine/log.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/raster_cache.h"

namespace sdl {

class SdlCanvas : public engine::Canvas {
 public:
  // `raster_cache`: where rasterised pictures are kept between starts (null: nowhere).
  SdlCanvas(SDL_Renderer* renderer, std::string art_dir, engine::Log& log,
            engine::Cache* raster_cache = nullptr);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Pixels per logical unit in the window now: texts are measured at it.
  void set_scale(double pixels_per_unit);
  // The same, before drawing a frame.
  void begin_frame(double pixels_per_unit);
  // Drops textures that have not been drawn for a while.
  void end_frame();
  // Frames begun so far, and a drop of every texture not drawn since `frame`: those of the
  // screens left, once a new one has drawn.
  std::int64_t frame() const { return frame_; }
  void drop_unused_since(std::int64_t frame);
  std::size_t held_textures() const { return images_.size() + texts_.size(); }

  void image(std::string_view path, const engine::ImageDraw& how) override;
  void rect(const engine::Rect& r, engine::Color color) override;
  void gradient(const engine::Rect& r, engine::Color from, engine::Color to,
                bool vertical) override;
  void line(engine::Vec2 a, engine::Vec2 b, double width, engine::Color color) override;
  void text(std::string_view utf8, const engine::TextDraw& how) override;
  void triangles(std::span<const engine::Vec2> points, std::span<const int> indices,
                 engine::Color color) override;
  double text_width(std::string_view utf8, double size, engine::Font font) override;
  void push_clip(const engine::Rect& r) override;
  void pop_clip() override;

 private:
  struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;       // pixels
    int ascent = 0;         // pixels, for text
    std::int64_t used = 0;  // frame last drawn
  };
  const Texture* svg(const std::string& path, int w, int h);
  // An SVG picture at w × h pixels, from the raster cache or rasterised (and then kept there).
  SDL_Surface* rasterise(const std::string& path, const std::string& file, int w, int h);
  engine::Vec2 natural_size(const std::string& path);
  const Texture* text_run(const std::string& run, engine::Font font, int pixels);

  SDL_Renderer* renderer_;
  std::string art_dir_;
  engine::Log& log_;
  Fonts fonts_;
  RasterCache rasters_;
  bool keep_rasters_ = true;  // false once the window's pixel density has changed
  double scale_ = 1;
  std::int64_t frame_ = 0;
  std::map<std::tuple<std::string, int, int>, Texture> images_;
  std::map<std::string, engine::Vec2> natural_;
  std::vector<SDL_Rect> clips_;  // nested clips, each already cut to the one around it
  std::map<std::tuple<std::string, int, int>, Texture> texts_;  // run, font, pixels
  std::vector<SDL_Vertex> vertices_;                            // triangles' scratch
};

}  // namespace sdl
