#pragma once
// What a script's `mic FILE.wav` plays into: the desktop's file-fed microphone. The browser build
// has no microphone, so the runner knows only this. Main thread only.

#include "audio/pcm.h"

namespace app {

class SoundFeed {
 public:
  virtual ~SoundFeed() = default;
  // Sounds `pcm` into the microphone from the next step on, in place of one still sounding.
  virtual void play(const audio::Pcm& pcm) = 0;
};

}  // namespace app
