#pragma once
// A level screen on the null platform, built from a small score under
// tests/game/levels/fixtures/ (or any score), with the game's own data (texts, art names).

#include <cstdlib>
#include <memory>
#include <string>

#include "content/level_table.h"
#include "content/musicxml.h"
#include "game/levels/level_screen.h"
#include "game/play/autoplay.h"
#include "platform/posix/posix_assets.h"
#include "support/game_fixture.h"
#include "support/score_file.h"

namespace testsupport {

class LevelTest : public GameTest {
 protected:
  LevelTest() {
    game.assets = &source_data;
    game.load_texts();
  }
  // Opens level `n` on the score `file` (a fixture name, or a path under the source tree).
  game::LevelScreen& open(int n, const std::string& file) {
    const std::string path = file.find('/') == std::string::npos
                                 ? source_dir() + "/tests/game/levels/fixtures/" + file
                                 : source_dir() + "/" + file;
    auto score = std::make_shared<const content::Score>(testsupport::read_score_file(path));
    const content::LevelInfo info = *content::level_info(n);
    runtime.screens().registry().add(
        content::level_screen(n), [this, info, score](engine::Runtime& rt) {
          return std::make_unique<game::LevelScreen>(rt, game, info, score);
        });
    enter(content::level_screen(n).c_str());
    return *dynamic_cast<game::LevelScreen*>(runtime.screens().current());
  }
  game::LevelScreen& level() {
    return *dynamic_cast<game::LevelScreen*>(runtime.screens().current());
  }
  // Presses start and runs the countdown out.
  void start_run() {
    level().start_nivel.start.press();
    level().start_nivel.start.release();
    frames(static_cast<int>(3 * 60.0 / level().info_row.bpm * 60) + 2);
  }
  // Frames with perfect play.
  void autoplay(int n) {
    game::Autoplay perfect(runtime);
    for (int i = 0; i < n; ++i) runtime.run_frame(1.0 / 60);
  }

  posix::PosixAssets source_data{source_dir() + "/data"};
};

}  // namespace testsupport
