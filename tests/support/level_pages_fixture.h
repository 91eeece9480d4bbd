#pragma once
// The level pages panel on a bare root, with progress planted in the in-memory stores; the
// levels' scores are one-note files, titled "Canção N", in a temporary data directory.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "content/musicxml_doc.h"
#include "engine/screen.h"
#include "game/menus/level_pages.h"
#include "platform/posix/posix_assets.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace testsupport {

using game::LevelPagesPanel;

class LevelPagesTest : public GameTest {
 public:
  using Sums = std::array<std::int64_t, game::kLevelPageCount>;

 protected:
  LevelPagesTest() {
    std::filesystem::create_directories(made.path() / "levels");
    for (int n = 1; n <= 48; ++n) plant_score(n);
    game.assets = &files;
  }
  // Each song titled by its level: "Canção 7".
  void plant_score(int n) {
    std::string xml = contenttest::playable_level_xml(n);
    xml.insert(xml.find("<part-list>"),
               "<work><work-title>Canção " + std::to_string(n) + "</work-title></work>");
    put(made.path() / "levels" / ("nivel_" + std::to_string(n) + ".musicxml"), xml);
  }
  void drop_score(int n) {
    std::filesystem::remove(made.path() / "levels" / ("nivel_" + std::to_string(n) + ".musicxml"));
  }
  // Stores the stars of a page spread over its levels (three at most each), the score on its first.
  void progress(int page, std::int64_t stars, std::int64_t score) {
    const std::int64_t first = 8 * (page - 1) + 1;
    for (std::int64_t n = first; n < first + 8; ++n) {
      const std::int64_t s = std::min<std::int64_t>(3, stars);
      game.Global.save_level(n, s);
      stars -= s;
    }
    game.SAVE_SCORE.save_level(first, score);
  }
  void progress(const Sums& stars, const Sums& scores) {
    for (int p = 1; p <= 6; ++p) progress(p, stars[p - 1], scores[p - 1]);
  }
  LevelPagesPanel& open() {
    auto& panel = root.make_child<LevelPagesPanel>(game);
    engine::ready_tree(root);
    frames(1);
    return panel;
  }
  // The one page shown, or 0 when not exactly one is.
  static int shown(const LevelPagesPanel& panel) {
    int page = 0, count = 0;
    for (int p = 1; p <= 6; ++p) {
      if (panel.page(p).visible()) {
        page = p;
        ++count;
      }
    }
    return count == 1 ? page : 0;
  }

  TempDir made;
  const posix::PosixAssets files{made.path().string()};
  engine::Node root{runtime, "root"};
};

}  // namespace testsupport
