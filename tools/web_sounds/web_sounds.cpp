// web_sounds OUT_DIR: the sounds the keyboard and the game's short sounds play, rendered with
// FluidSynth as the desktop renders them (through the desktop's sound cache), written as Ogg
// Vorbis files OUT_DIR/piano/C4.ogg, OUT_DIR/sfx/erro.ogg ... for the browser build, which has no
// synthesizer (a tenth of the WAVE files' size, for the first download). Exits 1 when a sound is
// missing (no soundfont) or a file cannot be written.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "audio/cache_folder.h"
#include "audio/key_recordings.h"
#include "audio/ogg_vorbis.h"
#include "key_sounds.h"
#include "platform/posix/data_location.h"
#include "platform/posix/posix_cache.h"
#include "platform/posix/stderr_log.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: web_sounds OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  posix::StderrLog log;
  const auto keys = app::keyboard_sounds();
  posix::PosixCache cache(posix::default_cache_dir());
  const auto id = posix::content_fingerprint(posix::kSoundfontPath, cache);
  if (!id) {
    std::cerr << "web_sounds: no soundfont " << posix::kSoundfontPath << '\n';
    return 1;
  }
  const audio::SoundStore store{cache, nullptr, {posix::kSoundfontPath, *id}};
  const auto sounds = audio::load_or_render_sounds(keys, store, log);
  // The keys and the three short sounds.
  if (sounds.size() < keys.size() + 3) {
    std::cerr << "web_sounds: only " << sounds.size() << " sounds were made\n";
    return 1;
  }
  for (const auto& s : sounds) {
    const auto path = out / (s.name + ".ogg");
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const auto bytes = audio::encode_vorbis(*s.pcm);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (ec || !bytes || !file.write(bytes->data(), static_cast<std::streamsize>(bytes->size())) ||
        !file.flush()) {
      std::cerr << "web_sounds: cannot write " << path.string() << '\n';
      return 1;
    }
  }
  std::cout << sounds.size() << " sounds in " << out.string() << '\n';
  return 0;
}
