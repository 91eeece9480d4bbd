// The player: hit check, flash, training switch, countdown signs, volume sliders, end events.

#include "game/play/player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/play_fixture.h"

namespace {

using testsupport::PlayTest;

class PlayerTest : public PlayTest {};

// The hit check looks at which keys are down in each frame, not at the moment of the press, so a
// key may go down early. The frame run by head_at(15) earns the first point and the 59 after it
// bring the score to 60.
TEST_F(PlayerTest, AKeyHeldBeforeItsNoteScoresFromTheFirstOverlappingFrame) {
  note("C4", 10, 100);
  press("C4");
  head_at(5);
  EXPECT_EQ(ctl.score, 0);
  head_at(15);  // under the head from this frame's step
  EXPECT_EQ(ctl.score, 1);
  EXPECT_EQ(ctl.acerto, 1);
  frames(59);
  EXPECT_EQ(ctl.score, 60);  // one point per frame while it overlaps
}

// A tap that begins and ends between two frames is never seen by the per-frame check, even with
// its note under the head. A wrong key is free: erros keeps its starting 8.
TEST_F(PlayerTest, WrongKeysAndQuickTapsEarnAndCostNothing) {
  note("C4", 10, 100);
  head_at(15);
  press("D4");  // no D4 under the head
  frames(10);
  release("D4");
  press("C4");
  release("C4");  // pressed and released between two frames
  frames(1);
  EXPECT_EQ(ctl.score, 0);
  EXPECT_EQ(ctl.erros, 8);
}

TEST_F(PlayerTest, AChordScoresEachPitchButTwoNotesOfOnePitchScoreOnce) {
  note("C4", 10, 100);
  note("E4", 10, 100);
  note("G4", 10, 100);
  // The check asks whether any note of a held pitch overlaps, not how many do, so one frame gives
  // 3 points and 3 hits for four notes.
  note("G4", 12, 100);  // a second G4 under the head at the same time
  press("C4");
  press("E4");
  press("G4");
  head_at(15);
  EXPECT_EQ(ctl.score, 3);
  EXPECT_EQ(ctl.acerto, 3);
}

TEST_F(PlayerTest, ReleasingAnyKeyEndsTheFlashAndTheNextHitStartsItAgain) {
  note("C4", 10, 200);
  press("C4");
  press("E4");
  head_at(15);
  frames(5);
  EXPECT_TRUE(player.retanguloAnim.visible());
  EXPECT_TRUE(player.rectAnim.is_playing());
  EXPECT_GT(player.rectAnim.position(), 0);
  // C4 is still held over its note. The release hides the flash at once, and the next frame's hit
  // on C4 shows it again, so the animation's position tells a restart from a mere continuation.
  release("E4");  // E4 scores nothing, but its release hides the flash
  EXPECT_FALSE(player.retanguloAnim.visible());
  frames(1);
  EXPECT_TRUE(player.retanguloAnim.visible());
  EXPECT_TRUE(player.rectAnim.is_playing());
  // Started again from its beginning in this frame's step, then ran the frame's time.
  EXPECT_NEAR(player.rectAnim.position(), 1.0 / 60, 1e-9);
}

TEST_F(PlayerTest, NothingScoresWhileThePauseHolds) {
  note("C4", 10, 100);
  press("C4");
  head_at(15);
  runtime.set_paused(true);
  frames(30);
  // The one point comes from the frame run by head_at(15), before the pause; the 30 paused frames
  // add none.
  EXPECT_EQ(ctl.score, 1);
}

// Mind the button names: pressing desativa_treino turns training on and swaps it for ativa_treino,
// whose press turns training off. The round trip does not restore vida, which goes from 8 to 5,
// while erros ends at the 8 it had before.
TEST_F(PlayerTest, TrainingOnAndOffBeforeTheCountdownLeavesFiveLivesAndTheLevelsErrors) {
  ctl.vida = 8;
  ctl.erros = 8;
  player.desativa_treino.press();
  EXPECT_TRUE(ctl.treino_on);
  EXPECT_TRUE(player.treino);
  EXPECT_FALSE(player.desativa_treino.visible());
  EXPECT_TRUE(player.ativa_treino.visible());
  player.ativa_treino.press();
  EXPECT_FALSE(ctl.treino_on);
  EXPECT_EQ(ctl.vida, 5);
  EXPECT_EQ(ctl.erros, 8);
  EXPECT_TRUE(player.desativa_treino.visible());
  EXPECT_FALSE(player.ativa_treino.visible());
}

TEST_F(PlayerTest, CountdownEndShowsTheSignsAndTheHintEndsTenSecondsLater) {
  player.desativa_treino.press();
  // Called directly in place of a real countdown. Both training buttons are hidden from here on,
  // so the mode can no longer be switched with them.
  player._on_anim_contagem_animation_finished();
  EXPECT_FALSE(player.desativa_treino.visible());
  EXPECT_FALSE(player.ativa_treino.visible());
  EXPECT_TRUE(player.retangulo.visible());
  EXPECT_TRUE(player.seta.visible());
  EXPECT_TRUE(player.anim.is_playing());
  EXPECT_TRUE(player.training_mode.visible());
  EXPECT_TRUE(player.training.is_playing());
  // Ten seconds are 600 frames. The arrow and its animation must last through the 599th and end on
  // the 600th, while the rectangle stays.
  frames(599);
  EXPECT_TRUE(player.seta.visible());
  frames(1);
  EXPECT_FALSE(player.seta.visible());
  EXPECT_FALSE(player.anim.is_playing());
  EXPECT_TRUE(player.retangulo.visible());
}

TEST_F(PlayerTest, WithoutTrainingTheBadgeStaysHidden) {
  player._on_anim_contagem_animation_finished();
  EXPECT_FALSE(player.training_mode.visible());
  EXPECT_FALSE(player.training.is_playing());
}

// The second level_fail handler is connected last of all and still runs before notas_douradas: one
// event goes through all its subscribers before the next is raised. Handlers that rely on an
// earlier event's effects depend on this order.
TEST_F(PlayerTest, EndOfScoreRaisesTheThreeEventsInOrderEachAfterTheLastsSubscribers) {
  std::vector<std::string> order;
  engine::Lifetime owner;
  player.level_fail.connect(owner, [&] { order.push_back("level_fail"); });
  player.notas_douradas.connect(owner, [&] { order.push_back("notas_douradas"); });
  player.level_complete.connect(owner, [&] { order.push_back("level_complete"); });
  player.level_fail.connect(owner, [&] { order.push_back("level_fail 2"); });
  player._on_anim_contagem_animation_finished();
  player._on_fim_jogo_body_entered(player);
  EXPECT_EQ(order, (std::vector<std::string>{"level_fail", "level_fail 2", "notas_douradas",
                                             "level_complete"}));
  EXPECT_FALSE(player.retangulo.visible());
  EXPECT_FALSE(player.anim.is_playing());
}

struct BusCase {
  double keyboard_before, music_before, keyboard_after, music_after;
};
// GoogleTest finds this overload by the argument's type and uses it to describe a failing case in
// decibels.
void PrintTo(const BusCase& c, std::ostream* os) {
  *os << "keyboard " << c.keyboard_before << " dB, music " << c.music_before << " dB";
}

class SliderEntry : public PlayerTest, public ::testing::WithParamInterface<BusCase> {};

// The buses keep their level between visits, so each entry starts from where the last one ended:
// the second case begins at the first one's results. The keyboard's 0 ends at -10.5, as two
// halvings give: first to -15, halfway to -30, then halfway from there to -6. At -14 and -10 the
// formulas return their input, so the levels no longer move.
TEST_P(SliderEntry, EachAssignmentMovesItsBusHalfwayToTheSlider) {
  const BusCase& c = GetParam();
  audio.set_bus_volume_db(engine::kKeyboardBus, c.keyboard_before);
  audio.set_bus_volume_db(engine::kMusicBus, c.music_before);
  player.ready();  // what entering the screen does
  EXPECT_DOUBLE_EQ(audio.bus_volume_db(engine::kKeyboardBus), c.keyboard_after);
  EXPECT_DOUBLE_EQ(audio.bus_volume_db(engine::kMusicBus), c.music_after);
  EXPECT_EQ(player.piano_vol.value(), -6);
  EXPECT_EQ(player.fundo_vol.value(), 0);
}

// From b dB: (b - 42) / 4 for the keyboard, (b - 30) / 4 for the music.
INSTANTIATE_TEST_SUITE_P(Buses, SliderEntry,
                         ::testing::Values(BusCase{0, 0, -10.5, -7.5},
                                           BusCase{-10.5, -7.5, -13.125, -9.375},
                                           BusCase{-14, -10, -14, -10}));

TEST_F(PlayerTest, MovingASliderByHandMovesItsBusHalfway) {
  audio.set_bus_volume_db(engine::kKeyboardBus, -10);
  player.piano_vol.set_value(-20);
  // Halfway from -10 to -20 is -15; the slider's value is not the bus level. The music bus must
  // stay where it was.
  EXPECT_DOUBLE_EQ(audio.bus_volume_db(engine::kKeyboardBus), -15);
  EXPECT_DOUBLE_EQ(audio.bus_volume_db(engine::kMusicBus), 0);
}

}  // namespace
