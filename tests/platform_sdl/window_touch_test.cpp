// Touches on a letterboxed window: SDL's renderer already gives a finger's position in 0..1 of
// the logical screen, so a touch lands on the logical point under it whatever the window's shape.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/headless/recording_log.h"
#include "platform/sdl/sdl_window.h"

namespace {

// A finger put down at a point of the window (pixels), through SDL's event queue as a real one.
engine::Vec2 touch_at(sdl::Window& window, float x, float y, int w, int h) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 1;
  e.tfinger.x = x / static_cast<float>(w);
  e.tfinger.y = y / static_cast<float>(h);
  e.tfinger.windowID = SDL_GetWindowID(SDL_RenderGetWindow(window.renderer()));
  EXPECT_EQ(SDL_PushEvent(&e), 1);
  SDL_Event got{};
  std::optional<engine::Vec2> at;
  while (SDL_PollEvent(&got)) {
    if (got.type == SDL_FINGERDOWN) at = window.touch_to_logical(got.tfinger.x, got.tfinger.y);
  }
  if (!at) ADD_FAILURE() << "the touch did not come back";
  return at.value_or(engine::Vec2{});
}

TEST(WindowTouch, ATouchLandsOnTheLogicalPointUnderItInALetterboxedWindow) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  headless::RecordingLog log;
  sdl::Window window("touch", ".", log);
  struct Case {
    int w, h;       // window, pixels
    float x, y;     // the touch, window pixels
    double lx, ly;  // where it lands, logical units
  };
  // Wide windows have bars left and right, tall ones above and below.
  for (const Case c : {Case{1280, 720, 640, 360, 640, 360}, Case{2560, 720, 960, 360, 320, 360},
                       Case{2560, 720, 1600, 180, 960, 180}, Case{1180, 820, 590, 729, 640, 706},
                       Case{1180, 820, 295, 200, 320, 132.2}}) {
    SDL_SetWindowSize(SDL_RenderGetWindow(window.renderer()), c.w, c.h);
    SDL_PumpEvents();
    window.begin_frame();
    window.present();
    const engine::Vec2 at = touch_at(window, c.x, c.y, c.w, c.h);
    EXPECT_NEAR(at.x, c.lx, 2) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    EXPECT_NEAR(at.y, c.ly, 2) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
  }
}

}  // namespace
