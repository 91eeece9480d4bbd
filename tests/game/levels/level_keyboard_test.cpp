// The keyboard of a level as the player sees, hears and plays it: black keys that do not play on a
// level of white keys only, the keys' octaves, and the flash on the key of a missed note.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/levels/level_screen.h"
#include "game/play/layout.h"
#include "platform/headless/recording_canvas.h"
#include "support/level_fixture.h"

namespace {

using headless::RecordingCanvas;
using testsupport::LevelTest;
using Kind = RecordingCanvas::Call::Kind;

constexpr const char* kBlackKeys[] = {"G3sus", "A3sus", "C4sus", "D4sus", "F4sus",
                                      "G4sus", "A4sus", "C5sus", "D5sus", "F5sus"};

class LevelKeyboardTest : public LevelTest {
 protected:
  int pitch(const char* key) { return *game::pitch_by_key_name(key); }
  game::SoundingKeyboard& keys() { return level().player_375.Main; }
  // A penalty note of `key` standing under the reading head now, on the still staff.
  void note_under_head(const char* key) {
    const int p = pitch(key);
    level().pauta.make_child<game::NoteTarget>(
        game, "extra", p, game::NoteKind::penalty,
        engine::Vec2{game::layout::kReadingX - 20, game::layout::note_y(game::kPitches[p].midi)},
        engine::Vec2{200, game::layout::kNoteHeight});
  }
  // Where a black key stands on the screen: its shape's rectangle, whichever kind it is.
  engine::Rect black_key_rect(const char* key) {
    if (auto* b = keys().button(pitch(key), keys().teclas_sustenido)) return b->global_rect();
    return {};
  }
  RecordingCanvas draw() {
    RecordingCanvas canvas;
    runtime.run_frame(1.0 / 60, &canvas);
    return canvas;
  }
  // The labels drawn on the white keys `names`, in that order, in the frame drawn now.
  std::vector<std::string> white_key_labels(std::initializer_list<const char*> names) {
    const RecordingCanvas canvas = draw();
    std::vector<std::string> labels;
    for (const char* key : names) {
      const engine::Rect r = keys().button(pitch(key), keys().teclas_brancas)->global_rect();
      for (const std::string& t : texts_in(canvas, r)) labels.push_back(t);
    }
    return labels;
  }
  // Texts drawn with their anchor inside `r`.
  static std::vector<std::string> texts_in(const RecordingCanvas& c, const engine::Rect& r) {
    std::vector<std::string> out;
    for (const auto& call : c.calls) {
      if (call.kind == Kind::text && r.contains(engine::Vec2{call.rect.x, call.rect.y})) {
        out.push_back(call.what);
      }
    }
    return out;
  }
};

TEST_F(LevelKeyboardTest, OnAWhiteKeyLevelTheBlackKeysAreDrawnDarkerWithoutLabels) {
  struct Case {
    int level;
    bool inactive;
  };
  // 4: white keys only; 21: white and sharps; 17: white and flats; 6: the layout's choice.
  for (const Case c : {Case{4, true}, Case{21, false}, Case{17, false}, Case{6, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    open(c.level, "curta.musicxml");
    EXPECT_EQ(keys().black_keys_playable(), !c.inactive);
    const RecordingCanvas canvas = draw();
    EXPECT_EQ(canvas.images("teclado/preta_inativa.svg").size(), c.inactive ? 10u : 0u);
    EXPECT_EQ(canvas.images("teclado/preta.svg").size(), c.inactive ? 0u : 10u);
    for (const char* key : kBlackKeys) {
      const auto texts = texts_in(canvas, black_key_rect(key));
      if (c.inactive) {
        EXPECT_TRUE(texts.empty()) << key << ": " << testing::PrintToString(texts);
      } else {
        EXPECT_FALSE(texts.empty()) << key << " has no label";
      }
    }
  }
}

TEST_F(LevelKeyboardTest, AnInactiveBlackKeyTakesNoInputFromAnySource) {
  struct Case {
    int level;
    bool plays;
  };
  for (const Case c : {Case{4, false}, Case{21, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    open(c.level, "curta.musicxml");
    note_under_head("C4sus");
    frames(1);  // the note enters the head
    const engine::Rect r = black_key_rect("C4sus");
    const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    struct Source {
      const char* name;
      std::function<void(bool)> act;
      bool sounds = true;  // the microphone's keys are the pupil's instrument's: ours keeps still
    };
    const Source sources[] = {
        {"finger",
         [&](bool down) {
           runtime.push_input(engine::PointerInput{
               down ? engine::PointerInput::Phase::down : engine::PointerInput::Phase::up, 1,
               centre});
         }},
        {"computer key",
         [&](bool down) {
           runtime.push_input(engine::KeyInput{pitch("C4sus"), down, engine::kComputerKeys});
         }},
        {"midi",
         [&](bool down) {
           runtime.push_input(engine::KeyInput{pitch("C4sus"), down, engine::kMidiKeys});
         }},
        {"script",
         [&](bool down) {
           runtime.push_input(engine::KeyInput{pitch("C4sus"), down, engine::kScriptKeys});
         }},
        {"microphone",
         [&](bool down) {
           runtime.push_input(engine::KeyInput{pitch("C4sus"), down, engine::kMicrophoneKeys});
         },
         false},
    };
    for (const Source& s : sources) {
      SCOPED_TRACE(s.name);
      audio.journal.clear();
      ctl.score = 0;
      s.act(true);
      frames(10);
      EXPECT_EQ(ctl.score > 0, c.plays);
      EXPECT_EQ(keys().held(pitch("C4sus")), c.plays);
      EXPECT_EQ(level().player_375.touch[static_cast<std::size_t>(pitch("C4sus"))], c.plays);
      const bool sounded = std::find(audio.journal.begin(), audio.journal.end(),
                                     "play piano/C4sus") != audio.journal.end();
      EXPECT_EQ(sounded, c.plays && s.sounds);
      // Nor does a touch on it reach the white keys beneath.
      EXPECT_FALSE(keys().held(pitch("C4")));
      EXPECT_FALSE(keys().held(pitch("D4")));
      s.act(false);
      frames(1);
      EXPECT_FALSE(keys().held(pitch("C4sus")));
    }
  }
}

TEST_F(LevelKeyboardTest, TheWhiteKeysBesideAnInactiveBlackKeyStillPlay) {
  open(4, "curta.musicxml");
  const engine::Rect black = black_key_rect("C4sus");
  // Below the black key's end, on the white key C4.
  runtime.push_input(engine::PointerInput{
      engine::PointerInput::Phase::down, 1, {black.x + 2, black.y + black.h + 20}});
  frames(1);
  EXPECT_TRUE(keys().held(pitch("C4")));
  EXPECT_EQ(audio.voices_of("piano/C4").at(0)->starts, 1);
}

// Whether a miss flash is drawn over the rectangle `key` (a rect of the flash's colour inside it).
bool flash_drawn(const RecordingCanvas& c, const engine::Rect& key) {
  for (const auto& call : c.calls) {
    if (call.kind != Kind::rect) continue;
    const engine::Color f = game::kMissFlashColor;
    if (call.color.r != f.r || call.color.g != f.g || call.color.b != f.b || call.color.a <= 0) {
      continue;
    }
    if (key.contains(engine::Vec2{call.rect.x + 1, call.rect.y + 1}) &&
        key.contains(engine::Vec2{call.rect.x + call.rect.w - 1, call.rect.y + call.rect.h - 1})) {
      return true;
    }
  }
  return false;
}

class MissFlash : public LevelKeyboardTest, public ::testing::WithParamInterface<int> {};

TEST_P(MissFlash, LastsHalfASecondOfGameTimeOnTheMissedNotesKey) {
  const double dt = 1.0 / GetParam();
  open(4, "curta.musicxml");  // the first note, C4, is left to pass unplayed
  start_run();
  const engine::Rect c4 = keys().button(pitch("C4"), keys().teclas_brancas)->global_rect();
  const engine::Rect d4 = keys().button(pitch("D4"), keys().teclas_brancas)->global_rect();
  double missed_at = -1, shown = 0;
  for (int f = 0; f < static_cast<int>(10.0 / dt); ++f) {
    const std::int64_t errors = ctl.erros;
    RecordingCanvas canvas;
    runtime.run_frame(dt, &canvas);
    if (missed_at < 0 && ctl.erros < errors) {
      missed_at = runtime.time();
      EXPECT_TRUE(flash_drawn(canvas, c4)) << "the flash starts in the frame of the miss";
    }
    if (missed_at >= 0 && runtime.time() < missed_at + 1.0) {
      if (flash_drawn(canvas, c4)) shown += dt;
      EXPECT_FALSE(flash_drawn(canvas, d4)) << "only the missed note's key flashes";
    }
  }
  ASSERT_GE(missed_at, 0) << "the note was not missed";
  EXPECT_NEAR(shown, 0.5, dt + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MissFlash, ::testing::Values(30, 60, 144),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::to_string(i.param) + "Hz";
                         });

TEST_F(LevelKeyboardTest, TheMissFlashWaitsOutAPause) {
  open(4, "curta.musicxml");
  start_run();
  const int c4 = pitch("C4");
  while (ctl.erros == 5) frames(1);
  frames(10);
  runtime.set_paused(true);
  frames(120);
  EXPECT_EQ(keys().miss_flash_steps(c4), 20);
  EXPECT_TRUE(flash_drawn(draw(), keys().button(c4, keys().teclas_brancas)->global_rect()));
  runtime.set_paused(false);
  frames(19);
  EXPECT_EQ(keys().miss_flash_steps(c4), 1);
  frames(1);
  EXPECT_EQ(keys().miss_flash_steps(c4), 0);
  EXPECT_FALSE(flash_drawn(draw(), keys().button(c4, keys().teclas_brancas)->global_rect()));
}

TEST_F(LevelKeyboardTest, PlayedNotesFlashNothingAndInTrainingAMissFlashesThoughItCostsNothing) {
  struct Case {
    const char* name;
    bool perfect, training;
    int flashes;  // keys that flashed during the run
  };
  for (const Case& c : {Case{"perfect", true, false, 0}, Case{"training", false, true, 5}}) {
    SCOPED_TRACE(c.name);
    open(4, "curta.musicxml");  // seven notes on five keys: C D E F G E C
    if (c.training) level().player_375.desativa_treino.press();
    start_run();
    std::set<int> flashed;
    std::optional<game::Autoplay> perfect;
    if (c.perfect) perfect.emplace(runtime);
    for (int f = 0; f < 60 * 24; ++f) {
      frames(1);
      for (int p = 0; p < game::kPitchCount; ++p) {
        if (keys().miss_flash_steps(p) > 0) flashed.insert(p);
      }
    }
    EXPECT_EQ(static_cast<int>(flashed.size()), c.flashes);
    EXPECT_EQ(ctl.vida, 5);  // no life lost either way
  }
}

// The keys carry the language's note names: letters in English.
TEST_F(LevelKeyboardTest, InEnglishTheKeysCarryLetters) {
  game.texts = testsupport::bundled_texts("en");
  open(4, "curta.musicxml");
  const std::vector<std::string> labels = white_key_labels({"C4", "G4", "C5"});
  EXPECT_EQ(labels, (std::vector<std::string>{"C4", "G4", "C5"}));
}

TEST_F(LevelKeyboardTest, TheTwoDoKeysCarryTheirOctavesUnlessTheSettingSaysNo) {
  struct Case {
    bool octaves;
    std::vector<std::string> labels;  // drawn on C4, then on C5
  };
  EXPECT_TRUE(game.settings.key_octave_labels) << "the default";
  for (const Case& c : {Case{true, {"dó4", "dó5"}}, Case{false, {"dó", "dó"}}}) {
    game.settings.key_octave_labels = c.octaves;
    open(4, "curta.musicxml");
    const std::vector<std::string> labels = white_key_labels({"C4", "C5"});
    EXPECT_EQ(labels, c.labels);
  }
}

// settings.json's note_names: solfège or letters whatever the language, or the language's own.
TEST_F(LevelKeyboardTest, TheNoteNamesFollowTheSettingInEitherLanguage) {
  struct Case {
    const char* language;
    game::NoteNaming naming;
    std::vector<std::string> labels;  // drawn on C4, G4 and B4
  };
  for (const Case& c : {Case{"pt_BR", game::NoteNaming::language, {"dó4", "sol4", "si4"}},
                        Case{"pt_BR", game::NoteNaming::letters, {"C4", "G4", "B4"}},
                        Case{"pt_BR", game::NoteNaming::solfege, {"dó4", "sol4", "si4"}},
                        Case{"en", game::NoteNaming::language, {"C4", "G4", "B4"}},
                        Case{"en", game::NoteNaming::solfege, {"Do4", "Sol4", "Ti4"}},
                        Case{"en", game::NoteNaming::letters, {"C4", "G4", "B4"}}}) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(static_cast<int>(c.naming)));
    game.texts = testsupport::bundled_texts(c.language);
    game.settings.note_naming = c.naming;
    open(4, "curta.musicxml");
    const std::vector<std::string> labels = white_key_labels({"C4", "G4", "B4"});
    EXPECT_EQ(labels, c.labels);
  }
}

}  // namespace
