// What the level pages draw: each card's song name and stars (outlines for those not won), and
// on the lock marker the rule that opens the next page, or the goal on the last page; tested by
// the drawing, as the player sees it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/rules.h"
#include "engine/draw_tree.h"
#include "platform/headless/recording_canvas.h"
#include "support/drawn.h"
#include "support/level_pages_fixture.h"

namespace {

using Call = headless::RecordingCanvas::Call;
using testsupport::LevelPagesTest;

class PagesLook : public LevelPagesTest {
 protected:
  headless::RecordingCanvas& drawn(const game::LevelPagesPanel& panel) {
    canvas.clear();
    engine::draw_trees({&panel}, canvas);
    return canvas;
  }
  // The pictures and texts drawn by a node or its descendants.
  std::vector<std::string> drawn_by(const engine::Node& n) {
    return testsupport::drawn_by(canvas, n);
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  headless::RecordingCanvas canvas;
};

TEST_F(PagesLook, ACardShowsItsSongAndStarOutlinesForTheStarsNotWon) {
  game.Global.save_level(1, 0);
  game.Global.save_level(2, 2);
  game.Global.save_level(3, 3);
  drop_score(4);
  game::LevelPagesPanel& panel = open();
  drawn(panel);
  const auto none = drawn_by(panel.button(1)), two = drawn_by(panel.button(2)),
             three = drawn_by(panel.button(3)), soon = drawn_by(panel.button(4));
  EXPECT_TRUE(has(none, "Canção 1"));
  EXPECT_TRUE(has(none, "paginas/estrelas_0.svg"));
  EXPECT_FALSE(has(none, "paginas/estrelas_1.svg"));
  // The star pictures draw the stars won in gold and the others as outlines.
  EXPECT_TRUE(has(two, "paginas/estrelas_2.svg"));
  EXPECT_FALSE(has(two, "paginas/estrelas_0.svg"));
  EXPECT_TRUE(has(three, "paginas/estrelas_3.svg"));
  EXPECT_TRUE(has(two, "Canção 2"));
  // A card with no score to play has no song and no stars to win.
  EXPECT_TRUE(has(soon, "em breve"));
  EXPECT_FALSE(has(soon, "paginas/estrelas_0.svg"));
  EXPECT_FALSE(has(soon, "Canção 4"));
}

TEST_F(PagesLook, ALongSongNameTakesTwoLinesWithinItsCard) {
  // Above the cards' widths at the name's size: it wraps, and shrinks if two lines are too few.
  const std::string title = "Canção de ninar de Brahms, op. 49";
  std::string xml = contenttest::playable_level_xml(5);
  xml.insert(xml.find("<part-list>"), "<work><work-title>" + title + "</work-title></work>");
  testsupport::put(made.path() / "levels" / "nivel_5.musicxml", xml);
  game::LevelPagesPanel& panel = open();
  drawn(panel);
  const engine::Rect card = panel.button(5).global_rect();
  int lines = 0;
  for (const Call& c : canvas.calls) {
    if (c.node != &panel.button(5).nome) continue;
    ++lines;
    EXPECT_GE(c.bounds.x, card.x + 96) << c.what;  // right of the number
    EXPECT_LE(c.bounds.right(), card.right()) << c.what;
  }
  EXPECT_EQ(lines, 2);
}

// Each page but the last, while locked, shows the padlock and under it its own rule: its star
// sum and score sum from the page rules; an unlocked page shows neither.
TEST_F(PagesLook, TheLockOfALockedPageTellsItsRuleAndAnOpenPageHasNoLock) {
  for (int p = 1; p <= 6; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    const content::PageThreshold& t = content::kPageThresholds[static_cast<std::size_t>(p - 1)];
    for (const bool open_page : {false, true}) {
      if (open_page) progress(p, t.stars, t.score);
      ctl.next_level = p;
      game::LevelPagesPanel& panel = open();
      while (panel.next_level > p) {  // the star cascade may open later pages
        panel.back.press();
        panel.back.release();
        frames(1);
      }
      ASSERT_EQ(panel.next_level, p);
      const auto lock = (drawn(panel), drawn_by(panel.lock));
      if (open_page) {
        EXPECT_TRUE(lock.empty()) << testing::PrintToString(lock);
      } else {
        EXPECT_EQ(has(lock, "paginas/seta_bloqueada.svg"), p < 6);
        EXPECT_EQ(has(lock, "paginas/meta.svg"), p == 6);  // no padlock: no page comes after
        EXPECT_TRUE(has(lock, "ui/estrela.svg"));
        EXPECT_TRUE(has(lock, std::to_string(t.stars)));
        EXPECT_TRUE(has(lock, "e " + std::to_string(t.score)));
        EXPECT_TRUE(has(lock, "pontos"));
      }
      panel.queue_free();
      frames(1);
      game.Global.savedata = {};
      game.SAVE_SCORE.savedata = {};
    }
  }
}

}  // namespace
