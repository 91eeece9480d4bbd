// The note-reading lessons on their bundled staffs (and on small staffs written here): the two
// passes, the key marker as drawn, the error test with its shake and vibration, the messages and
// their timing, the save and the way back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/musicxml_doc.h"
#include "game/lessons/reading_driver.h"
#include "game/menus/transition.h"
#include "support/lesson_fixture.h"

namespace {

using game::ReadingDriver;

// Lesson 2's bundled passes.
const std::vector<const char*> kPass1{"C4", "D4", "E4", "F4", "G4", "F4", "E4", "G4"};
const std::vector<const char*> kPass2{"G4", "E4", "C4", "G4", "D4", "F4", "G4", "C4"};

class ReadingLesson : public testsupport::LessonTest {
 protected:
  ReadingDriver& d() { return driver<ReadingDriver>(); }
  // Presses start and lets the first staff come in.
  void start() {
    tap(d().controles.start);
    seconds(1);
  }
  void play(const std::vector<const char*>& keys) {
    for (const char* k : keys) stroke(k);
  }
  // Plays the first pass and waits out the interlude until the second staff is in place.
  void first_pass_and_interlude() {
    play(kPass1);
    seconds(7);
  }
  // Where the marker is drawn this frame, or {-1, -1} when it is not.
  engine::Vec2 marker_drawn() {
    const auto canvas = drawn();
    const auto circles = canvas.images("licoes/circulo.svg");
    if (circles.empty()) return {-1, -1};
    return {circles[0]->rect.x + circles[0]->rect.w / 2,
            circles[0]->rect.y + circles[0]->rect.h / 2};
  }
  engine::Vec2 key_at(const char* key) {
    return game::key_marker_position(d().teclado, pitch(key));
  }
};

TEST_F(ReadingLesson, ThePassesWalkTheStaffsAndAPerfectRunIsSavedEightSecondsAfterTheEnd) {
  ctl.score = 77;
  ctl.next_level_iniciante = 3;
  open(2);
  EXPECT_EQ(ctl.score, 0) << "lessons 2-16 start from a score of 0";
  EXPECT_EQ(game.GlobalIniciante.curLevel, 2);
  EXPECT_TRUE(d().info.visible());
  EXPECT_FALSE(d().info.primeira_nota.visible());
  EXPECT_EQ(d().x, 0);
  EXPECT_FALSE(d().player.visible());
  seconds(1.1);
  EXPECT_TRUE(d().info.primeira_nota.visible());
  EXPECT_EQ(d().info.primeira_nota.text, game.text("primeira_nivel2"));

  start();
  EXPECT_FALSE(d().controles.start.visible());
  EXPECT_FALSE(d().controles.START2.visible());
  EXPECT_FALSE(d().controles.start2.is_playing());
  EXPECT_FALSE(d().info.visible()) << "the opening message closes a second after start";
  EXPECT_TRUE(d().player.visible());
  EXPECT_EQ(d().x, 200);
  EXPECT_EQ(d().inicio, 1);
  EXPECT_EQ(marker_drawn(), key_at("C4"));

  for (std::size_t i = 0; i < kPass1.size(); ++i) {
    stroke(kPass1[i]);
    EXPECT_EQ(d().x, 200 + 150 * static_cast<std::int64_t>(i + 1));
    if (i + 1 < kPass1.size()) {
      EXPECT_EQ(marker_drawn(), key_at(kPass1[i + 1])) << i;
    }
  }
  EXPECT_EQ(ctl.acerto, 0) << "each note leaving the head resets the hits";
  // The end marker: the interlude's two messages, 3 s each, then the second staff.
  EXPECT_EQ(marker_drawn(), (engine::Vec2{-1, -1}));
  EXPECT_TRUE(d().info.vamos_dificultar.visible());
  EXPECT_EQ(d().info.vamos_dificultar.text, "Muito bem! Vamos dificultar?");
  EXPECT_FALSE(d().notas_1.visible());
  seconds(3);
  EXPECT_FALSE(d().info.vamos_dificultar.visible());
  EXPECT_TRUE(d().info.sem_ajuda.visible());
  seconds(3);
  EXPECT_FALSE(d().info.visible());
  EXPECT_TRUE(d().notas_2.visible());
  seconds(1);
  EXPECT_EQ(d().x, 200);
  EXPECT_EQ(d().inicio, 2);

  for (const char* k : kPass2) {
    stroke(k);
    EXPECT_EQ(marker_drawn(), (engine::Vec2{-1, -1})) << "no help in the second pass";
  }
  EXPECT_EQ(d().erro, 0);
  EXPECT_TRUE(d().info.parabens.visible());
  seconds(1.9);
  EXPECT_FALSE(d().info.perfeito.visible());
  seconds(0.2);
  EXPECT_TRUE(d().info.perfeito.visible());
  EXPECT_FALSE(d().info.voce_errou.visible());
  seconds(5.8);
  EXPECT_EQ(game.GlobalIniciante.savedata.get("level_2"), 0);
  seconds(0.2);
  EXPECT_EQ(game.GlobalIniciante.savedata.get("level_2"), 1);
  EXPECT_TRUE(ctl.level_iniciante);
  EXPECT_EQ(ctl.next_level_iniciante, 1);
  seconds(1);
  EXPECT_EQ(runtime.screens().current()->identifier(), game::kMainScreen);
}

TEST_F(ReadingLesson, WrongKeysShakeVibrateAndCountInBothPassesAndTheResultSaysHowMany) {
  open(2);
  stroke("B4");  // before start: no note is under the head
  EXPECT_EQ(d().erro, 1);
  EXPECT_TRUE(d().treme_tela);
  EXPECT_EQ(system.vibrations, std::vector<int>{250});
  // The camera jitters by at most the amplitude while the shake runs, then stands still.
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    frames(1);
    const engine::Vec2 o = screen().camera.offset;
    EXPECT_LE(std::abs(o.x), 1.0);
    EXPECT_LE(std::abs(o.y), 1.0);
    moved = moved || o.x != 0 || o.y != 0;
  }
  EXPECT_TRUE(moved);
  seconds(0.5);
  EXPECT_FALSE(d().treme_tela);
  EXPECT_EQ(screen().camera.offset, (engine::Vec2{}));

