#include "engine/sound.h"

#include "engine/runtime.h"

namespace engine {

AudioPlayer::AudioPlayer(Node& parent, std::string name, std::string sound, int bus)
    : Node(parent, std::move(name)),
      sound_(std::move(sound)),
      bus_(bus),
      voice_(runtime().audio().create_voice(sound_, bus_)) {
  runtime().pause_changed.connect(lifetime(), [this](bool p) { on_pause(p); });
}

AudioPlayer::~AudioPlayer() {
  runtime().audio().destroy_voice(voice_);
}

void AudioPlayer::play(double from) {
  position_ = from;
  held_ = false;
  runtime().audio().play(voice_, from);
  set_frame_update(true);
}

void AudioPlayer::stop() {
  held_ = false;
  runtime().audio().stop(voice_);
  set_frame_update(false);
}

double AudioPlayer::output_position() const {
  return runtime().audio().position(voice_);
}

bool AudioPlayer::playing() const {
  return held_ || runtime().audio().playing(voice_);
}

void AudioPlayer::frame_update(double dt) {
  if (!runtime().audio().playing(voice_)) {
    set_frame_update(false);  // the sound reached its end
    return;
  }
  position_ += dt;
}

void AudioPlayer::on_pause(bool paused) {
  if (pause_exempt()) return;
  if (paused && runtime().audio().playing(voice_)) {
    runtime().audio().stop(voice_);
    held_ = true;
  } else if (!paused && held_) {
    held_ = false;
    runtime().audio().play(voice_, position_);
  }
}
double AudioPlayer::volume_db() const {
  return runtime().audio().volume_db(voice_);
}
void AudioPlayer::set_volume_db(double db) {
  runtime().audio().set_volume_db(voice_, db);
}

void AudioPlayer::serve_key(int key, bool on) {
  runtime().audio().set_key_voice(key, on ? voice_ : 0);
}

void AudioPlayer::describe(Fields& out) const {
  out.push_back({"sound", sound_});
  out.push_back({"bus", static_cast<std::int64_t>(bus_)});
  out.push_back({"playing", playing()});
  out.push_back({"position", position_});
  out.push_back({"volume_db", volume_db()});
}

}  // namespace engine
