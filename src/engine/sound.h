#pragma once
// An audio player: one voice of a named sound on a bus, with its own volume in dB. The voice ends
// with the player. Main thread only.

#include <string>

#include "engine/audio.h"
#include "engine/node.h"

namespace engine {

class AudioPlayer : public Node {
 public:
  AudioPlayer(Node& parent, std::string name, std::string sound, int bus);
  ~AudioPlayer() override;
  const std::string& sound() const { return sound_; }
  int bus() const { return bus_; }
  // Starts from `from` seconds, also when already playing.
  void play(double from = 0);
  void stop();
  bool playing() const;
  double volume_db() const;
  void set_volume_db(double db);
  std::string_view kind() const override { return "AudioPlayer"; }
  void describe(Fields& out) const override;

 private:
  std::string sound_;
  int bus_;
  VoiceId voice_;
};

}  // namespace engine
