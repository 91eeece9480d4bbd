#include "platform/web/bundled_sounds.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "audio/ogg_vorbis.h"
#include "audio/wav_file.h"

namespace web {

std::vector<BundledSound> read_bundled_sounds(const std::filesystem::path& folder,
                                              engine::Log& log) {
  std::vector<BundledSound> out;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(folder, ec);
  if (ec) {
    log.line("no key sounds in " + folder.string() + " (" + ec.message() + "): the game is silent");
    return out;
  }
  for (const auto& entry : it) {
    const auto& path = entry.path();
    const bool ogg = path.extension() == ".ogg";
    if (!entry.is_regular_file() || !(ogg || path.extension() == ".wav")) continue;
    auto name = path.lexically_relative(folder).replace_extension().generic_string();
    std::optional<audio::Pcm> pcm;
    std::string error = "not a sound file";
    if (ogg) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      pcm = audio::decode_vorbis(bytes.str(), error);
    } else {
      pcm = audio::read_wav(path, true);
    }
    if (!pcm) {
      log.line("cannot read the sound file " + path.string() + " (" + error + "): left out");
      continue;
    }
    out.push_back({std::move(name), std::make_shared<const audio::Pcm>(std::move(*pcm))});
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

}  // namespace web
