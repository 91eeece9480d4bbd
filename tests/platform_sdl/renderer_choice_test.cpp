// The render driver is chosen before the window exists, so the window is made once with the
// flags its renderer needs.

#include "platform/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(RendererChoice, TheWindowIsMadeForTheDriverItWillDrawWith) {
  const std::vector<std::string> x11 = {"opengl", "opengles2", "software"};
  const struct {
    const char* what;
    std::vector<std::string> drivers;
    std::string asked;
    bool offscreen;
    int index;
    bool software, opengl;
  } cases[] = {
      {"SDL's first choice", x11, "", false, 0, false, true},
      {"a driver asked for", x11, "software", false, 2, true, false},
      {"OpenGL ES asked for", x11, "opengles2", false, 1, false, true},
      {"a driver that is not there", x11, "direct3d", false, 0, false, true},
      {"no display: no GPU", x11, "opengl", true, 2, true, false},
      {"a first driver that needs no OpenGL window", {"software"}, "", false, 0, true, false},
      {"no driver at all", {}, "", false, -1, false, false},
      {"offscreen without a software driver", {"opengl"}, "", true, -1, false, false},
  };
  for (const auto& c : cases) {
    const sdl::RendererChoice got = sdl::choose_renderer(c.drivers, c.asked, c.offscreen);
    EXPECT_EQ(got.index, c.index) << c.what;
    EXPECT_EQ(got.software, c.software) << c.what;
    EXPECT_EQ(got.opengl, c.opengl) << c.what;
  }
}

}  // namespace
