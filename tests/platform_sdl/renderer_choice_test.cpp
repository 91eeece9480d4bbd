// The render driver is chosen before the window exists, so the window is made once with the
// flags its renderer needs.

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
    bool software, opengl;
  } cases[] = {
      {"SDL's first choice", x11, "", false, true, 0, false, true},
      {"no GPU: not Mesa's software GL", x11, "", false, false, 2, true, false},
      {"no GPU, OpenGL asked for", x11, "opengl", false, false, 0, false, true},
      {"a driver asked for", x11, "software", false, true, 2, true, false},
      {"OpenGL ES asked for", x11, "opengles2", false, true, 1, false, true},
      {"a driver that is not there", x11, "direct3d", false, true, 0, false, true},
      {"no display", x11, "opengl", true, true, 2, true, false},
      {"a first driver that needs no OpenGL window", {"software"}, "", false, true, 0, true, false},
      {"no GPU and no software driver", {"opengl"}, "", false, false, 0, false, true},
      {"no driver at all", {}, "", false, false, -1, false, false},
      {"offscreen without a software driver", {"opengl"}, "", true, true, -1, false, false},
  };
  for (const auto& c : cases) {
    const sdl::RendererChoice got = sdl::choose_renderer(c.drivers, c.asked, c.offscreen, c.gpu);
    EXPECT_EQ(got.index, c.index) << c.what;
    EXPECT_EQ(got.software, c.software) << c.what;
    EXPECT_EQ(got.opengl, c.opengl) << c.what;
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

}  // namespace
