#include "platform/web/bundled_sounds.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "audio/ogg_vorbis.h"
#include "audio/wav_file.h"

namespace web {

std::vector<BundledFile> list_bundled_sounds(const std::filesystem::path& folder,
                                             engine::Log& log) {
  std::vector<BundledFile> out;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(folder, ec);
  if (ec) {
    log.line("no key sounds in " + folder.string() + " (" + ec.message() + "): the game is silent");
    return out;
  }
  for (const auto& entry : it) {
    const auto& path = entry.path();
    if (!entry.is_regular_file() || !(path.extension() == ".ogg" || path.extension() == ".wav")) {
      continue;
    }
    out.push_back({path.lexically_relative(folder).replace_extension().generic_string(), path});
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

std::optional<BundledSound> read_bundled_sound(const BundledFile& file, engine::Log& log) {
  std::optional<audio::Pcm> pcm;
  std::string error = "not a sound file";
  std::ifstream in(file.path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (file.path.extension() == ".ogg") {
    pcm = audio::decode_vorbis(bytes.str(), error);
  } else {
    pcm = audio::decode_wav(bytes.str(), true);
  }
  if (!pcm) {
    log.line("cannot read the sound file " + file.path.string() + " (" + error + "): left out");
    return std::nullopt;
  }
  return BundledSound{file.name, std::make_shared<const audio::Pcm>(std::move(*pcm))};
}

std::vector<BundledSound> read_bundled_sounds(const std::filesystem::path& folder,
                                              engine::Log& log) {
  std::vector<BundledSound> out;
  for (const BundledFile& f : list_bundled_sounds(folder, log)) {
    if (auto s = read_bundled_sound(f, log)) out.push_back(std::move(*s));
  }
  return out;
}

}  // namespace web
