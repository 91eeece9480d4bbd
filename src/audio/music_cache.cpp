#include "audio/music_cache.h"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "audio/key_recordings.h"
#include "audio/wav_file.h"

namespace audio {

namespace fs = std::filesystem;

MusicCache::MusicCache(fs::path cache_dir, fs::path soundfont, engine::Log& log)
    : cache_dir_(std::move(cache_dir)), soundfont_(std::move(soundfont)), log_(log) {}

MusicCache::~MusicCache() = default;

std::shared_ptr<const Pcm> MusicCache::get(std::string_view name,
                                           const std::vector<engine::MusicNote>& notes) {
  const auto stamp = stamp_of(soundfont_);
  if (!stamp) {
    if (!warned_) {
      log_.line("soundfont " + soundfont_.string() + " not found; install the Debian package " +
                std::string(kSoundfontPackage) + " (the music stays silent)");
      warned_ = true;
    }
    return nullptr;
  }
  // The recipe spells out every note: any change to the score changes the file.
  std::ostringstream recipe;
  recipe << "music 1\n";
  char line[160];
  for (const engine::MusicNote& n : notes) {
    std::snprintf(line, sizeof line, "%.6f %.6f %d %d %d %d\n", n.onset, n.duration, n.key,
                  n.velocity, n.channel, n.program);
    recipe << line;
  }
  const std::string file = cache_file_name(name, recipe.str(), *stamp);
  const fs::path path = cache_dir_ / file;
  if (std::optional<Pcm> cached = read_wav(path); cached && cached->frames() > 0) {
    return std::make_shared<const Pcm>(std::move(*cached));
  }
  if (!synth_) {
    std::string error;
    synth_ = SoundFontSynth::open(soundfont_, error);
    if (!synth_) {
      log_.line(error + "; the music stays silent");
      return nullptr;
    }
  }
  const auto started = std::chrono::steady_clock::now();
  std::vector<NoteEvent> events;
  events.reserve(notes.size());
  for (const engine::MusicNote& n : notes) {
    events.push_back({n.onset, n.duration, n.key, n.velocity, n.channel, n.program});
  }
  auto pcm = std::make_shared<const Pcm>(synth_->render_events(events));
  ++renders_;
  std::error_code ec;
  fs::create_directories(cache_dir_, ec);
  std::string error;
  if (write_wav_atomically(path, *pcm, error)) {
    remove_stale_cache_files(cache_dir_, name, file);
  } else {
    log_.line("music cache " + cache_dir_.string() + " cannot be written (" + error + ")");
  }
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  char summary[200];
  std::snprintf(summary, sizeof summary, "music %.*s rendered in %.0f ms (%.1f s)",
                static_cast<int>(name.size()), name.data(), ms, pcm->seconds());
  log_.line(summary);
  return pcm;
}

}  // namespace audio
