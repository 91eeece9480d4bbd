// sound_bank OUT_DIR [--jobs N]: renders the whole sound bank into OUT_DIR: every key sound and
// short sound, and every accompaniment a screen of the game asks for, named as the sound cache
// names them, with the soundfont's id in soundfont.txt. Installed as data/sounds/ (a package or a
// browser build), it spares every start all rendering; what it lacks is rendered on demand.
//
// The pieces of music are what the screens themselves ask for: each registered screen is opened
// once headless and its requests are collected, so the bank follows the game by construction.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/cache_folder.h"
#include "audio/key_recordings.h"
#include "audio/music_cache.h"
#include "key_sounds.h"
#include "platform/headless/memory_cache.h"
#include "platform/posix/data_location.h"
#include "platform/posix/posix_cache.h"
#include "platform/posix/stderr_log.h"
#include "world.h"

namespace {

constexpr const char* kUsage = "usage: sound_bank OUT_DIR [--jobs N]\n";

// Every piece of music the game's screens prepare, by name.
std::map<std::string, std::vector<engine::MusicNote>> music_of_every_screen() {
  app::HeadlessWorld world(app::memory_data_dir(), false);
  for (const std::string& id : world.runtime.screens().registry().identifiers()) {
    world.runtime.screens().change_to(id);
    world.runtime.screens().apply_pending();
  }
  world.runtime.screens().discard_current();
  return world.audio.music;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  int jobs = 4;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--jobs" && i + 1 < argc) {
      const std::string n = argv[++i];
      const auto [end, err] = std::from_chars(n.data(), n.data() + n.size(), jobs);
      if (err != std::errc() || end != n.data() + n.size() || jobs < 1 || jobs > 64) {
        std::fprintf(stderr, "sound_bank: --jobs takes 1 to 64, not '%s'\n", n.c_str());
        return 2;
      }
    } else if (out.empty() && !a.starts_with("-")) {
      out = a;
    } else {
      std::fprintf(stderr, "%s", kUsage);
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  posix::StderrLog log;
  headless::MemoryCache memo;  // the fingerprint is not part of the bank
  const auto id = posix::content_fingerprint(posix::kSoundfontPath, memo);
  if (!id) {
    std::fprintf(stderr, "sound_bank: no soundfont %s (Debian package %s)\n", posix::kSoundfontPath,
                 posix::kSoundfontPackage);
    return 1;
  }
  posix::PosixCache bank(out);
  const audio::SoundStore store{bank, nullptr, {posix::kSoundfontPath, *id}};
  std::string error;
  if (!bank.write(std::string(audio::kBankSoundfontFile), *id + "\n", error)) {
    std::fprintf(stderr, "sound_bank: cannot write to %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  try {
    const auto keys = app::keyboard_sounds();
    const auto sounds = audio::load_or_render_sounds(keys, store, log);
    if (sounds.size() != keys.size() + 3) {
      std::fprintf(stderr, "sound_bank: %zu sounds made, not %zu\n", sounds.size(),
                   keys.size() + 3);
      return 1;
    }
    const auto music = music_of_every_screen();
    // No cap: the bank keeps every piece. A few renderings at a time, each a synthesiser of its
    // own (about 30 MB) on a thread of its own.
    audio::MusicCache cache(store, UINTMAX_MAX);
    int in_flight = 0, failed = 0;
    for (const auto& [name, notes] : music) {
      const auto made = cache.get(name, notes);
      for (const std::string& line : made.lines) log.line(line);
      if (!made.pcm) ++failed;
      if (++in_flight == jobs) {
        cache.wait_idle();
        in_flight = 0;
      }
    }
    cache.wait_idle();
    std::uintmax_t bytes = 0;
    for (const auto& e : bank.list()) bytes += e.bytes;
    std::fprintf(stderr,
                 "sound bank %s: %zu sounds and %zu pieces of music (%d rendered), %.1f MB\n",
                 out.c_str(), sounds.size(), music.size(), cache.renders(), bytes / 1e6);
    if (failed > 0) {
      std::fprintf(stderr, "sound_bank: %d pieces of music could not be made\n", failed);
      return 1;
    }
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "sound_bank: %s\n", e.what());
    return 1;
  }
  return 0;
}
