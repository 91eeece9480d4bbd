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

#include "audio/pcm.h"
#include "engine/audio.h"

namespace audio {

class MusicCache {
 public:
  MusicCache(std::filesystem::path cache_dir, std::filesystem::path soundfont);

  struct Made {
    std::shared_ptr<const Pcm> pcm;  // null when there is no soundfont
    std::vector<std::string> lines;  // console lines about it, for the game thread to write
  };
  // The recording of `notes` under `name`. The cache file's name holds a hash of every note, so
  // a changed score renders afresh.
  Made get(const std::string& name, const std::vector<engine::MusicNote>& notes);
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
