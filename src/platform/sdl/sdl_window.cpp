#include "platform/sdl/sdl_window.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/sdl/renderer_choice.h"

namespace sdl {

namespace {
constexpr int kLogicalW = 1280;
constexpr int kLogicalH = 720;

// What the GL driver behind an SDL renderer calls itself, or "" when it is not a GL renderer.
// The renderer's context is current on this thread right after it is made.
std::string gl_renderer_name(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
  if (std::string_view(info.name).substr(0, 6) != "opengl") return "";
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
  const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}
}  // namespace

Window::Window(const std::string& title, const std::string& art_dir, engine::Log& log,
               engine::Cache* raster_cache)
    : log_(log) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a touch is a touch, never also a click
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
  }
  // With no display to reach, SDL falls back to a driver that shows nothing, and the game would
  // run on unseen; a driver without a screen is taken only when SDL_VIDEODRIVER asks for it.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error(kNoDisplay);
  }
  const bool offscreen = driver == "offscreen";
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    drivers.emplace_back(SDL_GetRenderDriverInfo(i, &info) == 0 ? info.name : "");
  }
  const char* asked_driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
#ifdef __EMSCRIPTEN__
  // In a browser WebGL it is, whatever draws under it: SDL's software renderer copies every
  // frame into the canvas by JavaScript, some 25 ms a frame where WebGL takes 1 ms, even on the
  // browser's own CPU rasteriser.
  RendererChoice choice = choose_renderer(drivers, asked_driver ? asked_driver : "", false, true);
  choice.probe_gl = false;
#else
  const RendererChoice choice =
      choose_renderer(drivers, asked_driver ? asked_driver : "", offscreen, has_render_node());
#endif
  // The software renderer draws into the window's own surface, which SDL would otherwise show
  // through a hidden OpenGL renderer of its own (Mesa's software GL where there is no GPU).
  if (choice.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL batches draw calls only for a renderer it picked itself; one made by index draws each
  // call at once, so the software rasteriser ran inside the game's frame (3 ms of its 3.1 ms
  // while level 8 plays) and GL paid a state change per call. Batched, they run at the present.
  // SDL_RENDER_BATCHING=0 in the environment still turns it off.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  window_ = SDL_CreateWindow(
      title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kLogicalW, kLogicalH,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (choice.opengl ? SDL_WINDOW_OPENGL : 0));
  if (!window_) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
  if (choice.index >= 0) {
    renderer_ =
        SDL_CreateRenderer(window_, choice.index,
                           choice.software ? SDL_RENDERER_SOFTWARE
                                           : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  // A render node that is not a GPU (a virtual machine's, say) leaves GL rasterising on the CPU,
  // at several times what SDL's own software renderer costs for the same frames. The switch keeps
  // the window: only the GL renderer and its context go, before anything was drawn or loaded
  // into it, and the software renderer draws into the window's surface, which the OpenGL flag
  // does not hinder. Mesa stays loaded, as it is once made.
  const std::string gl = renderer_ && choice.probe_gl ? gl_renderer_name(renderer_) : "";
  if (cpu_rasteriser(gl)) {
    SDL_DestroyRenderer(renderer_);  // a window holds one renderer at a time
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_) {
      log_.line("drawing with SDL's software renderer: GL here is " + gl +
                ", with no GPU under it");
    } else {
      // No window surface to draw into (a video driver without one): GL it is, after all.
      log_.line(std::string("no software renderer (") + SDL_GetError() + "): drawing with " + gl);
      renderer_ = SDL_CreateRenderer(window_, choice.index,
                                     SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
  }
  if (!renderer_) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  keeps_frame_ = info.name && std::string_view(info.name) == "software";
  // An offscreen window has no display to wait for, whatever the renderer says; nor does the
  // software renderer, whose vsync is SDL's guess at a sleep (it let frames run at 180 a second
  // under Xvfb).
  vsync_ = !offscreen && !keeps_frame_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_RenderSetLogicalSize(renderer_, kLogicalW, kLogicalH);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  IMG_Init(IMG_INIT_PNG);
  canvas_ = std::make_unique<SdlCanvas>(renderer_, art_dir, log, raster_cache);
}

Window::~Window() {
  canvas_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  IMG_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double Window::update_scale() {
  int out_w = kLogicalW, out_h = kLogicalH;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const double scale =
      std::min(static_cast<double>(out_w) / kLogicalW, static_cast<double>(out_h) / kLogicalH);
  canvas_->set_scale(scale);
  return scale;
}

void Window::begin_frame(bool clear) {
  const double scale = update_scale();
  if (clear) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  canvas_->begin_frame(scale);
}

void Window::present() {
  canvas_->end_frame();
  SDL_RenderPresent(renderer_);
}

void Window::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

engine::Vec2 Window::to_logical(float window_x, float window_y) const {
  float lx = 0, ly = 0;
  SDL_RenderWindowToLogical(renderer_, static_cast<int>(window_x), static_cast<int>(window_y), &lx,
                            &ly);
  return {lx, ly};
}

engine::Vec2 Window::touch_to_logical(float nx, float ny) const {
  // With a logical size set, SDL's renderer has already turned the finger's position into 0..1
  // of the logical screen, letterbox taken off.
  return {nx * kLogicalW, ny * kLogicalH};
}

bool Window::screenshot(const std::string& png_path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  // Read the whole output, letterbox included: without the logical size for this.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetScale(renderer_, 1, 1);
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                       s->pitch) == 0 &&
                  IMG_SavePNG(s, png_path.c_str()) == 0;
  SDL_RenderSetLogicalSize(renderer_, kLogicalW, kLogicalH);
  SDL_FreeSurface(s);
  if (!ok) log_.line("cannot write screenshot " + png_path + ": " + SDL_GetError());
  return ok;
}

}  // namespace sdl
