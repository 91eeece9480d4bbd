#pragma once
// In scripts, the microphone is a WAVE file played into it (`mic FILE.wav`), heard in game time:
// at the start of every fixed step, 1/60 s of the sound (800 frames at 48 kHz) goes through the
// same pitch tracker the capture device feeds, and the keys it hears are delivered in that step,
// so a run hears alike at any frame rate. While the microphone is off the sound plays on unheard,
// as it would in a room. A run has a microphone only if its script plays one; without, switching
// it on finds none, with one console line. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "audio/pcm.h"
#include "audio/pitch_tracker.h"
#include "engine/lifetime.h"
#include "engine/microphone.h"
#include "engine/runtime.h"
#include "script/sound_feed.h"

namespace app {

class FileMicrophone : public engine::Microphone, public SoundFeed {
 public:
  // `present`: whether the run has a microphone at all.
  FileMicrophone(engine::Runtime& runtime, bool present);

  State switch_on(bool on) override;
  State state() const override { return state_; }
  std::string device_name() const override { return present_ ? "arquivo" : ""; }

  void play(const audio::Pcm& pcm) override;
  bool sounding() const { return at_ < sound_.size(); }

 private:
  void step();
  void deliver(const audio::KeyChange& c);

  engine::Runtime& runtime_;
  bool present_;
  bool told_missing_ = false;
  State state_ = State::off;
  std::vector<float> sound_;  // mono, 48 kHz
  std::size_t at_ = 0;        // the next frame to sound
  std::unique_ptr<audio::PitchTracker> tracker_;
  engine::Lifetime life_;
};

}  // namespace app
