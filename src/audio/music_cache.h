#pragma once
// Accompaniments: rendered with FluidSynth from their notes the first time a level opens, and
// kept as WAVE files beside the key recordings, so later openings only read a file. A long
// piece is cut into stretches rendered side by side on as many cores as there are (each with its
// own synthesiser) and summed: the synthesiser's voices and effects add up, so the sum is the
// whole piece. Safe to call from any thread but the audio thread (it blocks while rendering).

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "audio/pcm.h"
#include "engine/audio.h"

namespace audio {

class MusicCache {
 public:
  MusicCache(std::filesystem::path cache_dir, std::filesystem::path soundfont);

  // The recording of `notes` under `name` (null when there is no soundfont), with console lines
  // about it. The cache file's name holds a hash of every note, so a changed score renders
  // afresh.
  Mixer::MusicResult get(const std::string& name, const std::vector<engine::MusicNote>& notes);
  // get() as the mixer's music source; the cache must outlive the mixer it is given to.
  Mixer::MusicSource source() {
    return [this](const std::string& name, const std::vector<engine::MusicNote>& notes) {
      return get(name, notes);
    };
  }
  int renders() const;

 private:
  Pcm render(const std::vector<engine::MusicNote>& notes, std::vector<std::string>& lines);

  const std::filesystem::path cache_dir_;
  const std::filesystem::path soundfont_;
  mutable std::mutex mutex_;  // guards the counters; rendering itself shares nothing
  int renders_ = 0;
  bool warned_ = false;
};

}  // namespace audio
