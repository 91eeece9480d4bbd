// What a level screen shows before and during a run, as drawn: every figure of the HUD under a
// heading that says what it counts, and the information card with its lines apart, the stored
// best legible on it and the start button clear of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level_screen.h"
#include "platform/headless/recording_canvas.h"
#include "support/level_fixture.h"

namespace {

using Call = headless::RecordingCanvas::Call;
using testsupport::LevelTest;

class LevelLook : public LevelTest {
 protected:
  const headless::RecordingCanvas& drawn() {
    canvas.clear();
    runtime.draw(canvas);
    return canvas;
  }
  // The text calls made by `n` itself.
  std::vector<const Call*> texts_of(const engine::Node& n) const {
    std::vector<const Call*> out;
    for (const Call& c : canvas.calls) {
      if (c.node == &n && c.kind == Call::Kind::text) out.push_back(&c);
    }
    return out;
  }
  const Call* only_text(const engine::Node& n) const {
    const auto t = texts_of(n);
    EXPECT_EQ(t.size(), 1u) << n.path();
    return t.size() == 1 ? t[0] : nullptr;
  }
  headless::RecordingCanvas canvas;
};

TEST_F(LevelLook, EveryFigureOfTheHudStandsUnderItsHeading) {
  game.SAVE_SCORE.save_level(4, 3120);
  auto& l = open(4, "curta.musicxml");
  drawn();
  struct Figure {
    const game::HudFigure* figure;
    const char* heading;
    const char* number;
  };
  const Figure figures[] = {{&l.score2, "pontos", "0"},
                            {&l.label_score, "recorde", "3120"},
                            {&l.acerto, "acertos na nota", nullptr},
                            {&l.erros, "vidas", "5"},  // the lives left: the level's five
                            {&l.score_vida_extra, "vidas extras", "0"}};
  for (const Figure& f : figures) {
    const Call* heading = only_text(f.figure->legenda);
    const Call* number = only_text(f.figure->label);
    ASSERT_TRUE(heading && number) << f.heading;
    EXPECT_EQ(heading->what, f.heading);
    if (f.number) {
      EXPECT_EQ(number->what, f.number) << f.heading;
    }
    EXPECT_LT(heading->bounds.bottom(), number->bounds.y) << f.heading;  // over it
    EXPECT_LT(heading->bounds.x, number->bounds.right()) << f.heading;
    EXPECT_GT(heading->bounds.right(), number->bounds.x) << f.heading;
  }
  // Every number the HUD draws is one of these figures: none stands alone in a corner.
  int numbers = 0;
  for (const Call& c : canvas.calls) {
    if (c.kind != Call::Kind::text || c.what.find_first_not_of("-0123456789") != std::string::npos)
      continue;
    for (const engine::Node* p = c.node; p; p = p->parent()) {
      if (p == &l.hud) {
        ++numbers;
        bool headed = false;
        for (const Figure& f : figures) headed = headed || c.node == &f.figure->label;
        EXPECT_TRUE(headed) << c.what << " drawn by " << c.node->path();
      }
    }
  }
  EXPECT_EQ(numbers, 5);
  // The life notes stand under the lives.
  const auto notes = canvas.images("NOTA_VIDA");
  ASSERT_EQ(notes.size(), 5u);
  const Call* lives = only_text(l.erros.label);
  EXPECT_GT(notes.front()->rect.y, lives->bounds.bottom());
  EXPECT_LT(notes.front()->rect.x, lives->bounds.right());
}

// A long composer line and a stored best: the start button covers neither, no line runs into
// another, and the best is drawn on the card, not under it.
TEST_F(LevelLook, TheInformationCardKeepsItsLinesApartAndClearOfTheStartButton) {
  game.SAVE_SCORE.save_level(19, 45678);
  auto& l = open(19, "data/levels/nivel_19.musicxml");  // Stephen C. Foster (1826–1864)
  drawn();
  std::vector<const Call*> lines;
  const Call* card = nullptr;
  for (const Call& c : canvas.calls) {
    if (c.node && c.node->parent() == &l.info && c.kind == Call::Kind::rect) card = &c;
    const bool on_card =
        c.node && (c.node->parent() == &l.info || c.node->parent() == &l.Label_level);
    if (on_card && c.kind == Call::Kind::text) {
      EXPECT_NE(card, nullptr) << c.what << " is drawn before the card, under it";
      lines.push_back(&c);
    }
  }
  ASSERT_EQ(lines.size(), 5u);  // title, composer, level, "recorde", the best
  ASSERT_NE(card, nullptr);
  const Call* button = nullptr;
  for (const Call& c : canvas.calls) {
    if (c.node == &l.start_nivel.start && c.kind == Call::Kind::image) button = &c;
  }
  ASSERT_NE(button, nullptr);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(card->rect.contains(lines[i]->bounds)) << lines[i]->what;
    EXPECT_FALSE(lines[i]->bounds.overlaps(button->rect)) << lines[i]->what;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      EXPECT_FALSE(lines[i]->bounds.overlaps(lines[j]->bounds))
          << lines[i]->what << " and " << lines[j]->what;
    }
  }
  EXPECT_TRUE(canvas.drew_text("45678"));
}

}  // namespace
