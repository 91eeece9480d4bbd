// web_sounds OUT_DIR: the sounds the keyboard and the game's short sounds play, rendered with
// FluidSynth as the desktop renders them (through the desktop's sound cache), written as
// OUT_DIR/piano/C4.wav, OUT_DIR/sfx/erro.wav ... for the browser build, which has no synthesizer.
// Exits 1 when a sound is missing (no soundfont) or a file cannot be written.

#include <filesystem>
#include <iostream>
#include <string>

#include "audio/key_recordings.h"
#include "audio/wav_file.h"
#include "key_sounds.h"
#include "platform/posix/stderr_log.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: web_sounds OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  posix::StderrLog log;
  const auto keys = app::keyboard_sounds();
  const auto sounds = audio::load_or_render_sounds(keys, audio::default_cache_dir(),
                                                   std::string(audio::kDefaultSoundfont), log);
  // The keys and the three short sounds.
  if (sounds.size() < keys.size() + 3) {
    std::cerr << "web_sounds: only " << sounds.size() << " sounds were made\n";
    return 1;
  }
  for (const auto& s : sounds) {
    const auto path = out / (s.name + ".wav");
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string error;
    if (ec || !audio::write_wav_atomically(path, *s.pcm, error)) {
      std::cerr << "web_sounds: cannot write " << path.string() << ": "
                << (ec ? ec.message() : error) << '\n';
      return 1;
    }
  }
  std::cout << sounds.size() << " sounds in " << out.string() << '\n';
  return 0;
}
