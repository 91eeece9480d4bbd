// Which GL drivers draw on the CPU: there the window takes SDL's software renderer instead.

#include <gtest/gtest.h>

#include "platform/sdl/sdl_window.h"

namespace {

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
