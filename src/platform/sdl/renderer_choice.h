#pragma once
// Which of SDL's render drivers the window is made for, decided before the window exists, so
// that it is created once with the flags that driver needs: SDL would otherwise destroy it and
// make it again to give it an OpenGL context. Knows no SDL call, so it can be tested without a
// display.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

struct RendererChoice {
  int index = -1;         // into SDL's render drivers; -1: none of them
  bool software = false;  // SDL's own software renderer: no GPU, no Mesa, no LLVM
  bool opengl = false;    // the window needs SDL_WINDOW_OPENGL
  // Once made, the GL renderer's GL_RENDERER is read: one that rasterises on the CPU gives way
  // to the software renderer. Not when SDL_RENDER_DRIVER names a driver.
  bool probe_gl = false;
};

// `drivers`: SDL's render drivers by name, in its order of preference. `asked`: the driver named
// in SDL_RENDER_DRIVER, or empty. An offscreen window has no display and so no GPU to draw with:
// it takes the software renderer. Otherwise the driver asked for where there is one by that name;
// else, with a GPU, the first, as SDL itself would take it, and without one the software
// renderer: OpenGL would then be Mesa's software GL, which draws a level for about the same CPU
// but costs some 90 MB more (LLVM and its buffers) and 150 ms more to start. A GL driver taken
// without being asked for is probed once made (probe_gl).
RendererChoice choose_renderer(const std::vector<std::string>& drivers, const std::string& asked,
                               bool offscreen, bool gpu);

// True for the names GL drivers give themselves when they draw on the CPU (Mesa's llvmpipe).
bool cpu_rasteriser(std::string_view gl_renderer);

// Whether the machine has a GPU to render with: a DRM render node (renderD*) in `dri_dir`.
bool has_render_node(const std::string& dri_dir = "/dev/dri");

}  // namespace sdl
