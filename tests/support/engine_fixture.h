#pragma once
// A runtime on the null platform, fresh for each test.

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_log.h"

namespace testsupport {

inline constexpr double kFrame = 1.0 / 60.0;

class EngineTest : public ::testing::Test {
 protected:
  ~EngineTest() override { runtime.screens().discard_current(); }
  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) runtime.run_frame(dt);
  }

  headless::RecordingAudio audio;
  headless::RecordingLog log;
  engine::Runtime runtime{audio, log};
};

}  // namespace testsupport
