// The sounding keyboard: recordings started on press, faded straight in dB on release, pressed
// pictures of the white keys, several holders per key.

#include "game/piano/sounding_keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/draw_tree.h"
#include "engine/screen.h"
#include "platform/headless/recording_canvas.h"
#include "support/game_fixture.h"

namespace {

using game::SoundingKeyboard;
using testsupport::GameTest;

class KeyboardTest : public GameTest {
 protected:
  KeyboardTest() { engine::ready_tree(root); }
  int pitch(const char* key) { return *game::pitch_by_key_name(key); }
  void press(const char* key, int source = 1) { kb.key_input(pitch(key), true, source); }
  void release(const char* key, int source = 1) { kb.key_input(pitch(key), false, source); }
  const headless::RecordingAudio::Voice& voice(const char* key) {
    return *audio.voices_of("piano/" + std::string(key)).at(0);
  }
  engine::Node& picture(const std::string& name) { return *kb.sobreposta.find(name); }

  engine::Node root{runtime, "root"};
  SoundingKeyboard kb{root, "Main", {1280, 220}};
};

const game::NoteNames kSolfege{"dó", "ré", "mi", "fá", "sol", "lá", "si"};

TEST_F(KeyboardTest, WhiteKeysShowTheirReleasedPicturesAtFirst) {
  for (const char* key : {"G3", "C4", "G5"}) {
    EXPECT_TRUE(picture(std::string(key) + "_UP").visible()) << key;
    EXPECT_FALSE(picture(std::string(key) + "_DOWN").visible()) << key;
  }
  EXPECT_EQ(kb.GrandPiano.children().size(), 25u);
  EXPECT_EQ(voice("C4sus").bus, engine::kKeyboardBus);
}

TEST_F(KeyboardTest, PressSoundsFromTheStartAtFullVolumeAndShowsThePressedPicture) {
  press("C4");
  EXPECT_TRUE(picture("C4_DOWN").visible());
  EXPECT_FALSE(picture("C4_UP").visible());
  EXPECT_TRUE(voice("C4").playing);
  EXPECT_EQ(voice("C4").volume_db, 0);
  EXPECT_EQ(voice("C4").position, 0);
  EXPECT_EQ(voice("C4").starts, 1);
}

TEST_F(KeyboardTest, ReleaseFadesStraightInDecibelsAndLeavesTheSoundPlaying) {
  press("E4");
  release("E4");
  EXPECT_TRUE(picture("E4_UP").visible());
  EXPECT_FALSE(picture("E4_DOWN").visible());
  frames(6);
  EXPECT_NEAR(voice("E4").volume_db, -8, 1e-9);  // 8 dB every 0.1 s
  frames(54);
  EXPECT_NEAR(voice("E4").volume_db, -80, 1e-9);
  frames(60);
  EXPECT_TRUE(voice("E4").playing);  // inaudible, but not stopped
  EXPECT_NEAR(voice("E4").volume_db, -80, 1e-9);
}

TEST_F(KeyboardTest, PressingAgainDuringTheFadeStopsItAndStartsOver) {
  press("A4");
  release("A4");
  frames(30);
  log.lines.clear();
  std::vector<int> starts_by_then;  // at each console line: how often the sound has started
  log.on_line = [&](std::string_view) { starts_by_then.push_back(voice("A4").starts); };
  press("A4");
  log.on_line = nullptr;
  const std::vector<std::string> lines = log.lines;
  const std::size_t objects = kb.children().size();  // the stopped fade goes at the frame's end
  EXPECT_EQ(voice("A4").volume_db, 0);
  EXPECT_EQ(voice("A4").starts, 2);
  frames(30);
  EXPECT_EQ(voice("A4").volume_db, 0);  // the old fade no longer moves it
  EXPECT_EQ(kb.fade_out(pitch("A4")), nullptr);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "A4");  // then one line per object of the keyboard
  EXPECT_EQ(lines.size(), 1 + objects);
  // Written once the sound has started again: the lines never hold up the note.
  EXPECT_EQ(starts_by_then, std::vector<int>(lines.size(), 2));
}

TEST_F(KeyboardTest, KeysSoundAndFadeEachOnItsOwn) {
  press("C4");
  press("G4");
  release("C4");
  frames(30);
  EXPECT_NEAR(voice("C4").volume_db, -40, 1e-9);
  EXPECT_EQ(voice("G4").volume_db, 0);
  EXPECT_TRUE(picture("G4_DOWN").visible());
}

