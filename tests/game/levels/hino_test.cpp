// The hymn stage as drawn: a staff like a level's (its lines, the clef), the hymn's notes on it
// above the keyboard, a title in ink, and its buttons clear of the volume controls.

#include <gtest/gtest.h>

#include "game/levels/hino_screen.h"
#include "platform/headless/recording_canvas.h"
#include "support/level_fixture.h"

namespace {

using Call = headless::RecordingCanvas::Call;

class HinoTest : public testsupport::LevelTest {
 protected:
  HinoTest() {
    game::register_screens(game);
    enter(game::HinoScreen::kId);
  }
  game::HinoScreen& hino() { return dynamic_cast<game::HinoScreen&>(*runtime.screens().current()); }
  headless::RecordingCanvas drawn_after(double seconds) {
    frames(static_cast<int>(seconds * 60));
    headless::RecordingCanvas canvas;
    runtime.draw(canvas);
    return canvas;
  }
};

TEST_F(HinoTest, ItsStaffStandsAsALevelsWithTheNotesOnItAboveTheKeyboard) {
  const auto canvas = drawn_after(6);  // the first bars have come in
  int lines = 0, clefs = 0, notes = 0;
  for (const Call& c : canvas.calls) {
    if (c.kind == Call::Kind::line && c.rect.w >= 1200 && c.rect.h == 0) ++lines;
    if (c.kind == Call::Kind::text && c.what == "\U0001D11E") ++clefs;
    if (c.kind == Call::Kind::text && c.font == engine::Font::music && c.node == &hino().desenho) {
      ++notes;
      EXPECT_LT(c.bounds.bottom(), 500) << "below the keyboard's top: " << c.what;
      EXPECT_GT(c.bounds.y, 120) << c.what;
    }
  }
  EXPECT_EQ(lines, 5);
  EXPECT_EQ(clefs, 1);
  EXPECT_GE(notes, 3);
}

TEST_F(HinoTest, TheTitleIsInkAndTheButtonsLeaveTheVolumesFree) {
  const auto canvas = drawn_after(0.1);
  const Call* title = nullptr;
  for (const Call& c : canvas.calls) {
    if (c.node == &hino().titulo) title = &c;
  }
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->what, "Hino: Doxologia");
  EXPECT_LT(title->color.r + title->color.g + title->color.b, 1.0);  // dark on the paper
  const game::Player& p = hino().player_375;
  for (const engine::TouchButton* b : {&hino().home.level, &hino().home.home}) {
    const engine::Rect r = b->global_rect();
    EXPECT_FALSE(r.overlaps(p.fundo_vol.global_rect())) << b->name();
    EXPECT_FALSE(r.overlaps(p.piano_vol.global_rect())) << b->name();
    EXPECT_LT(r.right(), p.icone_fundo.top_left(p.icone_fundo.global_position()).x) << b->name();
    EXPECT_FALSE(r.overlaps(title->bounds)) << b->name();
  }
}

}  // namespace
