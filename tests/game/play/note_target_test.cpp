// Note targets, the overlap registry, checkers and the fixed-speed score.

#include "game/play/note_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/play/partitura.h"
#include "game/play/verificador.h"
#include "support/case_printer.h"
#include "support/play_fixture.h"

namespace {

using testsupport::PrintTo;

using game::NoteKind;
using testsupport::PlayTest;

// Both counters start at 5, so a single loss shows as 4 in either one and the two can be checked
// apart.
class NoteTargetTest : public PlayTest {
 protected:
  NoteTargetTest() {
    ctl.vida = 5;
    ctl.erros = 5;
  }
};

struct DepartureCase {
  const char* name;
  NoteKind kind;
  std::int64_t acerto;  // hits counted while the note was under the head
  bool training;
  std::int64_t vida, erros;  // after the departure
  // Not the same as costing a life: an unplayed penalty note in training or practice is still
  // told, while an unplayed plain note is not.
  bool told;                 // the player flashes the note's key and sounds the miss cue
  bool practice = false;
};

class Departure : public NoteTargetTest, public ::testing::WithParamInterface<DepartureCase> {};

TEST_P(Departure, AppliesTheMissRuleOnlyToUnplayedPenaltyNotesOutsideTrainingAndShowsEveryMiss) {
  const DepartureCase& c = GetParam();
  note("C4", 10, 100, c.kind);
  ctl.treino_on = c.training;
  ctl.pratica_on = c.practice;
  head_at(20);
  // Set by hand while the note is under the head, because no key is held here to earn hits. The
  // departure at 200 then judges the note by this number: 0 is a miss, 3 is a played note.
  ctl.acerto = c.acerto;
  head_at(200);
  EXPECT_EQ(ctl.vida, c.vida);
  EXPECT_EQ(ctl.erros, c.erros);
  EXPECT_EQ(ctl.acerto, 0);  // every departure resets it
  EXPECT_FALSE(game.registry.registry_any(player, pitch("C4")));
  EXPECT_EQ(player.Main.miss_flash_steps(pitch("C4")) > 0, c.told);
  // The journal holds everything the audio was asked to do, so counting the exact play entry also
  // catches a cue sounded twice for one miss.
  const auto cues = std::count(audio.journal.begin(), audio.journal.end(),
                               std::string("play ") + game::kMissSound);
  EXPECT_EQ(cues, c.told ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Departure,
    ::testing::Values(DepartureCase{"unplayed_penalty", NoteKind::penalty, 0, false, 4, 4, true},
                      DepartureCase{"played_penalty", NoteKind::penalty, 3, false, 5, 5, false},
                      DepartureCase{"unplayed_in_training", NoteKind::penalty, 0, true, 5, 5, true},
                      DepartureCase{"unplayed_plain", NoteKind::plain, 0, false, 5, 5, false},
                      DepartureCase{"unplayed_in_practice", NoteKind::penalty, 0, false, 5, 5, true,
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// The hit count is shared by all notes, not kept per note. The first departure finds 4 hits and
// resets the count to 0; the second, in the same step, finds 0 and costs one life and one error,
// so both counters go from 5 to 4.
TEST_F(NoteTargetTest, TwoPlayedNotesLeavingInOneStepCountTheSecondAsMissed) {
  note("C4", 10, 50);
  note("E4", 10, 50);
  head_at(20);
  ctl.acerto = 4;
  head_at(100);
  EXPECT_EQ(ctl.vida, 4);
  EXPECT_EQ(ctl.erros, 4);
}

TEST_F(NoteTargetTest, RegistryHoldsANoteExactlyWhileItOverlapsTheHead) {
  note("D4", 10, 100);
  head_at(0);
  EXPECT_FALSE(game.registry.registry_any(player, pitch("D4")));
  head_at(15);
  EXPECT_TRUE(game.registry.registry_any(player, pitch("D4")));
  EXPECT_FALSE(game.registry.registry_any(player, pitch("E4")));
  EXPECT_EQ(game.registry.entry_count(), 1u);
  head_at(200);
  EXPECT_EQ(game.registry.entry_count(), 0u);
}

// The head stays at 15, inside the note, so no departure happens here: the entry has to go because
// the note itself ends.
TEST_F(NoteTargetTest, ANoteThatEndsTakesItsEntriesWithIt) {
  auto& n = note("D4", 10, 100);
  head_at(15);
  n.queue_free();
  frames(1);
  EXPECT_FALSE(game.registry.registry_any(player, pitch("D4")));
}

// Both notes are under the player's head, but registry entries belong to a body and a pitch
// together. A body that overlaps nothing must not see the player's entries.
TEST_F(NoteTargetTest, QueriesForABodyNoNoteOverlapsAreFalseForEveryPitch) {
  note("C4", 10);
  note("G4", 10);
  head_at(15);
  engine::Body other(root, "other");
  for (int p = 0; p < game::kPitchCount; ++p) EXPECT_FALSE(game.registry.registry_any(other, p));
}

TEST_F(NoteTargetTest, RegistryKeysAreUniquePerBodyAndPitch) {
  engine::Body a(root, "a"), b(root, "b");
  std::set<std::string> keys;
  for (const engine::Body* body : {&a, &b}) {
    for (int p = 0; p < game::kPitchCount; ++p)
      keys.insert(game::OverlapRegistry::key_text(*body, p));
  }
  // Two bodies with 25 pitches each make 50 keys; a key shared between bodies or pitches would
  // shrink the set.
  EXPECT_EQ(keys.size(), 50u);
  // A key is the body's identity followed directly by the pitch's own text, which for C4sus is
  // do4_sus.
  EXPECT_EQ(game::OverlapRegistry::key_text(a, pitch("C4sus")), a.identity() + "do4_sus");
}

TEST_F(NoteTargetTest, PlainNoteRemovesItselfOnceItHasLeftTheScreen) {
  auto& n = note("A4", 10, 100, NoteKind::plain);
  const auto id = n.id();
  head_at(200);
  // Having passed the head is not enough to remove the note: it is still in view at this point.
  EXPECT_NE(runtime.find(id), nullptr);
  head_at(game::layout::kReadingX + 120);  // its span ends left of the screen
  frames(1);
  EXPECT_EQ(runtime.find(id), nullptr);
}

// A checker 8 wide stands at 10 on the staff, so head_at(12) puts it under the head and
// head_at(40) leaves it behind. It judges on arrival, by whether ctl.acerto is 0 at that moment.
class CheckerTest : public NoteTargetTest {
 protected:
  game::Verificador& checker = staff.make_child<game::Verificador>(
      game, "verificador", engine::Vec2{game::layout::kReadingX + 10, 300}, engine::Vec2{8, 200});
  bool error_playing() { return checker.error.playing(); }
};

// Training spares a missed penalty note's cost but not a checker's: erros drops from 5 to 4. The
// checker leaves vida alone, where a missed note takes one from both.
TEST_F(CheckerTest, NothingHitCountsAnErrorAndSoundsEvenInTraining) {
  ctl.treino_on = true;
  head_at(12);
  EXPECT_TRUE(error_playing());
  EXPECT_EQ(ctl.erros, 4);
  EXPECT_EQ(ctl.vida, 5);
  EXPECT_EQ(ctl.acerto, 0);
}

TEST_F(CheckerTest, InPracticeItSoundsButCostsNoError) {
  ctl.pratica_on = true;
  head_at(12);
  EXPECT_TRUE(error_playing());
  EXPECT_EQ(ctl.erros, 5);
}

TEST_F(CheckerTest, AHitBeforeItKeepsItQuiet) {
  ctl.acerto = 1;
  head_at(12);
  EXPECT_FALSE(error_playing());
  EXPECT_EQ(ctl.erros, 5);
  EXPECT_EQ(ctl.acerto, 1);  // a checker does not reset hits
}

// The frame in which the head leaves counts too: 1 + 58 frames keep the sound playing, and the
// next one completes the 60 frames of a second.
TEST_F(CheckerTest, ItsSoundStopsOneSecondAfterTheHeadLeaves) {
  head_at(12);
  head_at(40);
  frames(58);
  EXPECT_TRUE(error_playing());
  frames(1);
  EXPECT_FALSE(error_playing());
}

TEST_F(CheckerTest, TheFailureEventStopsItsSoundAtOnce) {
  head_at(12);
  // No frame runs between the event and the check, so the sound has to stop inside the event's
  // handler.
  ctl.tente_novamente.raise();
  EXPECT_FALSE(error_playing());
}

TEST(Partitura, MovesLeftAt174UnitsPerSecondAndStartsAndStopsItsMusic) {
  headless::RecordingAudio audio;
  headless::RecordingLog log;
  engine::Runtime runtime(audio, log);
  engine::Node root(runtime, "root");
  engine::Body head(root, "head");
  engine::CollisionRect shape(head, "shape", {4, 100});
  head.set_position({100, 50});
  game::Partitura score(root, "partitura", "musica/hino", {400, 100}, {300, 50});
  score.set_position({150, 0});
  for (int i = 0; i < 60; ++i) runtime.run_frame(1.0 / 60);
  // One second of 60 frames takes x from 150 to -24.
  EXPECT_NEAR(score.position().x, 150 - 174, 1e-6);
  EXPECT_TRUE(score.hino_001.playing());
  // One start after 60 frames: the music is started once, not again on each frame the head
  // overlaps the score.
  EXPECT_EQ(audio.voices_of("musica/hino").front()->starts, 1);
  // After two seconds the score has moved 348 units, so the stop area set at 300 is at 150 + 300 -
  // 348 = 102, within reach of the head at 100. After one second it was still at 276.
  for (int i = 0; i < 60; ++i) runtime.run_frame(1.0 / 60);  // the stop area reaches x 100
  EXPECT_FALSE(score.hino_001.playing());
}

}  // namespace
