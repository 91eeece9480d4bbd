#pragma once
// The game's process-wide objects on the null platform with an in-memory data directory and no
// bundled files, fresh for each test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "game/game.h"
#include "platform/headless/memory_assets.h"
#include "platform/headless/memory_data_dir.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_log.h"
#include "support/bundled_texts.h"

namespace testsupport {

inline std::string source_dir() {
  const char* d = std::getenv("PAUTA_SOURCE_DIR");
  return d ? d : ".";
}

class GameTest : public ::testing::Test {
 protected:
  // The screens show the Portuguese texts, as a player sees them; the data directory stays
  // where the game's default points.
  GameTest() { game.texts = bundled_texts("pt_BR"); }
  ~GameTest() override { runtime.screens().discard_current(); }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) runtime.run_frame(dt);
  }
  // Runs one frame and gives the texts it drew, in drawing order.
  std::vector<std::string> frame_texts() {
    headless::RecordingCanvas canvas;
    runtime.run_frame(1.0 / 60, &canvas);
    std::vector<std::string> out;
    for (const auto& c : canvas.calls) {
      if (c.kind == headless::RecordingCanvas::Call::Kind::text) out.push_back(c.what);
    }
    return out;
  }
  void enter(const char* screen) {
    runtime.screens().change_to(screen);
    runtime.screens().apply_pending();
  }

  headless::RecordingAudio audio;
  headless::RecordingLog log;
  headless::MemoryDataDir data;
  headless::MemoryAssets bundled;  // none: a test points game.assets at its own
  engine::Runtime runtime{audio, log};
  game::Game game{runtime, data, bundled};
  game::Controlador& ctl = game.CONTROLADOR;
};

}  // namespace testsupport
