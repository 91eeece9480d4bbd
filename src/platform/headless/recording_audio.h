#pragma once
// The audio twin: keeps the state of every voice and bus and a journal of calls, so tests can
// assert "the error sound started", "bus 2 is at -10.5 dB". Sounds play until stopped, or for the
// length a test gives them. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace headless {

class RecordingAudio : public engine::AudioOut {
 public:
  struct Voice {
    std::string sound;
    int bus = 0;
    bool playing = false;
    double volume_db = 0;
    double position = 0;  // seconds into the sound
    int starts = 0;       // how many times play() was called
  };

  engine::VoiceId create_voice(std::string_view sound, int bus) override;
  void destroy_voice(engine::VoiceId voice) override;
  void play(engine::VoiceId voice, double from) override;
  void stop(engine::VoiceId voice) override;
  bool playing(engine::VoiceId voice) const override;
  double position(engine::VoiceId voice) const override;
  void set_volume_db(engine::VoiceId voice, double db) override;
  double volume_db(engine::VoiceId voice) const override;
  void set_bus_volume_db(int bus, double db) override;
  double bus_volume_db(int bus) const override;
  bool prepare_music(std::string_view name, const std::vector<engine::MusicNote>& notes) override;
  void update(double dt) override;
  void set_key_voice(int key, engine::VoiceId voice) override;

  // A sound with a known length ends by itself.
  void set_length(const std::string& sound, double seconds) { lengths_[sound] = seconds; }

  // Voices alive now; destroyed ones are gone.
  const std::map<engine::VoiceId, Voice>& voices() const { return voices_; }
  // The live voices of a sound.
  std::vector<const Voice*> voices_of(std::string_view sound) const;
  // The notes of every piece of music made, by name.
  std::map<std::string, std::vector<engine::MusicNote>> music;
  // The voice each fast key starts now, by key; keys without one are absent.
  std::map<int, engine::VoiceId> key_voices;
  // "play piano/C4", "stop sfx/erro", "bus 2 -10.5" ...
  std::vector<std::string> journal;

 private:
  std::map<engine::VoiceId, Voice> voices_;
  // The voices play() started, for update(): a level's many quiet voices cost it nothing.
  std::vector<engine::VoiceId> started_;
  std::map<std::string, double> lengths_;
  double bus_db_[engine::kBusCount] = {0, 0, 0};
  engine::VoiceId last_ = 0;
};

}  // namespace headless
