#pragma once
// An audio player: one voice of a named sound on a bus, with its own volume in dB. The voice ends
// with the player. Its position follows the game clock; the whole-game pause holds it and it
// goes on from there when the pause ends (unless the player runs during a pause).
// Main thread only.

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
  // Seconds into the sound by the game clock since play() (held during a pause).
  double position() const { return position_; }
  // Seconds into the sound at the audio output, by the device's sample clock; negative when
  // not playing.
  double output_position() const;
  double volume_db() const;
  void set_volume_db(double db);
  // Whether a fast source's key `key` starts this player's voice at once (AudioOut::set_key_voice).
  void serve_key(int key, bool on);
  void frame_update(double dt) override;
  std::string_view kind() const override { return "AudioPlayer"; }
  void describe(Fields& out) const override;

 private:
  void on_pause(bool paused);
  double position_ = 0;
  bool held_ = false;  // stopped by the pause, to go on when it ends
  std::string sound_;
  int bus_;
  VoiceId voice_;
};

}  // namespace engine
