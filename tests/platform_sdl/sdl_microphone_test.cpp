// The capture device through SDL's disk driver, which reads what it "hears" from a file of raw
// samples: a dó4 goes through the real capture thread, tracker and queue to the main thread; and
// without that file there is no microphone, told once.

#include "platform/sdl/sdl_microphone.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "platform/headless/recording_log.h"
#include "support/temp_dir.h"

namespace {

using State = engine::Microphone::State;

class DiskMicrophone : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir.path() / "out.raw").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("SDL_DISKAUDIOFILEIN");
    ::unsetenv("SDL_DISKAUDIOFILE");
  }
  testsupport::TempDir dir;
  std::string input = (dir.path() / "in.raw").string();
  headless::RecordingLog log;
};

TEST_F(DiskMicrophone, ANoteItHearsReachesTheMainThreadAsItsKey) {
  {
    // 0.2 s of silence, then 1.5 s of dó4 with two overtones: 32-bit float, mono, 48 kHz, as the
    // device is opened.
    std::vector<float> x(48000 * 17 / 10, 0.0f);
    for (std::size_t i = 9600; i < x.size(); ++i) {
      double s = 0;
      for (int h = 1; h <= 3; ++h) s += std::sin(2 * M_PI * 261.63 * h * double(i) / 48000) / h;
      x[i] = static_cast<float>(0.2 * s);
    }
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char*>(x.data()), std::streamsize(x.size() * sizeof(float)));
  }
  sdl::SdlMicrophone mic(log);
  ASSERT_EQ(mic.switch_on(true), State::listening) << (log.lines.empty() ? "" : log.lines[0]);
  std::vector<audio::KeyChange> heard;
  // The disk driver hands its periods over at the pace of real time.
  for (int i = 0; i < 300 && heard.empty(); ++i) {
    SDL_Delay(10);
    for (const auto& c : mic.poll()) heard.push_back(c);
  }
  mic.switch_on(false);
  for (const auto& c : mic.poll()) heard.push_back(c);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard.front().key, 5);  // C4
  EXPECT_TRUE(heard.front().down);
  for (const auto& c : heard) EXPECT_EQ(c.key, 5);
  EXPECT_FALSE(heard.back().down) << "closing lets go of the key";
  EXPECT_EQ(mic.state(), State::off);
}

TEST_F(DiskMicrophone, WithoutACaptureDeviceItSaysSoOnceAndStaysClosed) {
  sdl::SdlMicrophone mic(log);
  EXPECT_EQ(mic.switch_on(true), State::missing);
  EXPECT_EQ(mic.switch_on(true), State::missing);
  EXPECT_TRUE(mic.poll().empty());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.lines[0].starts_with("no microphone: ")) << log.lines[0];
  EXPECT_EQ(mic.switch_on(false), State::off);
}

}  // namespace
