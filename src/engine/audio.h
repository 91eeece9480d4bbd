#pragma once
// The audio interface the game talks to. Voices play named sounds on buses; volumes are in dB.
// Bus 0 is the master, bus 1 the background music, bus 2 the keyboard. Main thread only: the
// implementation hands the work to its own audio thread.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

using VoiceId = std::uint32_t;

// One note of a piece of music to be rendered into a sound: times in seconds from its start.
struct MusicNote {
  double onset = 0;
  double duration = 0;
  int key = 60;       // MIDI key
  int velocity = 80;  // 1..127
  int channel = 0;    // 0..15; 9 is percussion
  int program = 0;    // General MIDI, 0-based
};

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
  // Seconds into its sound that a playing voice has reached at the output (a little ahead of what
  // is heard); negative when it is not playing.
  virtual double position(VoiceId voice) const = 0;
  virtual void set_volume_db(VoiceId voice, double db) = 0;
  virtual double volume_db(VoiceId voice) const = 0;
  virtual void set_bus_volume_db(int bus, double db) = 0;
  virtual double bus_volume_db(int bus) const = 0;
  // Makes a sound of the given name from notes (an accompaniment), rendered with the platform's
  // synthesiser or taken from its cache. Blocks until it is ready; false when it cannot be made
  // (then voices of that name are silent).
  virtual bool prepare_music(std::string_view name, const std::vector<MusicNote>& notes) = 0;
  // The voice that key `key` (0 = G3 .. 24 = G5) of a fast source, a MIDI keyboard, starts at
  // once when it goes down, before the next frame hands the press to the game; 0 for none. The
  // game's own press of the key then takes over the voice that already sounds, instead of
  // starting it again. Set it only while a press of the key would start that voice from 0 at
  // 0 dB.
  virtual void set_key_voice(int /*key*/, VoiceId /*voice*/) {}
  // Once per displayed frame, with the frame time in seconds.
  virtual void update(double /*dt*/) {}
};

}  // namespace engine
