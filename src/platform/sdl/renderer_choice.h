#pragma once
// Which of SDL's render drivers the window is made for, decided before the window exists, so
// that it is created once with the flags that driver needs: SDL would otherwise destroy it and
// make it again to give it an OpenGL context. Knows no SDL call, so it can be tested without a
// display.

#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

struct RendererChoice {
  int index = -1;         // into SDL's render drivers; -1: none of them
  bool software = false;  // SDL's own software renderer: no GPU, no Mesa, no LLVM
  bool opengl = false;    // the window needs SDL_WINDOW_OPENGL
};

// `drivers`: SDL's render drivers by name, in its order of preference. `asked`: the driver named
// in SDL_RENDER_DRIVER, or empty. An offscreen window has no display and so no GPU to draw with:
// it takes the software renderer. Otherwise the driver asked for where there is one by that name,
// else the first, as SDL itself would take it.
RendererChoice choose_renderer(const std::vector<std::string>& drivers, const std::string& asked,
                               bool offscreen);

}  // namespace sdl