// When the whole-game pause starts: before the press, while the key is held, or while its fade
// runs. The keyboard is played like an instrument: its notes sound and fade through a pause.
enum class PauseAt { before_press, while_held, while_fading };

constexpr const char* kPauseAtNames[] = {"BeforePress", "WhileHeld", "WhileFading"};
void PrintTo(PauseAt p, std::ostream* os) {
  *os << kPauseAtNames[static_cast<int>(p)];
}
std::string pause_at_name(const ::testing::TestParamInfo<PauseAt>& info) {
  return kPauseAtNames[static_cast<int>(info.param)];
}

class KeyboardPause : public KeyboardTest, public ::testing::WithParamInterface<PauseAt> {};

TEST_P(KeyboardPause, AReleaseFadesAsAtAnyTime) {
  const PauseAt at = GetParam();
  if (at == PauseAt::before_press) runtime.set_paused(true);
  press("D5");
  frames(10);
  if (at == PauseAt::while_held) runtime.set_paused(true);
  release("D5");
  frames(30);
  EXPECT_NEAR(voice("D5").volume_db, -40, 1e-9);
  if (at == PauseAt::while_fading) runtime.set_paused(true);
  frames(15);
  EXPECT_NEAR(voice("D5").volume_db, -60, 1e-9);
  EXPECT_TRUE(voice("D5").playing);  // still sounding, not held silent by the pause
  frames(15);
  EXPECT_NEAR(voice("D5").volume_db, -80, 1e-9);
  runtime.set_paused(false);
  frames(10);
  EXPECT_NEAR(voice("D5").volume_db, -80, 1e-9);  // the end of the pause brings nothing back
}

INSTANTIATE_TEST_SUITE_P(Pause, KeyboardPause,
                         ::testing::Values(PauseAt::before_press, PauseAt::while_held,
                                           PauseAt::while_fading),
                         pause_at_name);

TEST_F(KeyboardTest, ARecordingEndsByItselfWhileTheKeyIsHeld) {
  audio.set_length("piano/D4", 0.5);
  press("D4");
  frames(40);
  EXPECT_FALSE(voice("D4").playing);
  EXPECT_TRUE(kb.held(pitch("D4")));
}

TEST_F(KeyboardTest, BlackKeysSoundButKeepTheirLook) {
  press("F4sus");
  EXPECT_TRUE(voice("F4sus").playing);
  EXPECT_EQ(kb.sobreposta.find("F4sus_DOWN"), nullptr);
  const engine::TouchButton* b = kb.button(pitch("F4sus"), kb.teclas_sustenido);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->pressed_texture, "");
}

TEST_F(KeyboardTest, TheFadeSettingsShapeTheFade) {
  kb.initial_val = -6;
  kb.final_val = -46;
  kb.transition_duration = 2.0;
  kb.delay = 0.5;
  press("B3");
  release("B3");
  frames(29);
  EXPECT_EQ(voice("B3").volume_db, 0);  // still waiting out the delay
  frames(61);
  EXPECT_NEAR(voice("B3").volume_db, -26, 1e-9);  // half way: 1.0 s into a 2.0 s fade
}

TEST_F(KeyboardTest, AKeyHeldByTwoSourcesIsReleasedByTheLast) {
  std::vector<std::string> reports;
  kb.key_pressed.connect(root.lifetime(),
                         [&](int p) { reports.push_back("+" + std::to_string(p)); });
  kb.key_released.connect(root.lifetime(),
                          [&](int p) { reports.push_back("-" + std::to_string(p)); });
  press("C5", engine::kMidiKeys);
  press("C5", engine::kComputerKeys);
  release("C5", engine::kMidiKeys);
  EXPECT_EQ(voice("C5").starts, 1);
  release("C5", engine::kComputerKeys);
  release("C5", engine::kComputerKeys);  // a second release changes nothing
  EXPECT_EQ(reports, (std::vector<std::string>{"+17", "-17"}));
}

TEST_F(KeyboardTest, AKeyTheMicrophoneHoldsIsPressedWithoutOurSound) {
  // The pupil's instrument sounds it; ours would reach the microphone and hold the key on.
  std::vector<int> pressed;
  kb.key_pressed.connect(root.lifetime(), [&](int p) { pressed.push_back(p); });
  press("C5", engine::kMicrophoneKeys);
  EXPECT_TRUE(kb.held(pitch("C5")));
  EXPECT_EQ(pressed, std::vector<int>{pitch("C5")});
  EXPECT_EQ(voice("C5").starts, 0);
  release("C5", engine::kMicrophoneKeys);
  press("C5", engine::kMidiKeys);  // any other source sounds it as ever
  EXPECT_EQ(voice("C5").starts, 1);
}

