#pragma once
// A decoded sound: interleaved float samples, one or two channels. Built and read on the game
// thread; once handed to the mixer it is never changed, so the audio thread may read it freely.

#include <cstdint>
#include <vector>

namespace audio {

inline constexpr int kMixRate = 48000;  // frames per second of everything the game plays

struct Pcm {
  int sample_rate = 48000;     // frames per second
  int channels = 2;            // 1 (mono) or 2 (left, right)
  std::vector<float> samples;  // interleaved, full scale is 1.0

  std::int64_t frames() const {
    return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
  }
  double seconds() const {
    return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0.0;
  }
};

// A copy at another rate, by linear interpolation between neighbouring frames. Good enough for
// the occasional sound that does not come at the mixer's rate; not a mastering resampler.
Pcm resampled(const Pcm& pcm, int sample_rate);

// The largest absolute sample value (0 for an empty sound).
float peak(const Pcm& pcm);

}  // namespace audio
