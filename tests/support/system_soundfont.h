#pragma once
// The system's soundfont as the app finds it, for tests that render: its path and content hash
// (hashed once per test program). An empty id when it is not installed.

#include <filesystem>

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

}  // namespace testsupport
