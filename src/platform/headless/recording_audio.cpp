#include "platform/headless/recording_audio.h"

#include <algorithm>
#include <sstream>

namespace headless {

engine::VoiceId RecordingAudio::create_voice(std::string_view sound, int bus) {
  voices_[++last_] = Voice{std::string(sound), bus};
  return last_;
}

void RecordingAudio::destroy_voice(engine::VoiceId voice) {
  voices_.erase(voice);
  std::erase_if(key_voices, [voice](const auto& k) { return k.second == voice; });
}

void RecordingAudio::set_key_voice(int key, engine::VoiceId voice) {
  if (voice != 0 && voices_.contains(voice)) {
    key_voices[key] = voice;
  } else {
    key_voices.erase(key);
  }
}

void RecordingAudio::play(engine::VoiceId voice, double from) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (std::find(started_.begin(), started_.end(), voice) == started_.end()) {
    started_.push_back(voice);
  }
  it->second.playing = true;
  it->second.position = from;
  ++it->second.starts;
  journal.push_back("play " + it->second.sound);
}

void RecordingAudio::stop(engine::VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.playing = false;
  journal.push_back("stop " + it->second.sound);
}

bool RecordingAudio::playing(engine::VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing;
}

double RecordingAudio::position(engine::VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.playing ? it->second.position : -1;
}

void RecordingAudio::set_volume_db(engine::VoiceId voice, double db) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume_db = db;
}

double RecordingAudio::volume_db(engine::VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0 : it->second.volume_db;
}

void RecordingAudio::set_bus_volume_db(int bus, double db) {
  if (bus < 0 || bus >= engine::kBusCount) return;
  bus_db_[bus] = db;
  std::ostringstream s;
  s << "bus " << bus << ' ' << db;
  journal.push_back(s.str());
}

double RecordingAudio::bus_volume_db(int bus) const {
  return (bus < 0 || bus >= engine::kBusCount) ? 0 : bus_db_[bus];
}

bool RecordingAudio::prepare_music(std::string_view name,
                                   const std::vector<engine::MusicNote>& notes) {
  double end = 0;
  for (const engine::MusicNote& n : notes) end = std::max(end, n.onset + n.duration);
  music[std::string(name)] = notes;
  lengths_[std::string(name)] = end;
  journal.push_back("music " + std::string(name));
  return true;
}

void RecordingAudio::update(double dt) {
  std::erase_if(started_, [&](engine::VoiceId id) {
    const auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.playing) return true;
    Voice& v = it->second;
    v.position += dt;
    const auto len = lengths_.find(v.sound);
    if (len != lengths_.end() && v.position >= len->second) v.playing = false;
    return !v.playing;
  });
}

std::vector<const RecordingAudio::Voice*> RecordingAudio::voices_of(std::string_view sound) const {
  std::vector<const Voice*> out;
  for (const auto& [id, v] : voices_) {
    if (v.sound == sound) out.push_back(&v);
  }
  return out;
}

}  // namespace headless