TEST_F(KeyboardTest, ATouchedButtonReportsTheSameKeyAsOtherSources) {
  engine::TouchButton* flat = kb.button(pitch("C4sus"), kb.teclas_bemol);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->name(), "C4sus");
  flat->press();
  EXPECT_TRUE(kb.held(pitch("C4sus")));
  flat->release();
  EXPECT_FALSE(kb.held(pitch("C4sus")));
}

TEST(KeyLabel, SolfegeWithSharpsFlatsAndOptionalOctave) {
  struct Case {
    const char* key;
    bool flat, octave;
    const char* label;
  };
  for (const Case& c : {Case{"C4", false, false, "dó"}, Case{"C4sus", false, false, "dó♯"},
                        Case{"C4sus", true, false, "ré♭"}, Case{"D4sus", true, true, "mi♭4"},
                        Case{"B3", false, true, "si3"}, Case{"A3sus", true, true, "si♭3"},
                        Case{"G5", false, true, "sol5"}}) {
    EXPECT_EQ(game::key_label(*game::pitch_by_key_name(c.key), c.flat, c.octave, kSolfege), c.label)
        << c.key;
  }
  // In English the letters, with the same signs and octaves.
  EXPECT_EQ(game::key_label(*game::pitch_by_key_name("C4sus"), true, true, game::kLetterNames),
            "D♭4");
  EXPECT_EQ(game::key_label(*game::pitch_by_key_name("F4sus"), false, false, game::kLetterNames),
            "F♯");
}

}  // namespace

namespace {

// The texts drawn on the keyboard.
std::vector<std::string> drawn_texts(const engine::Node& keyboard) {
  headless::RecordingCanvas canvas;
  engine::draw_trees({&keyboard}, canvas);
  std::vector<std::string> out;
  for (const auto& c : canvas.calls) {
    if (c.kind == headless::RecordingCanvas::Call::Kind::text) out.push_back(c.what);
  }
  return out;
}

bool has(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

TEST_F(KeyboardTest, BlackKeysNamedBothWaysShowTheSharpAndTheFlat) {
  kb.set_note_names(kSolfege);
  kb.teclas_sustenido.show();
  kb.teclas_bemol.hide();
  auto texts = drawn_texts(kb);
  EXPECT_TRUE(has(texts, "dó♯"));
  EXPECT_FALSE(has(texts, "ré♭"));
  kb.set_both_namings(true);
  texts = drawn_texts(kb);
  EXPECT_TRUE(has(texts, "dó♯"));
  EXPECT_TRUE(has(texts, "ré♭"));
  EXPECT_TRUE(has(texts, "sol♭"));  // over F sharp
}

}  // namespace

namespace {

// A MIDI note-on starts a key's voice at once only where the game's press would start it too.
TEST_F(KeyboardTest, AFastSourceStartsAKeyOnlyWhereThePressWouldStartIt) {
  const auto served = [&](const char* key) -> engine::VoiceId {
    const auto it = audio.key_voices.find(pitch(key));
    return it == audio.key_voices.end() ? 0 : it->second;
  };
  const auto voice_id = [&](const char* key) {
    for (const auto& [id, v] : audio.voices()) {
      if (v.sound == "piano/" + std::string(key)) return id;
    }
    return engine::VoiceId{0};
  };
  EXPECT_EQ(audio.key_voices.size(), 25u);
  EXPECT_EQ(served("C4"), voice_id("C4"));

  press("C4", 1);  // held by a touch: a MIDI note-on must not start it again
  EXPECT_EQ(served("C4"), 0u);
  press("C4", 2);
  release("C4", 1);
  EXPECT_EQ(served("C4"), 0u);
  release("C4", 2);
  EXPECT_EQ(served("C4"), voice_id("C4"));

  kb.set_black_keys_playable(false);  // the black keys play nothing, from any source
  EXPECT_EQ(served("C4sus"), 0u);
  EXPECT_EQ(served("D4"), voice_id("D4"));
  kb.set_black_keys_playable(true);
  EXPECT_EQ(served("C4sus"), voice_id("C4sus"));
}

using KeyboardGone = GameTest;

TEST_F(KeyboardGone, AKeyboardThatGoesTakesItsFastKeysWithIt) {
  {
    engine::Node root{runtime, "root"};
    SoundingKeyboard kb{root, "Main", {1280, 220}};
    EXPECT_EQ(audio.key_voices.size(), 25u);
  }
  EXPECT_TRUE(audio.key_voices.empty());
}

}  // namespace
