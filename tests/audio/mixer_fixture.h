#pragma once
// A mixer driven by the test as if it were the device: render() calls stand for audio periods.
// Sounds are flat or counting signals, so the level and the position of every output frame can
// be read straight off the samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/gain_ramp.h"
#include "audio/mixer.h"

namespace audiotest {

// `frames` frames of a constant level; stereo sounds carry `right` on the right channel.
inline std::shared_ptr<audio::Pcm> flat(float level, int frames, int channels = 1,
                                        float right = 0) {
  auto pcm = std::make_shared<audio::Pcm>();
  pcm->channels = channels;
  pcm->samples.resize(static_cast<std::size_t>(frames * channels), level);
  if (channels == 2) {
    for (int f = 0; f < frames; ++f) pcm->samples[static_cast<std::size_t>(2 * f + 1)] = right;
  }
  return pcm;
}

// Frame i holds (i + 1) × `step`: the sample says where in the sound the mixer is.
inline std::shared_ptr<audio::Pcm> counting(int frames, float step) {
  auto pcm = std::make_shared<audio::Pcm>();
  pcm->channels = 1;
  for (int f = 0; f < frames; ++f) pcm->samples.push_back(static_cast<float>(f + 1) * step);
  return pcm;
}

inline double gain_of(double db) {
  return std::pow(10.0, db / 20.0);
}

// The left channel of interleaved stereo.
inline std::vector<float> left(const std::vector<float>& stereo) {
  std::vector<float> out;
  for (std::size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

inline float largest_step(const std::vector<float>& mono) {
  float worst = 0;
  for (std::size_t i = 1; i < mono.size(); ++i) {
    worst = std::max(worst, std::fabs(mono[i] - mono[i - 1]));
  }
  return worst;
}

// Index of the first frame whose left sample is not 0, or the size when all are.
inline int first_sound(const std::vector<float>& stereo) {
  for (std::size_t i = 0; i < stereo.size(); i += 2) {
    if (stereo[i] != 0.0f) return static_cast<int>(i / 2);
  }
  return static_cast<int>(stereo.size() / 2);
}

class MixerTest : public testing::Test {
 protected:
  // `frames` frames, as one device period.
  std::vector<float> render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(2 * frames), -7.0f);
    mixer->render(out.data(), frames);
    return out;
  }
  // A voice of a fresh sound, on `bus`.
  engine::VoiceId voice_of(std::shared_ptr<audio::Pcm> pcm, int bus = engine::kKeyboardBus) {
    const std::string name = "test/" + std::to_string(++sounds_);
    EXPECT_TRUE(mixer->add_sound(name, std::move(pcm)));
    return mixer->create_voice(name, bus);
  }

  std::unique_ptr<audio::Mixer> mixer = std::make_unique<audio::Mixer>();

 private:
  int sounds_ = 0;
};

}  // namespace audiotest