  start();
  stroke("D4");  // C4 is under the head
  EXPECT_EQ(d().x, 200) << "a wrong key never moves the arrow";
  play(kPass1);
  stroke("A3");  // during the interlude
  seconds(7);
  stroke("F4");  // G4 is under the head
  play(kPass2);
  EXPECT_EQ(d().erro, 4) << "both passes and the interlude count together";
  EXPECT_EQ(system.vibrations.size(), 4u);
  EXPECT_EQ(d().info.erros.text, "4");
  EXPECT_EQ(d().info.notas.text, "notas");
  seconds(2.1);
  EXPECT_TRUE(d().info.poderia_melhorar.visible());
  EXPECT_FALSE(d().info.voce_errou.visible());
  stroke("C5");  // the count goes on rising during the result
  EXPECT_EQ(d().info.erros.text, "5");
  seconds(2);
  EXPECT_TRUE(d().info.voce_errou.visible());
  EXPECT_TRUE(d().info.notas.visible_in_tree());
  EXPECT_FALSE(d().info.perfeito.visible());
  seconds(5.5);
  EXPECT_EQ(game.GlobalIniciante.savedata.get("level_2"), 0);
  seconds(0.5);
  EXPECT_EQ(game.GlobalIniciante.savedata.get("level_2"), 1) << "passed, whatever the errors";
}

TEST_F(ReadingLesson, WhatTheResultShowsIsDrawn) {
  open(3);
  start();
  stroke("B3");
  play({"E4", "F4", "G4", "A4", "B4", "A4", "G4", "B4"});
  seconds(7);
  play({"A4", "C4", "B4", "E4", "G4", "B4", "A4", "D4"});
  seconds(4.2);
  const auto canvas = drawn();
  EXPECT_TRUE(canvas.drew_text("Parabéns!"));
  EXPECT_TRUE(canvas.drew_text(game.text("poderia_melhorar")));
  EXPECT_TRUE(canvas.drew_text("Você errou"));
  EXPECT_TRUE(canvas.drew_text("1"));
  EXPECT_TRUE(canvas.drew_text("nota")) << "one error: 1 nota";
  EXPECT_FALSE(canvas.drew_text(game.text("perfeito")));
}

