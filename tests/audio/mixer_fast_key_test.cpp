// Keys of a fast source (a MIDI keyboard) start their voice on the audio thread at once; the
// game's own press a frame later takes the sound over instead of starting it again.

#include <gtest/gtest.h>

#include "audio/mixer.h"
#include "mixer_fixture.h"
#include "platform/headless/recording_log.h"

namespace {

using audiotest::counting;
using audiotest::flat;
using audiotest::MixerTest;

constexpr int kC4 = 5;  // pitch index of C4

class FastKey : public MixerTest {
 protected:
  // The game's press, as the keyboard makes it.
  void press(engine::VoiceId v) {
    mixer->set_volume_db(v, 0);
    mixer->play(v, 0);
  }
  headless::RecordingLog log;
};

TEST_F(FastKey, AKeyStartsAtTheNextPeriodAndTheGamesPressTakesItOverWithoutARestart) {
  const engine::VoiceId v = voice_of(counting(48000, 1e-5f));
  mixer->set_key_voice(kC4, v);
  render(256);  // the period before the note-on
  ASSERT_TRUE(mixer->start_key(kC4));
  const auto first = audiotest::left(render(256));
  EXPECT_GT(first[0], 0.0f) << "the note-on waits for a frame";
  EXPECT_NEAR(first[255], 256e-5, 1e-6);  // from the start of the sound, at 0 dB

  press(v);  // the game's frame, a period later
  const auto second = audiotest::left(render(256));
  for (int f = 0; f < 256; ++f) {
    ASSERT_NEAR(second[static_cast<std::size_t>(f)], (256 + f + 1) * 1e-5, 1e-6) << f;
  }
  mixer->update(1.0 / 60);
  EXPECT_TRUE(mixer->playing(v));
  for (int i = 0; i < 200; ++i) render(256);  // to its end: reported to the game's press
  mixer->update(1.0 / 60);
  EXPECT_FALSE(mixer->playing(v));
}

TEST_F(FastKey, AFadeSentBeforeTheGameKnewOfTheNoteOnIsNotHeardAndLaterVolumesAre) {
  const engine::VoiceId v = voice_of(flat(0.5f, 48000));
  mixer->set_key_voice(kC4, v);
  mixer->set_volume_db(v, -40);  // the last release's fade
  ASSERT_TRUE(mixer->start_key(kC4));
  render(256);
  mixer->set_volume_db(v, -48);  // the fade's next frame, before the game saw the press
  const auto out = render(256);
  EXPECT_NEAR(out[2 * 255], 0.5, 1e-4);
  press(v);
  mixer->set_volume_db(v, -6);  // after the take-over, volumes apply again
  const auto later = render(1024);
  EXPECT_NEAR(later[2 * 1023], 0.5 * audiotest::gain_of(-6), 1e-4);
}

TEST_F(FastKey, NoVoiceStartsForAKeyWithoutOneOrWhoseVoiceWasClearedOrDestroyed) {
  const engine::VoiceId a = voice_of(flat(0.5f, 48000));
  const engine::VoiceId b = voice_of(flat(0.5f, 48000));
  mixer->set_key_voice(0, a);
  mixer->set_key_voice(1, b);
  mixer->set_key_voice(0, 0);  // held by another source, say
  mixer->destroy_voice(b);     // its screen went
  for (const int key : {0, 1, 2}) EXPECT_TRUE(mixer->start_key(key));
  EXPECT_EQ(audiotest::first_sound(render(512)), 512);
  EXPECT_FALSE(mixer->start_key(-1));
  EXPECT_FALSE(mixer->start_key(audio::kFastKeys));
}

TEST_F(FastKey, AVoiceWaitingForItsSoundStartsOnceItHasIt) {
  const engine::VoiceId v = mixer->create_voice("piano/C4", engine::kKeyboardBus);
  mixer->set_key_voice(kC4, v);
  mixer->prepare_sounds(
      {"piano/C4"},
      [](audio::StopFlag) {
        return audio::Mixer::SoundsResult{{{"piano/C4", flat(0.5f, 48000)}}, {}};
      },
      log);
  ASSERT_TRUE(mixer->start_key(kC4));  // before the sound is there: silent
  EXPECT_EQ(audiotest::first_sound(render(256)), 256);
  mixer->wait_for_sounds();
  ASSERT_TRUE(mixer->start_key(kC4));
  EXPECT_EQ(audiotest::first_sound(render(256)), 0);
}

TEST_F(FastKey, WithoutThePressTheStartLapsesAndVolumesApplyAgain) {
  const engine::VoiceId v = voice_of(flat(0.5f, 96000));
  mixer->set_key_voice(kC4, v);
  ASSERT_TRUE(mixer->start_key(kC4));
  for (std::int64_t f = 0; f <= audio::kTakeOverFrames; f += 256) render(256);
  mixer->set_volume_db(v, -20);
  const auto out = render(1024);
  EXPECT_NEAR(out[2 * 1023], 0.5 * audiotest::gain_of(-20), 1e-4);
}

}  // namespace
