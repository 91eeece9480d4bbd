#include "engine/sound.h"

#include "engine/runtime.h"

namespace engine {

AudioPlayer::AudioPlayer(Node& parent, std::string name, std::string sound, int bus)
    : Node(parent, std::move(name)), sound_(std::move(sound)), bus_(bus),
      voice_(runtime().audio().create_voice(sound_, bus_)) {}

AudioPlayer::~AudioPlayer() { runtime().audio().destroy_voice(voice_); }

void AudioPlayer::play(double from) { runtime().audio().play(voice_, from); }
void AudioPlayer::stop() { runtime().audio().stop(voice_); }
bool AudioPlayer::playing() const { return runtime().audio().playing(voice_); }
double AudioPlayer::volume_db() const { return runtime().audio().volume_db(voice_); }
void AudioPlayer::set_volume_db(double db) { runtime().audio().set_volume_db(voice_, db); }

void AudioPlayer::describe(Fields& out) const {
  out.push_back({"sound", sound_});
  out.push_back({"bus", static_cast<std::int64_t>(bus_)});
  out.push_back({"playing", playing()});
  out.push_back({"volume_db", volume_db()});
}

}  // namespace engine
