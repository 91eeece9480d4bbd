/*
 * Settles the soundfont's identity in two steps: the fingerprint of the file at the given path,
 * else the id text stored with the bundled bank; when both fail, the result stays as constructed.
 */
#include "sound_store.h"

#include <string>

#include "platform/posix/data_location.h"
#include "platform/posix/posix_cache.h"

namespace app {

audio::Soundfont find_soundfont(const std::string& path, engine::Cache& cache,
                                const engine::Assets& bundled, engine::Log& log) {
  audio::Soundfont found;
  if (auto id = posix::content_fingerprint(path, cache)) {
    found.path = path;
    found.id = std::move(*id);
    return found;
  }
  const std::string missing =
      "soundfont " + path + " not found; install the Debian package " + posix::kSoundfontPackage;
  const std::string bank_id =
      std::string(audio::kBankFolder) + "/" + std::string(audio::kBankSoundfontFile);
  // The trimming comes before the emptiness test, so "ab12" with a line end gives the id "ab12",
  // and a file of blank lines counts as no id.
  engine::ReadResult r = bundled.read(bank_id, 64);
  while (!r.bytes.empty() && (r.bytes.back() == '\n' || r.bytes.back() == ' ')) r.bytes.pop_back();
  if (r.status == engine::ReadResult::Status::ok && !r.bytes.empty()) {
    found.id = std::move(r.bytes);
    log.line(missing + " (the sounds come from the sound bank alone)");
  } else {
    log.line(missing + " (the game runs without sound)");
  }
  return found;
}

}  // namespace app
