#pragma once
// A linear ramp of an amplitude gain, stepped once per frame on the audio thread. Every gain
// change in the mixer goes through one, so no change is ever a step: a jump from 0 to full scale
// is spread over kRampFrames.

#include "audio/pcm.h"

namespace audio {

inline constexpr int kRampFrames = 240;  // 5 ms at 48 kHz

class GainRamp {
 public:
  // Sets the gain at once; only for a voice that is not sounding.
  void jump(float gain) {
    value_ = target_ = gain;
    left_ = 0;
  }
  // Heads for `gain` from wherever the gain is now, over kRampFrames.
  void to(float gain) {
    if (gain == target_ && (left_ > 0 || value_ == gain)) return;
    target_ = gain;
    step_ = (gain - value_) / static_cast<float>(kRampFrames);
    left_ = kRampFrames;
  }
  // The gain for the next frame. The first frame of a ramp has already moved by one step, so a
  // sound that starts from 0 is audible in the first frame it is mixed.
  float next() {
    if (left_ > 0) {
      value_ += step_;
      if (--left_ == 0) value_ = target_;
    }
    return value_;
  }
  float value() const { return value_; }
  float target() const { return target_; }
  bool moving() const { return left_ > 0; }

 private:
  float value_ = 0;
  float target_ = 0;
  float step_ = 0;
  int left_ = 0;  // frames until the target is reached
};

}  // namespace audio