// Lesson 1 takes C4, D4, E4 and F4 only: on a staff that has a G4 (which its own file may not
// have), G4's key neither moves the arrow nor is marked, and counts no error while its note is
// under the head.
TEST_F(ReadingLesson, InLessonOneOtherKeysOnlyRunTheErrorTest) {
  using namespace contenttest;
  const std::string bars = divisions(1) + note("G4", 1) + note("C4", 1) + note("D4", 1) + rest(1);
  open(1, score_xml({{"P1", {bars}, ""}, {"P2", {bars}, ""}}));
  EXPECT_EQ(d().x, 200) << "lesson 1's arrow waits at its start";
  frames(1);
  EXPECT_EQ(d().inicio, 1) << "and the head is in the start marker from the first step";
  start();
  stroke("G4");
  EXPECT_EQ(d().x, 200);
  EXPECT_EQ(d().erro, 0);
  EXPECT_FALSE(d().marcador.visible()) << "G4 is not marked in lesson 1";
  stroke("A4");
  EXPECT_EQ(d().erro, 1);
  EXPECT_EQ(d().x, 200);
  EXPECT_TRUE(drawn().images("licoes/brilho.svg").empty());
  // Past it by hand: C4 is marked, with sparkles.
  d().x = 350;
  d().posicao();
  frames(1);
  EXPECT_TRUE(d().marcador.visible());
  EXPECT_EQ(d().marcador.look, game::KeyMarker::Look::sparkles);
  EXPECT_FALSE(drawn().images("licoes/brilho.svg").empty());
  stroke("C4");
  EXPECT_EQ(d().x, 500);
}

TEST_F(ReadingLesson, OnePressMovesTheArrowOnceAndSeveralKeysCountOneErrorEach) {
  open(2);
  start();
  // Pressed twice within one step: the head has not reached the next note, so once only.
  press("C4");
  release("C4");
  press("C4");
  frames(1);
  release("C4");
  frames(1);
  EXPECT_EQ(d().x, 350);
  EXPECT_EQ(d().erro, 0);
  // D4 is under the head: D4 and two wrong keys at once.
  press("D4");
  press("A4");
  press("B4");
  frames(1);
  EXPECT_EQ(d().x, 500);
  EXPECT_EQ(d().erro, 2);
  release("D4");
  release("A4");
  release("B4");
  frames(1);
  // The same key from a second source while held is one press.
  screen().licao->teclado.key_input(pitch("E4"), true, engine::kComputerKeys);
  screen().licao->teclado.key_input(pitch("E4"), true, engine::kMouseKeys);
  frames(2);
  EXPECT_EQ(d().x, 650);
  EXPECT_EQ(d().erro, 2);
}

TEST_F(ReadingLesson, WithTwoPitchesUnderTheHeadTheMarkerGoesToTheLaterOne) {
  open(2);
  start();
  // A second note under the head at the first slot: G4, later in the table than C4.
  d().notas_1.make_child<game::NoteTarget>(game, "extra", pitch("G4"), game::NoteKind::plain,
                                           engine::Vec2{180, 206}, engine::Vec2{40, 12});
  frames(1);
  EXPECT_EQ(marker_drawn(), key_at("G4"));
  stroke("C4");
  EXPECT_EQ(marker_drawn(), key_at("D4"));
  seconds(1);
  EXPECT_EQ(marker_drawn(), key_at("D4")) << "the marker stays on the key while nothing moves";
}

TEST_F(ReadingLesson, HomeLeavesAtOnceAndSavesNothing) {
  ctl.next_level_iniciante = 2;
  open(4);
  start();
  play({"C4", "C5"});
  const auto files = data.files;
  tap(d().home);
  frames(1);
  EXPECT_TRUE(ctl.level_iniciante);
  EXPECT_EQ(ctl.next_level_iniciante, 2);
  EXPECT_EQ(game.transition.next_path, game::kMainScreen);
  seconds(1);
  EXPECT_EQ(runtime.screens().current()->identifier(), game::kMainScreen);
  EXPECT_EQ(game.GlobalIniciante.savedata.get("level_4"), 0);
}

TEST_F(ReadingLesson, LessonOneHasNoHomeAndLessonsTwoToSixteenHaveOne) {
  open(1);
  EXPECT_FALSE(d().home.visible());
  open(16);
  EXPECT_TRUE(d().home.visible());
}

struct StartCase {
  int lesson;
  std::int64_t start, step;
  const char *first, *second;
};
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << "lesson " << c.lesson;
}

class ReadingStarts : public ReadingLesson, public testing::WithParamInterface<StartCase> {};

TEST_P(ReadingStarts, EachPassStartsAtTheLessonsXAndStepsByItsStep) {
  const StartCase& c = GetParam();
  open(c.lesson);
  start();
  EXPECT_EQ(d().x, c.start);
  stroke(c.first);
  EXPECT_EQ(d().x, c.start + c.step);
  stroke(c.second);
  EXPECT_EQ(d().x, c.start + 2 * c.step);
  EXPECT_EQ(d().erro, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, ReadingStarts,
    testing::Values(StartCase{9, 250, 150, "G4", "A4"}, StartCase{10, 300, 140, "D4", "C4sus"},
                    StartCase{12, 200, 150, "F4", "F4sus"}, StartCase{14, 300, 140, "A3sus", "D4"}),
    [](const auto& info) { return "lesson_" + std::to_string(info.param.lesson); });

}  // namespace
