/*
 * Opens the default output device and passes each buffer SDL asks for to the render function; when
 * either step of the opening fails, device_ stays 0 and nothing calls it.
 */
#include "platform/sdl/audio_device.h"

#include <string>

#include "platform/sdl/float_audio.h"

namespace sdl {

AudioDevice::AudioDevice(Render render, engine::Log& log) : render_(std::move(render)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.line(std::string("no sound: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want = float_format(2, &AudioDevice::callback, this);
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts for the card, and the mixer always works at 48 kHz float.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    log.line(std::string("no sound: cannot open an audio device (") + SDL_GetError() + ")");
    return;
  }
  period_ = have.samples;
  // SDL opens a device paused, so the callback starts only here.
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  // Closing waits for a running callback, so render_ outlives its last call.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::callback(void* self, Uint8* stream, int bytes) {
  auto* me = static_cast<AudioDevice*>(self);
  // A stereo frame is 8 bytes: 2048 bytes make 256 frames.
  me->render_(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace sdl
