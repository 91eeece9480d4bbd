// The render driver is chosen before the window exists, so the window is made once with the
// flags its renderer needs; a GL driver that draws on the CPU then gives way to SDL's software
// renderer.

#include "platform/sdl/renderer_choice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

TEST(RendererChoice, TheWindowIsMadeForTheDriverItWillDrawWith) {
  const std::vector<std::string> x11 = {"opengl", "opengles2", "software"};
  const struct {
    const char* what;
    std::vector<std::string> drivers;
    std::string asked;
    bool offscreen, gpu;
    int index;
    bool software, opengl, probe_gl;
  } cases[] = {
      {"SDL's first choice, its GL driver probed", x11, "", false, true, 0, false, true, true},
      {"no GPU: not Mesa's software GL", x11, "", false, false, 2, true, false, false},
      {"no GPU, OpenGL asked for", x11, "opengl", false, false, 0, false, true, false},
      {"a driver asked for", x11, "software", false, true, 2, true, false, false},
      {"OpenGL ES asked for", x11, "opengles2", false, true, 1, false, true, false},
      {"a driver that is not there", x11, "direct3d", false, true, 0, false, true, false},
      {"no display", x11, "opengl", true, true, 2, true, false, false},
      {"a first driver that needs no OpenGL window",
       {"software"},
       "",
       false,
       true,
       0,
       true,
       false,
       false},
      {"no GPU and no software driver", {"opengl"}, "", false, false, 0, false, true, true},
      {"no driver at all", {}, "", false, false, -1, false, false, false},
      {"offscreen without a software driver", {"opengl"}, "", true, true, -1, false, false, false},
  };
  for (const auto& c : cases) {
    const sdl::RendererChoice got = sdl::choose_renderer(c.drivers, c.asked, c.offscreen, c.gpu);
    EXPECT_EQ(got.index, c.index) << c.what;
    EXPECT_EQ(got.software, c.software) << c.what;
    EXPECT_EQ(got.opengl, c.opengl) << c.what;
    EXPECT_EQ(got.probe_gl, c.probe_gl) << c.what;
  }
}

TEST(RendererChoice, AGpuIsARenderNodeInTheDriFolder) {
  testsupport::TempDir dri;
  EXPECT_FALSE(sdl::has_render_node((dri.path() / "none").string())) << "no folder";
  std::ofstream(dri.path() / "card0") << "";
  EXPECT_FALSE(sdl::has_render_node(dri.path().string())) << "a display controller only";
  std::ofstream(dri.path() / "renderD128") << "";
  EXPECT_TRUE(sdl::has_render_node(dri.path().string()));
}

TEST(RendererChoice, OnlyGlDriversThatDrawOnTheCpuAreTakenForNoGpu) {
  struct Case {
    const char* gl_renderer;
    bool cpu;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"virgl (Apple M1)", false},
      {"", false},  // not a GL renderer at all
  };
  for (const Case& c : cases) EXPECT_EQ(sdl::cpu_rasteriser(c.gl_renderer), c.cpu) << c.gl_renderer;
}

}  // namespace
