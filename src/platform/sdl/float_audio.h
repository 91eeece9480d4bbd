#pragma once
// What the game asks of SDL's audio devices, output and capture alike: 48 kHz float samples in
// periods of 256 frames (about 5 ms), delivered to `callback` on SDL's audio thread.

#include <SDL.h>

namespace sdl {

inline constexpr int kRate = 48000;
inline constexpr int kPeriod = 256;  // frames

inline SDL_AudioSpec float_format(int channels, SDL_AudioCallback callback, void* userdata) {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = kPeriod;
  want.callback = callback;
  want.userdata = userdata;
  return want;
}

}  // namespace sdl
