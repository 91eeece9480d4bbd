#pragma once
// Sounds shipped with the build as Ogg Vorbis (or WAVE) files under one folder, each named after
// its sound: FOLDER/piano/C4.ogg is the sound "piano/C4". Main thread, at start-up.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/pcm.h"
#include "engine/log.h"

namespace web {

struct BundledSound {
  std::string name;
  std::shared_ptr<const audio::Pcm> pcm;
};

struct BundledFile {
  std::string name;  // "piano/C4"
  std::filesystem::path path;
};

// Every .ogg and .wav under `folder`, by name, without reading them. A missing folder gives none
// and one line (the game runs silent).
std::vector<BundledFile> list_bundled_sounds(const std::filesystem::path& folder, engine::Log& log);

// The sound of one file; nothing, with one console line naming it, when it does not decode.
std::optional<BundledSound> read_bundled_sound(const BundledFile& file, engine::Log& log);

// Every sound of list_bundled_sounds() that decodes.
std::vector<BundledSound> read_bundled_sounds(const std::filesystem::path& folder,
                                              engine::Log& log);

}  // namespace web
