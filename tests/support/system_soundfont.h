#pragma once
// The system's soundfont as the app finds it, for tests that render: its path and content hash
// (hashed once per test program). An empty id when it is not installed.

#include <vector>

#include "audio/cache_folder.h"
#include "platform/headless/memory_cache.h"
#include "platform/posix/data_location.h"
#include "platform/posix/posix_cache.h"

namespace testsupport {

inline const audio::Soundfont& system_soundfont() {
  static const audio::Soundfont found = [] {
    headless::MemoryCache memo;
    audio::Soundfont sf;
    if (auto id = posix::content_fingerprint(posix::kSoundfontPath, memo)) {
      sf.path = posix::kSoundfontPath;
      sf.id = *id;
    }
    return sf;
  }();
  return found;
}

inline bool have_soundfont() {
  return !system_soundfont().id.empty();
}

// The two machines a sound bank serves: one with the soundfont, and one without it that knows
// the soundfont's id from the bank.
struct SoundfontCase {
  const char* what;
  audio::Soundfont soundfont;
};
inline std::vector<SoundfontCase> with_and_without_soundfont() {
  return {{"with the soundfont here", system_soundfont()},
          {"without a soundfont", {"", system_soundfont().id}}};
}

}  // namespace testsupport
