#pragma once
// The game's window: a logical screen of 1280 x 720 units scaled to the window with letterbox
// bars, resizable, high-DPI aware, vsync on where the renderer has it; F11 toggles desktop
// fullscreen. Without a GPU it draws with SDL's software renderer. Main thread only.

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/cache.h"
#include "engine/log.h"
#include "engine/math.h"
#include "platform/sdl/sdl_canvas.h"

namespace sdl {

// Why there is no window when no display can be reached: one line.
inline constexpr const char* kNoDisplay =
    "no display found (neither DISPLAY nor WAYLAND_DISPLAY reaches one); without a display run "
    "'pauta --headless --script FILE', or set SDL_VIDEODRIVER=offscreen for an unseen window";

class Window {
 public:
  // Throws std::runtime_error when SDL cannot make a window or a renderer, or when it finds no
  // display and SDL_VIDEODRIVER did not ask for a driver without one (kNoDisplay).
  // `raster_cache`: where rasterised pictures are kept between starts (null: nowhere); it
  // outlives the window.
  Window(const std::string& title, const std::string& art_dir, engine::Log& log,
         engine::Cache* raster_cache = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SdlCanvas& canvas() { return *canvas_; }
  SDL_Renderer* renderer() { return renderer_; }

  // Sets the canvas's pixel density to the window's now (texts are measured at it).
  double update_scale();
  // Clears to the letterbox colour (unless told not to: the frame redraws a part of the last
  // one) and sets the canvas's pixel density.
  void begin_frame(bool clear = true);
  // True when what was presented stays in the renderer for the next frame to draw over (the
  // software renderer's window surface); a GL back buffer holds nothing certain after a swap.
  bool keeps_frame() const { return keeps_frame_; }
  void present();
  void toggle_fullscreen();
  // Window coordinates (pointer positions) to logical units.
  engine::Vec2 to_logical(float window_x, float window_y) const;
  // Window coordinates of a touch given in 0..1 of the window.
  engine::Vec2 touch_to_logical(float nx, float ny) const;
  // Writes what the renderer holds now (before present) as a PNG; false on failure.
  bool screenshot(const std::string& png_path);
  bool vsync() const { return vsync_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  engine::Log& log_;
  bool vsync_ = false;
  bool keeps_frame_ = false;
};

}  // namespace sdl
