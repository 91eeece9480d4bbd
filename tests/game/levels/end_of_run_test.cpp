// What a player sees when a run ends, from the frame as drawn (the recording canvas's calls, in
// order): the stars won on the completion panel with the run's score, and a failed run's panel
// alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level_screen.h"
#include "platform/headless/recording_canvas.h"
#include "support/case_printer.h"
#include "support/level_fixture.h"

namespace {

using testsupport::PrintTo;

using Call = headless::RecordingCanvas::Call;
using testsupport::LevelTest;

constexpr int kRunFrames = 60 * 24;  // curta.musicxml, start to end, and the golden notes after

// One drawn frame, read as the player sees it.
struct Frame {
  headless::RecordingCanvas canvas;
  // The first call drawing an image whose path contains `part`, from `from` on; -1 if none.
  int image_at(std::string_view part, int from = 0) const {
    for (int i = from; i < static_cast<int>(canvas.calls.size()); ++i) {
      const Call& c = canvas.calls[static_cast<std::size_t>(i)];
      if (c.kind == Call::Kind::image && c.what.find(part) != std::string::npos) return i;
    }
    return -1;
  }
  std::vector<int> images_from(std::string_view part, int from) const {
    std::vector<int> out;
    for (int i = image_at(part, from); i >= 0; i = image_at(part, i + 1)) out.push_back(i);
    return out;
  }
  const Call& at(int i) const { return canvas.calls[static_cast<std::size_t>(i)]; }
};

double centre_x(const Call& c) {
  return c.rect.x + c.rect.w / 2;
}

class EndOfRunTest : public LevelTest {
 protected:
  Frame draw() {
    Frame f;
    runtime.draw(f.canvas);
    return f;
  }
};

struct EndCase {
  const char* name;
  bool training;
  std::int64_t lives_at_end;  // set during a perfect run, as if notes had been missed
  std::int64_t stored_best;
  int golden;  // golden notes in full view on the panel
  bool record;
};

class EndOfRun : public EndOfRunTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfRun, TheCompletionPanelShowsTheStarsWonTheScoreAndARecord) {
  const EndCase& c = GetParam();
  game.SAVE_SCORE.save_level(4, c.stored_best);
  auto& l = open(4, "curta.musicxml");
  if (c.training) l.player_375.desativa_treino.press();
  start_run();
  std::int64_t score_at_end = -1;
  l.player_375.level_fail.connect(l.lifetime(), [&] { score_at_end = ctl.score; });
  autoplay(60);
  ctl.vida = c.lives_at_end;
  autoplay(kRunFrames);
  ASSERT_GT(score_at_end, 0);

  const Frame f = draw();
  const int panel = f.image_at("ui/painel.svg");
  ASSERT_GE(panel, 0) << "no panel drawn";
  EXPECT_TRUE(f.canvas.drew_text("Muito bem!"));
  // Three places for stars on the panel; a golden note over each one won, in full view.
  const std::vector<int> outlines = f.images_from("HUD/nota_vazia.svg", panel);
  ASSERT_EQ(outlines.size(), 3u);
  int golden = 0;
  for (int g : f.images_from("HUD/nota_dourada.svg", panel)) {
    if (f.at(g).color.a < 0.99f) continue;
    ++golden;
    bool on_a_place = false;
    for (int o : outlines) {
      on_a_place = on_a_place || (o < g && std::abs(centre_x(f.at(o)) - centre_x(f.at(g))) < 1);
    }
    EXPECT_TRUE(on_a_place) << "a golden note off its place, or under it";
  }
  EXPECT_EQ(golden, c.golden);
  EXPECT_TRUE(f.canvas.drew_text("Pontos: " + std::to_string(score_at_end)));
  EXPECT_EQ(f.canvas.drew_text("Novo recorde!"), c.record);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndOfRun,
                         ::testing::Values(EndCase{"three_stars", false, 5, 10, 3, true},
                                           EndCase{"two_stars", false, 4, 10, 2, true},
                                           EndCase{"one_star_below_the_best", false, 2, 1000000, 1,
                                                   false},
                                           EndCase{"training_no_stars", true, 5, 10, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndOfRunTest, AnEndWithNoLivesLeftNeverShowsTheSuccessPanel) {
  auto& l = open(4, "curta.musicxml");
  start_run();
  bool ended = false;
  l.player_375.level_fail.connect(l.lifetime(), [&] { ended = true; });
  autoplay(60);
  ctl.vida = 0;  // no lives left, nothing missed: the total is 0 at the end
  for (int i = 0; i < kRunFrames && !ended; ++i) autoplay(1);
  ASSERT_TRUE(ended);
  bool failure_seen = false;
  for (int i = 0; i < 90; ++i) {
    const Frame f = draw();
    EXPECT_FALSE(f.canvas.drew_text("Muito bem!")) << "frame " << i;
    EXPECT_FALSE(f.canvas.drew_text("Próximo nível")) << "frame " << i;
    failure_seen = failure_seen || f.canvas.drew_text("Que pena!");
    frames(1);
  }
  EXPECT_TRUE(failure_seen);
  EXPECT_EQ(game.Global.savedata.get("level4"), 0);
}

}  // namespace
