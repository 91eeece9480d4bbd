/*
 * Picks a render driver from the names given and judges from GL's renderer name or the device
 * folder whether a GPU is there.
 */
#include "platform/sdl/renderer_choice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace sdl {

// The first case that fits wins: with {"opengl", "software"}, nothing asked and no GPU, the index
// is 1. An asked name that is not in the list falls through to the later cases.
RendererChoice choose_renderer(const std::vector<std::string>& drivers, const std::string& asked,
                               bool offscreen, bool gpu) {
  const auto find = [&](const std::string& name) {
    const auto it = std::find(drivers.begin(), drivers.end(), name);
    return it == drivers.end() ? -1 : static_cast<int>(it - drivers.begin());
  };
  RendererChoice c;
  if (offscreen) {
    c.index = find("software");
  } else if (!asked.empty() && find(asked) >= 0) {
    c.index = find(asked);
  } else if (!gpu && find("software") >= 0) {
    c.index = find("software");
  } else if (!drivers.empty()) {
    c.index = 0;
  }
  // find() gives -1 when offscreen drawing has no software driver; that must not index the list.
  if (c.index < 0) return c;
  const std::string& name = drivers[static_cast<std::size_t>(c.index)];
  c.software = name == "software";
  c.opengl = name.starts_with("opengl");  // opengl, opengles2, opengles
  c.probe_gl = c.opengl && asked.empty();
  return c;
}

bool cpu_rasteriser(std::string_view gl_renderer) {
  // Found anywhere in the text, with case counting.
  for (const std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer",
                                      "SwiftShader", "Microsoft Basic Render"}) {
    if (gl_renderer.find(soft) != std::string_view::npos) return true;
  }
  return false;
}

bool has_render_node(const std::string& dri_dir) {
  // With an error code a missing folder ends the loop instead of throwing, and the answer is
  // false.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dri_dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace sdl
