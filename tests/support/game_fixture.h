#pragma once
// The game's process-wide objects on the null platform with an in-memory data directory, fresh
// for each test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/runtime.h"
#include "game/game.h"
#include "platform/headless/memory_data_dir.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_log.h"

namespace testsupport {

inline std::string source_dir() {
  const char* d = std::getenv("PAUTA_SOURCE_DIR");
  return d ? d : ".";
}

// The game's texts in a language of data/i18n/ ("pt_BR", "en").
inline content::Translations bundled_texts(const std::string& language) {
  std::string problem;
  content::Translations t =
      content::Translations::load(source_dir() + "/data/i18n/" + language + ".po", problem);
  EXPECT_EQ(problem, "");
  return t;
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
  void enter(const char* screen) {
    runtime.screens().change_to(screen);
    runtime.screens().apply_pending();
  }

  headless::RecordingAudio audio;
  headless::RecordingLog log;
  headless::MemoryDataDir data;
  engine::Runtime runtime{audio, log};
  game::Game game{runtime, data};
  game::Controlador& ctl = game.CONTROLADOR;
};

}  // namespace testsupport
