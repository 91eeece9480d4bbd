#pragma once
// The sound card: an SDL audio device at 48 kHz, stereo float, asking for 256-frame periods
// (5.3 ms), whose callback pulls from the mixer. Without a device one console line says so and
// the game runs silent. Opened and closed on the main thread.

#include <SDL.h>

#include <functional>

#include "engine/log.h"

namespace sdl {

class AudioDevice {
 public:
  // `render` is called on SDL's audio thread with interleaved stereo floats and a frame count;
  // it must not allocate, lock or do I/O.
  using Render = std::function<void(float* out, int frames)>;
  AudioDevice(Render render, engine::Log& log);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool open() const { return device_ != 0; }
  int period_frames() const { return period_; }

 private:
  // Called on SDL's audio thread.
  static void callback(void* self, Uint8* stream, int bytes);
  Render render_;
  SDL_AudioDeviceID device_ = 0;
  int period_ = 0;
};

}  // namespace sdl
