#pragma once
// Accompaniments: rendered with FluidSynth from their notes the first time a level opens, and
// kept as WAVE files beside the key recordings, so later openings only read a file.
// Game thread (it blocks while rendering, about a second for a long piece).

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/pcm.h"
#include "audio/soundfont_synth.h"
#include "engine/audio.h"
#include "engine/log.h"

namespace audio {

class MusicCache {
 public:
  MusicCache(std::filesystem::path cache_dir, std::filesystem::path soundfont, engine::Log& log);
  ~MusicCache();

  // The recording of `notes` under `name`; nullptr when there is no soundfont. The cache file's
  // name holds a hash of every note, so a changed score renders afresh.
  std::shared_ptr<const Pcm> get(std::string_view name, const std::vector<engine::MusicNote>& notes);
  int renders() const { return renders_; }

 private:
  std::filesystem::path cache_dir_;
  std::filesystem::path soundfont_;
  engine::Log& log_;
  std::unique_ptr<SoundFontSynth> synth_;  // opened at the first render
  int renders_ = 0;
  bool warned_ = false;
};

}  // namespace audio
