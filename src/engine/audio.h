#pragma once
// The audio interface the game talks to. Voices play named sounds on buses; volumes are in dB.
// Bus 0 is the master, bus 1 the background music, bus 2 the keyboard. Main thread only: the
// implementation hands the work to its own audio thread.

#include <cstdint>
#include <string_view>

namespace engine {

using VoiceId = std::uint32_t;

enum Bus : int { kMasterBus = 0, kMusicBus = 1, kKeyboardBus = 2, kBusCount = 3 };

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // A voice for the named sound ("piano/C4", "sfx/erro"); an unknown sound makes a silent voice.
  virtual VoiceId create_voice(std::string_view sound, int bus) = 0;
  virtual void destroy_voice(VoiceId voice) = 0;
  // Starts the sound from `from` seconds, also when it is already playing.
  virtual void play(VoiceId voice, double from) = 0;
  virtual void stop(VoiceId voice) = 0;
  // False once the sound has reached its end or was stopped.
  virtual bool playing(VoiceId voice) const = 0;
  virtual void set_volume_db(VoiceId voice, double db) = 0;
  virtual double volume_db(VoiceId voice) const = 0;
  virtual void set_bus_volume_db(int bus, double db) = 0;
  virtual double bus_volume_db(int bus) const = 0;
  // Once per displayed frame, with the frame time in seconds.
  virtual void update(double /*dt*/) {}
};

}  // namespace engine
