// Sounds made on a worker after the game has started (the key sounds): a key pressed before its
// sound is ready is silent and never waits for it, and plays it from the next press on.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "audio/mixer.h"
#include "mixer_fixture.h"
#include "platform/headless/recording_log.h"

namespace {

using audiotest::flat;
using audiotest::MixerTest;
using Clock = std::chrono::steady_clock;

class LateSounds : public MixerTest {
 protected:
  // Prepares "piano/C4" and "sfx/erro"; the source returns only once the test lets it go.
  void prepare(bool with_error_sound = true) {
    mixer->prepare_sounds(
        {"piano/C4", "sfx/erro"},
        [this, with_error_sound](audio::StopFlag) {
          gate.wait();
          audio::Mixer::SoundsResult r;
          r.sounds.emplace_back("piano/C4", flat(0.5f, 4800));
          if (with_error_sound) r.sounds.emplace_back("sfx/erro", flat(0.25f, 4800));
          r.lines.push_back("sounds made");
          return r;
        },
        log);
  }
  void release() {
    go.set_value();
    while (mixer->sounds_pending()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      mixer->update(0);
    }
  }
  ~LateSounds() override {
    if (mixer->sounds_pending()) go.set_value();
  }
  std::promise<void> go;
  std::shared_future<void> gate = go.get_future().share();
  headless::RecordingLog log;
};

TEST_F(LateSounds, AKeyPressedBeforeItsSoundIsReadyIsSilentAndWaitsForNothing) {
  // The keyboard of the first screen is made before the sounds are even asked for.
  const engine::VoiceId key = mixer->create_voice("piano/C4", engine::kKeyboardBus);
  prepare();
  const auto started = Clock::now();
  mixer->set_volume_db(key, -6);
  mixer->play(key, 0);
  const auto out = render(512);
  for (int i = 0; i < 10; ++i) mixer->update(1.0 / 60);
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500)) << "the press waited";
  EXPECT_EQ(audiotest::first_sound(out), 512) << "a press before the sound is heard";
  EXPECT_FALSE(mixer->playing(key));
  EXPECT_TRUE(mixer->sounds_pending());

  mixer->play(key, 0);  // pressed again in the frame the sounds come
  release();
  EXPECT_FALSE(mixer->playing(key));
  const auto late = render(4800);
  EXPECT_EQ(audiotest::first_sound(late), 4800) << "the early press sounds once ready";
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "sounds made");  // on the game thread, in update()

  mixer->play(key, 0);  // the next press plays the sound, at the volume set before
  const auto heard = render(512);
  EXPECT_NEAR(heard[2 * 511], 0.5 * audiotest::gain_of(-6), 1e-4);
  EXPECT_TRUE(mixer->playing(key));
}

TEST_F(LateSounds, VoicesMadeAfterTheSoundsAreReadyPlayAtOnceAndAMissingOneStaysSilent) {
  prepare(false);
  const engine::VoiceId error = mixer->create_voice("sfx/erro", engine::kMasterBus);
  release();
  const engine::VoiceId key = mixer->create_voice("piano/C4", engine::kKeyboardBus);
  mixer->play(key, 0);
  mixer->play(error, 0);
  const auto out = render(512);
  EXPECT_NEAR(out[2 * 511], 0.5, 1e-4) << "only the key sounds: the error sound never came";
  mixer->update(1.0 / 60);
  EXPECT_TRUE(mixer->playing(key));
  EXPECT_FALSE(mixer->playing(error));
}

TEST(MixerLateSounds, WaitingForTheSoundsRegistersThemAndAMixerGoingAwayStopsItsSource) {
  headless::RecordingLog log;
  audio::Mixer mixer;
  mixer.prepare_sounds(
      {"piano/C4"},
      [](audio::StopFlag) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return audio::Mixer::SoundsResult{{{"piano/C4", flat(0.5f, 480)}}, {}};
      },
      log);
  mixer.wait_for_sounds();
  EXPECT_FALSE(mixer.sounds_pending());
  const engine::VoiceId v = mixer.create_voice("piano/C4", engine::kKeyboardBus);
  mixer.play(v, 0);
  std::vector<float> out(512);
  mixer.render(out.data(), 256);
  EXPECT_NEAR(out[2 * 255], 0.5, 1e-4);

  // A source that renders until it is told to stop: the mixer's end tells it, and waits.
  std::atomic<bool> stopped{false};
  {
    audio::Mixer going;
    going.prepare_sounds(
        {"piano/D4"},
        [&stopped](audio::StopFlag stop) {
          while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          stopped = true;
          return audio::Mixer::SoundsResult{};
        },
        log);
  }
  EXPECT_TRUE(stopped);
}

}  // namespace
