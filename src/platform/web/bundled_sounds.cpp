#include "platform/web/bundled_sounds.h"

#include <algorithm>
#include <system_error>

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
    if (!entry.is_regular_file() || path.extension() != ".wav") continue;
    auto name = path.lexically_relative(folder).replace_extension().generic_string();
    auto pcm = audio::read_wav(path, true);
    if (!pcm) {
      log.line("cannot read the sound file " + path.string() + ": left out");
      continue;
    }
    out.push_back({std::move(name), std::make_shared<const audio::Pcm>(std::move(*pcm))});
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

}  // namespace web
