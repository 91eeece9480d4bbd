#pragma once
// Sounds shipped with the build as Ogg Vorbis (or WAVE) files under one folder, each named after
// its sound: FOLDER/piano/C4.ogg is the sound "piano/C4". Main thread, at start-up.

#include <filesystem>
#include <vector>

#include "audio/pcm.h"
#include "engine/log.h"

namespace web {

struct BundledSound {
  std::string name;
  std::shared_ptr<const audio::Pcm> pcm;
};

// Every .ogg and .wav under `folder`, by name. A file that does not decode is left out with one
// console line naming it; a missing folder gives no sounds and one line (the game runs silent).
std::vector<BundledSound> read_bundled_sounds(const std::filesystem::path& folder,
                                              engine::Log& log);

}  // namespace web
