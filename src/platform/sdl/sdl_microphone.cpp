#include "platform/sdl/sdl_microphone.h"

#include "platform/sdl/float_audio.h"

namespace sdl {

SdlMicrophone::SdlMicrophone(engine::Log& log) : log_(log) {
  audio_ok_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SdlMicrophone::~SdlMicrophone() {
  close();
  if (audio_ok_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

engine::Microphone::State SdlMicrophone::switch_on(bool on) {
  if (!on) {
    close();
    state_ = State::off;
    return state_;
  }
  if (device_ != 0) return state_;
  const char* why = nullptr;
  SDL_AudioSpec have{};
  if (!audio_ok_) {
    why = SDL_GetError();
  } else if (SDL_GetNumAudioDevices(1) <= 0) {
    why = "the system has no capture device";
  } else {
    SDL_AudioSpec want = float_format(1, &SdlMicrophone::callback, this);
    audio::PitchTrackerConfig config;
    config.sample_rate = kRate;
    tracker_ = std::make_unique<audio::PitchTracker>(config);
    // No changes allowed: SDL converts whatever the device gives to what the tracker hears.
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device_ == 0) why = SDL_GetError();
  }
  if (device_ == 0) {
    tracker_.reset();
    if (!told_missing_) {
      log_.line(std::string("no microphone: ") + why + "; the game goes on without it");
      told_missing_ = true;
    }
    state_ = State::missing;
    return state_;
  }
  char* name = nullptr;
  SDL_AudioSpec format{};
  if (SDL_GetDefaultAudioInfo(&name, &format, 1) == 0 && name) {
    name_ = name;
    SDL_free(name);
  } else if (const char* first = SDL_GetAudioDeviceName(0, 1)) {
    name_ = first;
  }
  log_.line("microphone: " + (name_.empty() ? std::string("the default capture device") : name_));
  if (have.samples != kPeriod) {
    // Each hop then waits for the rest of a period: up to one more period of latency.
    log_.line("microphone: the device takes " + std::to_string(have.samples) +
              "-frame periods, not " + std::to_string(kPeriod));
  }
  state_ = State::listening;
  SDL_PauseAudioDevice(device_, 0);
  return state_;
}

void SdlMicrophone::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for the callback: the tracker is ours again
  device_ = 0;
  tracker_->release([this](const audio::KeyChange& c) { release_.push_back(c); });
  tracker_.reset();
  name_.clear();
}

std::vector<audio::KeyChange> SdlMicrophone::poll() {
  std::vector<audio::KeyChange> out;
  for (audio::KeyChange c; heard_.try_pop(c);) out.push_back(c);
  out.insert(out.end(), release_.begin(), release_.end());
  release_.clear();
  if (const int lost = lost_.exchange(0); lost > 0) {
    log_.line("microphone: " + std::to_string(lost) + " key changes lost (the game was stalled)");
  }
  return out;
}

void SdlMicrophone::callback(void* self, Uint8* stream, int bytes) {
  auto* me = static_cast<SdlMicrophone*>(self);
  const std::span<const float> samples(reinterpret_cast<const float*>(stream),
                                       static_cast<std::size_t>(bytes) / sizeof(float));
  me->tracker_->feed(samples, [me](const audio::KeyChange& c) {
    if (!me->heard_.try_push(c)) me->lost_.fetch_add(1, std::memory_order_relaxed);
  });
}

}  // namespace sdl
