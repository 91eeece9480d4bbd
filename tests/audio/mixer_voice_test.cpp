// The life of a voice in the mixer: start, restart, stop, end, destroy, the slot pool, and what
// the game thread is told through playing().

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "mixer_fixture.h"

namespace {

using audiotest::counting;
using audiotest::first_sound;
using audiotest::flat;
using audiotest::left;
using audiotest::MixerTest;
using engine::kKeyboardBus;

constexpr double kFrame = 1.0 / 60;  // the game's frame time, seconds

TEST_F(MixerTest, StopRampsOutEndsAtOnceForTheGameAndLeavesTheVoiceReusable) {
  const auto voice = voice_of(flat(0.5f, 48000));
  mixer->play(voice, 0);
  render(512);
  mixer->stop(voice);
  EXPECT_FALSE(mixer->playing(voice));
  const auto out = left(render(1024));
  EXPECT_GT(out[0], 0.0f);  // still ramping down
  for (std::size_t i = audio::kRampFrames; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
  mixer->update(kFrame);
  EXPECT_FALSE(mixer->playing(voice));
  mixer->play(voice, 0);
  EXPECT_TRUE(mixer->playing(voice));
  EXPECT_NEAR(left(render(512)).back(), 0.5f, 1e-6);
}

TEST_F(MixerTest, ASoundThatReachesItsEndIsReportedEndedAtTheNextUpdate) {
  const auto voice = voice_of(flat(0.5f, 1000));
  mixer->play(voice, 0);
  EXPECT_TRUE(mixer->playing(voice));
  const auto out = left(render(2048));
  EXPECT_NE(out[999], 0.0f);
  EXPECT_EQ(out[1000], 0.0f);
  mixer->update(kFrame);
  EXPECT_FALSE(mixer->playing(voice));
  // An ended voice plays again.
  mixer->play(voice, 0);
  EXPECT_NE(left(render(512)).back(), 0.0f);
  EXPECT_TRUE(mixer->playing(voice));
}

TEST_F(MixerTest, AnEndReportOfAnEarlierPlayDoesNotEndTheRestart) {
  const auto voice = voice_of(flat(0.5f, 1000));
  mixer->play(voice, 0);
  render(2048);           // ends; the report waits for update()
  mixer->play(voice, 0);  // the game presses the key again before its next frame
  mixer->update(kFrame);
  EXPECT_TRUE(mixer->playing(voice));
  render(2048);
  mixer->update(kFrame);
  EXPECT_FALSE(mixer->playing(voice));
}

struct RestartCase {
  const char* name;
  bool sounding_before;
  double from;  // seconds
  friend void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }
};

class MixerRestart : public MixerTest, public testing::WithParamInterface<RestartCase> {};

TEST_P(MixerRestart, PlayStartsFromTheGivenPositionWithoutAJump) {
  const RestartCase& c = GetParam();
  constexpr float kStep = 1e-5f;  // the counting sound: frame i holds (i + 1) × kStep
  const auto voice = voice_of(counting(48000, kStep));
  float last_before = 0;
  if (c.sounding_before) {
    mixer->play(voice, 0);
    last_before = left(render(4800)).back();
  }
  mixer->play(voice, c.from);
  auto out = left(render(1024));
  const auto from_frame = static_cast<int>(c.from * 48000);
  // Once the fade-in is over, frame k of the output is frame from + k of the sound.
  for (int k = audio::kRampFrames; k < 1024; ++k) {
    ASSERT_NEAR(out[static_cast<std::size_t>(k)], (from_frame + k + 1) * kStep, 1e-6) << k;
  }
  // The old playback fades out while the new one fades in: no step larger than both ramps
  // and the sound's own slope together.
  const int last_frame = std::max(from_frame, c.sounding_before ? 4800 : 0) + 1024;
  const float highest = static_cast<float>(last_frame) * kStep;
  out.insert(out.begin(), last_before);
  EXPECT_LE(audiotest::largest_step(out), 2 * highest / audio::kRampFrames + kStep);
}

INSTANTIATE_TEST_SUITE_P(Positions, MixerRestart,
                         testing::Values(RestartCase{"while_playing_to_later", true, 0.5},
                                         RestartCase{"while_playing_to_start", true, 0.0},
                                         RestartCase{"from_silence", false, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerTest, APlayPastTheEndIsSilentAndEnds) {
  const auto voice = voice_of(flat(0.5f, 4800));
  mixer->play(voice, 1.0);
  EXPECT_EQ(first_sound(render(256)), 256);
  mixer->update(kFrame);
  EXPECT_FALSE(mixer->playing(voice));
}

// The latency rule: a press sounds in the very next period the device asks for.
class MixerLatency : public MixerTest, public testing::WithParamInterface<int> {};

TEST_P(MixerLatency, APlayBetweenTwoPeriodsSoundsWithinTheNextOne) {
  const int period = GetParam();
  const auto voice = voice_of(flat(0.5f, 48000));
  render(period);
  render(period);
  mixer->play(voice, 0);
  EXPECT_LT(first_sound(render(period)), period);
}

INSTANTIATE_TEST_SUITE_P(Periods, MixerLatency, testing::Values(64, 256, 300, 1024));

TEST_F(MixerTest, ADestroyedVoiceFadesOutAndItsSlotIsReused) {
  const auto keep = voice_of(flat(0.1f, 480000));
  mixer->play(keep, 0);
  // Many more voices than the pool holds, one after another: each must sound in a recycled slot.
  for (int i = 0; i < 3 * audio::Mixer::kVoicePool; ++i) {
    const auto voice = voice_of(flat(0.2f, 48000));
    mixer->play(voice, 0);
    ASSERT_NEAR(left(render(512)).back(), 0.3f, 1e-6) << "voice " << i;
    mixer->destroy_voice(voice);
    EXPECT_FALSE(mixer->playing(voice));
    const auto out = left(render(512));
    ASSERT_NEAR(out.back(), 0.1f, 1e-6) << "voice " << i;
    mixer->update(kFrame);
  }
}

TEST_F(MixerTest, DestroyRightAfterARestartNearTheEndStillFadesTheOldPlaybackOut) {
  // The new start runs out after 48 frames; the old playback must go on fading for a full ramp
  // before the slot lets go of the sound.
  const auto voice = voice_of(flat(0.5f, 48000));
  mixer->play(voice, 0);
  std::vector<float> out = {left(render(512)).back()};
  mixer->play(voice, 0.999);
  mixer->destroy_voice(voice);
  for (int period = 0; period < 8; ++period) {
    const auto more = left(render(64));
    out.insert(out.end(), more.begin(), more.end());
    mixer->update(kFrame);
  }
  EXPECT_LE(audiotest::largest_step(out), 2 * 0.5f / audio::kRampFrames);
  EXPECT_EQ(out.back(), 0.0f);
}

TEST_F(MixerTest, ASoundReplacedWhileAVoicePlaysItStaysAliveForThatVoice) {
  // Run under AddressSanitizer, this catches the audio thread reading a freed sound.
  mixer->add_sound("test/key", flat(0.2f, 48000));
  const auto old_voice = mixer->create_voice("test/key", kKeyboardBus);
  mixer->play(old_voice, 0);
  render(256);
  mixer->add_sound("test/key", flat(0.4f, 48000));
  const auto new_voice = mixer->create_voice("test/key", kKeyboardBus);
  mixer->play(new_voice, 0);
  EXPECT_NEAR(left(render(512)).back(), 0.6f, 1e-6);
  mixer->destroy_voice(old_voice);
  render(512);
  mixer->update(kFrame);
  EXPECT_NEAR(left(render(256)).back(), 0.4f, 1e-6);
}

TEST_F(MixerTest, MoreVoicesThanThePoolHoldsAreSilentButHarmless) {
  constexpr int kExtra = 40;
  std::vector<engine::VoiceId> voices;
  for (int i = 0; i < audio::Mixer::kVoicePool + kExtra; ++i) {
    voices.push_back(voice_of(flat(0.001f, 48000)));
  }
  for (const auto v : voices) mixer->play(v, 0);
  for (const auto v : voices) EXPECT_TRUE(mixer->playing(v));
  EXPECT_NEAR(left(render(512)).back(), 0.001f * audio::Mixer::kVoicePool, 1e-4);
  mixer->update(kFrame);
  int playing = 0;
  for (const auto v : voices) playing += mixer->playing(v) ? 1 : 0;
  EXPECT_EQ(playing, audio::Mixer::kVoicePool);
  // Freed slots go to the next voices made.
  for (int i = 0; i < kExtra; ++i) mixer->destroy_voice(voices[static_cast<std::size_t>(i)]);
  render(512);
  mixer->update(kFrame);
  const auto late = voice_of(flat(0.5f, 48000));
  mixer->play(late, 0);
  const float rest = 0.001f * (audio::Mixer::kVoicePool - kExtra);
  EXPECT_NEAR(left(render(512)).back(), 0.5f + rest, 1e-4);
}

TEST_F(MixerTest, AVoiceOfAnUnknownSoundIsSilentAndEndsAtTheNextUpdate) {
  const auto voice = mixer->create_voice("piano/nowhere", kKeyboardBus);
  mixer->add_sound("piano/nowhere", flat(0.5f, 48000));  // too late for this voice
  mixer->play(voice, 0);
  EXPECT_TRUE(mixer->playing(voice));
  EXPECT_EQ(first_sound(render(512)), 512);
  mixer->update(kFrame);
  EXPECT_FALSE(mixer->playing(voice));
  mixer->set_volume_db(voice, -12.5);
  EXPECT_EQ(mixer->volume_db(voice), -12.5);
  const auto later = mixer->create_voice("piano/nowhere", kKeyboardBus);
  mixer->play(later, 0);
  EXPECT_LT(first_sound(render(512)), 512);
}

TEST_F(MixerTest, VolumesReadBackAsLastSetAndUnknownOnesAsZero) {
  const auto voice = voice_of(flat(0.5f, 4800));
  mixer->set_volume_db(voice, -80);
  mixer->set_bus_volume_db(kKeyboardBus, -10.5);
  mixer->set_bus_volume_db(7, -3);  // no such bus: ignored
  EXPECT_EQ(mixer->volume_db(voice), -80);
  EXPECT_EQ(mixer->bus_volume_db(kKeyboardBus), -10.5);
  EXPECT_EQ(mixer->bus_volume_db(7), 0);
  mixer->destroy_voice(voice);
  EXPECT_EQ(mixer->volume_db(voice), 0);
  EXPECT_FALSE(mixer->playing(voice));
}

TEST_F(MixerTest, CommandsBeyondTheRingWaitTheirTurnAndNoneIsLost) {
  const auto voice = voice_of(flat(0.5f, 480000));
  // Far more commands than the ring holds, with no device running to drain it.
  for (int i = 0; i < 5000; ++i) mixer->set_volume_db(voice, -40.0 + (i % 7));
  mixer->set_volume_db(voice, -6);
  const auto late = voice_of(flat(0.25f, 480000));
  mixer->play(voice, 0);
  mixer->play(late, 0);
  std::vector<float> out;
  for (int period = 0; period < 10; ++period) {
    out = left(render(256));
    mixer->update(kFrame);
  }
  EXPECT_NEAR(out.back(), 0.5f * audiotest::gain_of(-6) + 0.25f, 1e-5);
}

}  // namespace

namespace {

// The same stereo signal as floats and as 16-bit samples.
std::pair<std::shared_ptr<audio::Pcm>, std::shared_ptr<audio::Pcm>> twins(int channels) {
  auto as_float = std::make_shared<audio::Pcm>();
  auto as_16 = std::make_shared<audio::Pcm>();
  as_float->channels = as_16->channels = channels;
  for (int i = 0; i < 3000 * channels; ++i) {
    const auto v = static_cast<std::int16_t>((i * 7919) % 60000 - 30000);
    as_16->samples16.push_back(v);
    as_float->samples.push_back(static_cast<float>(v) / audio::kInt16FullScale);
  }
  return {as_float, as_16};
}

}  // namespace

TEST_F(MixerTest, SixteenBitSamplesSoundAsTheirFloatTwin) {
  for (const int channels : {1, 2}) {
    const auto [as_float, as_16] = twins(channels);
    const auto a = voice_of(as_float);
    const auto b = voice_of(as_16);
    mixer->play(a, 0.01);  // from a position, not only the start
    const auto from_float = render(2048);
    mixer->stop(a);
    render(2048);
    mixer->update(kFrame);
    mixer->play(b, 0.01);
    const auto from_16 = render(2048);
    ASSERT_EQ(from_float.size(), from_16.size());
    for (std::size_t i = 0; i < from_16.size(); ++i) {
      ASSERT_NEAR(from_16[i], from_float[i], 1e-6) << channels << " channels, sample " << i;
    }
    EXPECT_NE(from_16[2 * 1000 + 1], 0.0f);
    mixer->stop(b);
    render(2048);
    mixer->update(kFrame);
  }
}
