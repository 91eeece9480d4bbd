#pragma once
// Which soundfont the window's sounds come from, and its identity. Main thread, at start-up.

#include <string>

#include "audio/cache_folder.h"
#include "engine/assets.h"
#include "engine/cache.h"
#include "engine/log.h"

namespace app {

// The soundfont at `path` (posix::kSoundfontPath) with the hash of its content (kept in `cache`, so
// only the first start reads it whole). Without one: the id of the soundfont the bundled sound bank
// was rendered from, so that the bank still serves, and no path to render with; one console line
// says so. With neither, an empty id: the game runs silent.
audio::Soundfont find_soundfont(const std::string& path, engine::Cache& cache,
                                const engine::Assets& bundled, engine::Log& log);

}  // namespace app
