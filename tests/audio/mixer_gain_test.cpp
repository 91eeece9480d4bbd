// Levels through the mixer: voice, bus and master gains in dB, their ramps, the channel layout,
// the output stage.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <ostream>

#include "audio/render_core.h"
#include "mixer_fixture.h"

namespace {

using audiotest::flat;
using audiotest::gain_of;
using audiotest::left;
using audiotest::MixerTest;
using engine::kKeyboardBus;
using engine::kMasterBus;
using engine::kMusicBus;

constexpr float kLevel = 0.25f;  // the flat sounds; +6 dB of it stays below the clipper's knee

struct GainCase {
  const char* name;
  int bus;
  double voice_db, master_db, music_db, keyboard_db;
  double expected_db;
  friend void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }
};

class MixerGain : public MixerTest, public testing::WithParamInterface<GainCase> {};

TEST_P(MixerGain, OutputIsTheSoundTimesVoiceBusAndMasterGain) {
  const GainCase& c = GetParam();
  const auto voice = voice_of(flat(kLevel, 48000), c.bus);
  mixer->set_volume_db(voice, c.voice_db);
  mixer->set_bus_volume_db(kMasterBus, c.master_db);
  mixer->set_bus_volume_db(kMusicBus, c.music_db);
  mixer->set_bus_volume_db(kKeyboardBus, c.keyboard_db);
  mixer->play(voice, 0);
  const auto out = render(1024);
  const double expected = kLevel * gain_of(c.expected_db);
  // Past the ramps every frame sits at the level, on both channels.
  for (std::size_t i = 2 * 512; i < out.size(); ++i) {
    ASSERT_NEAR(out[i], expected, expected * 1e-4) << "sample " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MixerGain,
    testing::Values(GainCase{"unity", kKeyboardBus, 0, 0, 0, 0, 0},
                    GainCase{"voice", kKeyboardBus, -6, 0, 0, 0, -6},
                    GainCase{"louder_voice", kKeyboardBus, 6, 0, 0, 0, 6},
                    GainCase{"keyboard_bus_alone", kKeyboardBus, 0, 0, -30, -12, -12},
                    GainCase{"music_bus_alone", kMusicBus, 0, 0, -10.5, -30, -10.5},
                    GainCase{"master", kKeyboardBus, 0, -6, 0, 0, -6},
                    GainCase{"all_add_in_db", kKeyboardBus, -3, -5, 0, -4, -12},
                    GainCase{"master_bus_voice_once", kMasterBus, -2, -6, -20, -20, -8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerTest, MonoPlaysOnBothChannelsAndStereoKeepsItsSides) {
  const auto mono = voice_of(flat(0.2f, 4800, 1));
  const auto stereo = voice_of(flat(0.1f, 4800, 2, -0.3f), kMusicBus);
  mixer->play(mono, 0);
  mixer->play(stereo, 0);
  const auto out = render(1024);
  EXPECT_NEAR(out[2 * 600], 0.2f + 0.1f, 1e-6);
  EXPECT_NEAR(out[2 * 600 + 1], 0.2f - 0.3f, 1e-6);
}

// A change made while a flat sound plays: the output must move no faster than one ramp allows
// (the level difference spread over kRampFrames), and must get there within about one ramp.
struct RampCase {
  const char* name;
  std::function<void(audio::Mixer&, engine::VoiceId)> before;  // then the sound plays
  std::function<void(audio::Mixer&, engine::VoiceId)> change;
  double from_gain, to_gain;
  friend void PrintTo(const RampCase& c, std::ostream* os) { *os << c.name; }
};

class MixerRamp : public MixerTest, public testing::WithParamInterface<RampCase> {};

TEST_P(MixerRamp, GainChangesAreRampedNotStepped) {
  const RampCase& c = GetParam();
  const auto voice = voice_of(flat(kLevel, 48000));
  c.before(*mixer, voice);
  render(256);
  render(256);
  const auto before = left(render(256));
  ASSERT_NEAR(before.back(), kLevel * c.from_gain, 1e-5);
  c.change(*mixer, voice);
  // Short periods, so a ramp must carry on across callbacks.
  std::vector<float> after = {before.back()};  // the step into the first frame counts too
  for (int period = 0; period < 8; ++period) {
    const auto more = left(render(64));
    after.insert(after.end(), more.begin(), more.end());
  }

  const double allowed = kLevel * std::fabs(c.to_gain - c.from_gain) / audio::kRampFrames;
  EXPECT_LE(audiotest::largest_step(after), allowed * 1.01 + 1e-7);
  EXPECT_NEAR(after[static_cast<std::size_t>(audio::kRampFrames) + 8], kLevel * c.to_gain, 1e-5);
  EXPECT_NEAR(after.back(), kLevel * c.to_gain, 1e-5);
}

void play_now(audio::Mixer& m, engine::VoiceId v) {
  m.play(v, 0);
}
void nothing(audio::Mixer&, engine::VoiceId) {}

INSTANTIATE_TEST_SUITE_P(
    Changes, MixerRamp,
    testing::Values(
        RampCase{"voice_down", play_now,
                 [](audio::Mixer& m, engine::VoiceId v) { m.set_volume_db(v, -20); }, 1,
                 gain_of(-20)},
        RampCase{"voice_up",
                 [](audio::Mixer& m, engine::VoiceId v) {
                   m.set_volume_db(v, -80);
                   m.play(v, 0);
                 },
                 [](audio::Mixer& m, engine::VoiceId v) { m.set_volume_db(v, 0); }, gain_of(-80),
                 1},
        RampCase{"keyboard_bus", play_now,
                 [](audio::Mixer& m, engine::VoiceId) { m.set_bus_volume_db(kKeyboardBus, -12); },
                 1, gain_of(-12)},
        RampCase{"master_bus", play_now,
                 [](audio::Mixer& m, engine::VoiceId) { m.set_bus_volume_db(kMasterBus, -40); }, 1,
                 gain_of(-40)},
        RampCase{"play_start", nothing, play_now, 0, 1},
        RampCase{"stop", play_now, [](audio::Mixer& m, engine::VoiceId v) { m.stop(v); }, 1, 0},
        RampCase{"destroy", play_now,
                 [](audio::Mixer& m, engine::VoiceId v) { m.destroy_voice(v); }, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MixerTest, ARampInterruptedHalfwayHeadsForTheNewTargetWithoutAJump) {
  const auto voice = voice_of(flat(kLevel, 48000));
  mixer->play(voice, 0);
  render(512);
  mixer->set_volume_db(voice, -40);
  auto out = left(render(100));
  mixer->set_volume_db(voice, 0);
  const auto rest = left(render(512));
  out.insert(out.end(), rest.begin(), rest.end());
  EXPECT_LE(audiotest::largest_step(out), kLevel / audio::kRampFrames * 1.01);
  EXPECT_NEAR(out.back(), kLevel, 1e-6);
}

TEST_F(MixerTest, FortyFullScaleVoicesStayWithinFullScale) {
  for (const float level : {1.0f, -1.0f}) {
    auto pcm = std::make_shared<audio::Pcm>();
    pcm->channels = 1;
    for (int f = 0; f < 4800; ++f) {
      pcm->samples.push_back(
          level * static_cast<float>(std::cos(2 * std::numbers::pi * 480 * f / 48000.0)));
    }
    std::vector<engine::VoiceId> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(voice_of(pcm));
    for (const auto v : voices) mixer->play(v, 0);
    const auto out = render(2048);
    for (const float s : out) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.0f) << s;
    // Bent towards full scale, not wrapped round: a crest (every 100 frames at 480 Hz) keeps
    // its sign and its height.
    EXPECT_GT(out[2 * 500] * level, 0.99f);
    for (const auto v : voices) mixer->destroy_voice(v);
    render(512);
    mixer->update(1.0 / 60);
  }
}

TEST(SoftClip, PassesQuietSamplesAndBendsLoudOnesMonotonicallyBelowFullScale) {
  for (const float x : {0.0f, 0.3f, -0.5f, 0.9f, -0.9f}) EXPECT_EQ(audio::soft_clip(x), x);
  float previous = audio::soft_clip(-100.0f);
  for (float x = -100.0f; x <= 100.0f; x += 0.01f) {
    const float y = audio::soft_clip(x);
    ASSERT_GE(y, previous) << x;
    ASSERT_LE(std::fabs(y), 1.0f) << x;
    previous = y;
  }
  // Just above the knee the curve goes on at slope 1: no kink to hear.
  EXPECT_NEAR(audio::soft_clip(0.9001f) - audio::soft_clip(0.9f), 0.0001f, 1e-5f);
  constexpr float kInf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(audio::soft_clip(kInf), 1.0f);
  EXPECT_EQ(audio::soft_clip(-kInf), -1.0f);
  EXPECT_EQ(audio::soft_clip(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_F(MixerTest, ASoundAtAnotherRateIsResampledToTheMixRate) {
  auto slow = flat(kLevel, 2400);  // 0.1 s at 24 kHz
  slow->sample_rate = 24000;
  const auto voice = voice_of(slow);
  mixer->play(voice, 0);
  const auto out = left(render(9600));
  int sounding = 0;
  for (const float s : out) sounding += s != 0.0f ? 1 : 0;
  EXPECT_NEAR(sounding, 4800, 2);
}

TEST_F(MixerTest, RejectsSoundsThatAreNeitherMonoNorStereo) {
  auto surround = flat(kLevel, 100);
  surround->channels = 6;
  EXPECT_FALSE(mixer->add_sound("test/surround", surround));
  EXPECT_FALSE(mixer->add_sound("test/none", nullptr));
  const auto voice = mixer->create_voice("test/surround", kKeyboardBus);
  mixer->play(voice, 0);
  EXPECT_EQ(audiotest::first_sound(render(256)), 256);
}

}  // namespace
