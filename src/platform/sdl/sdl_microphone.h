#pragma once
// The microphone: SDL's default audio capture device, mono float at 48 kHz in 256-frame periods
// (5.3 ms). The pitch tracker runs on SDL's capture thread, in the device's callback, and sends
// the key changes it hears to the main thread through a lock-free queue: the capture thread never
// waits for the game nor the sound output, and the main thread never waits for it. Without a
// capture device one console line says so (once) and it stays closed. Opened, closed and polled on
// the main thread.

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "audio/pitch_tracker.h"
#include "audio/spsc_queue.h"
#include "engine/log.h"
#include "engine/microphone.h"

namespace sdl {

class SdlMicrophone : public engine::Microphone {
 public:
  explicit SdlMicrophone(engine::Log& log);
  ~SdlMicrophone() override;
  SdlMicrophone(const SdlMicrophone&) = delete;
  SdlMicrophone& operator=(const SdlMicrophone&) = delete;

  State switch_on(bool on) override;
  State state() const override { return state_; }
  std::string device_name() const override { return name_; }

  // The key changes heard since the last call, in order; closing the device lets go of its key.
  std::vector<audio::KeyChange> poll();

 private:
  // Called on SDL's capture thread with `bytes` of mono floats.
  static void callback(void* self, Uint8* stream, int bytes);
  void close();

  engine::Log& log_;
  bool audio_ok_ = false;
  bool told_missing_ = false;
  State state_ = State::off;
  std::string name_;
  SDL_AudioDeviceID device_ = 0;
  std::unique_ptr<audio::PitchTracker> tracker_;   // used by the capture thread while open
  audio::SpscQueue<audio::KeyChange, 256> heard_;  // capture thread to main thread
  std::atomic<int> lost_{0};                       // changes the full queue could not take
  std::vector<audio::KeyChange> release_;          // what closing let go of
};

}  // namespace sdl
