#pragma once
// The keyboard's voices in the browser, sounded on its audio thread by an AudioWorklet
// (pre.js's pautaKeys) instead of SDL's ScriptProcessorNode, whose callbacks wait for the page's
// main thread: a touched key starts within one 128-frame quantum of its message. The worklet
// holds a copy of every key sound and short sound; the mixer tells it each start, stop and
// volume (audio::Mixer::Outlet). Main thread only.

#include <set>
#include <string>

#include "audio/mixer.h"
#include "audio/pcm.h"

namespace app {

class KeyOutlet : public audio::Mixer::Outlet {
 public:
  // Copies `pcm` to the worklet (queued until it runs) under `name`.
  void add_sound(const std::string& name, const audio::Pcm& pcm);

  bool holds(const std::string& sound) const override { return sounds_.contains(sound); }
  void play(engine::VoiceId voice, const std::string& sound, double from, double db) override;
  void stop(engine::VoiceId voice) override;
  void set_volume_db(engine::VoiceId voice, double db) override;
  void set_gain_db(double db) override;

 private:
  std::set<std::string> sounds_;
};

}  // namespace app
