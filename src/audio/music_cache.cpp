#include "audio/music_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <thread>

#include "audio/key_recordings.h"
#include "audio/soundfont_synth.h"
#include "audio/wav_file.h"

namespace audio {

namespace fs = std::filesystem;

namespace {

constexpr double kStretchSeconds = 20;  // a piece shorter than this renders in one go
constexpr int kMaxStretches = 8;
constexpr double kGrid = 64.0 / kMixRate;  // the synthesiser's event grid: stretches start on it

std::string recipe_of(const std::vector<engine::MusicNote>& notes) {
  std::ostringstream recipe;
  recipe << "music 1\n";
  char line[160];
  for (const engine::MusicNote& n : notes) {
    std::snprintf(line, sizeof line, "%.6f %.6f %d %d %d %d\n", n.onset, n.duration, n.key,
                  n.velocity, n.channel, n.program);
    recipe << line;
  }
  return recipe.str();
}

}  // namespace

MusicCache::MusicCache(fs::path cache_dir, fs::path soundfont)
    : cache_dir_(std::move(cache_dir)), soundfont_(std::move(soundfont)) {}

int MusicCache::renders() const {
  std::lock_guard lock(mutex_);
  return renders_;
}

Mixer::MusicResult MusicCache::get(const std::string& name,
                                   const std::vector<engine::MusicNote>& notes) {
  Mixer::MusicResult made;
  const auto stamp = stamp_of(soundfont_);
  if (!stamp) {
    std::lock_guard lock(mutex_);
    if (!warned_) {
      made.lines.push_back("soundfont " + soundfont_.string() +
                           " not found; install the Debian package " +
                           std::string(kSoundfontPackage) + " (the music stays silent)");
      warned_ = true;
    }
    return made;
  }
  const std::string file = cache_file_name(name, recipe_of(notes), *stamp);
  const fs::path path = cache_dir_ / file;
  // Kept 16-bit as stored: a long piece loads in half the time and memory.
  if (std::optional<Pcm> cached = read_wav(path, true); cached && cached->frames() > 0) {
    made.pcm = std::make_shared<const Pcm>(std::move(*cached));
    return made;
  }
  const auto started = std::chrono::steady_clock::now();
  auto pcm = std::make_shared<const Pcm>(render(notes, made.lines));
  if (pcm->frames() == 0) return made;
  {
    std::lock_guard lock(mutex_);
    ++renders_;
  }
  std::error_code ec;
  fs::create_directories(cache_dir_, ec);
  std::string error;
  if (write_wav_atomically(path, *pcm, error)) {
    remove_stale_cache_files(cache_dir_, name, file);
  } else {
    made.lines.push_back("music cache " + cache_dir_.string() + " cannot be written (" + error +
                         ")");
  }
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  char summary[200];
  std::snprintf(summary, sizeof summary, "music %s rendered in %.0f ms (%.1f s)", name.c_str(), ms,
                pcm->seconds());
  made.lines.push_back(summary);
  made.pcm = std::move(pcm);
  return made;
}

Pcm MusicCache::render(const std::vector<engine::MusicNote>& notes,
                       std::vector<std::string>& lines) {
  if (notes.empty()) return Pcm{};
  double end = 0;
  for (const engine::MusicNote& n : notes) end = std::max(end, n.onset + n.duration);
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int stretches = std::clamp(static_cast<int>(std::ceil(end / kStretchSeconds)), 1,
                                   std::min(cores, kMaxStretches));
  // Stretch i takes the notes that start in [i, i + 1) x `length`, each at its place from the
  // stretch's own start, which lies on the synthesiser's event grid.
  const double length = std::ceil(end / stretches / kGrid) * kGrid;
  std::vector<std::vector<NoteEvent>> parts(static_cast<std::size_t>(stretches));
  for (const engine::MusicNote& n : notes) {
    const int i = std::clamp(static_cast<int>(n.onset / length), 0, stretches - 1);
    parts[static_cast<std::size_t>(i)].push_back(
        {n.onset - i * length, n.duration, n.key, n.velocity, n.channel, n.program});
  }
  std::vector<Pcm> rendered(parts.size());
  std::vector<std::string> errors(parts.size());
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    workers.emplace_back([&, i] {
      auto synth = SoundFontSynth::open(soundfont_, errors[i]);
      if (synth) rendered[i] = synth->render_events(parts[i]);
    });
  }
  for (std::thread& w : workers) w.join();
  Pcm out;
  out.channels = 2;
  std::size_t frames = 0;
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    if (!errors[i].empty()) {
      lines.push_back(errors[i] + "; the music stays silent");
      return Pcm{};
    }
    const auto at =
        static_cast<std::size_t>(std::llround(static_cast<double>(i) * length * kMixRate));
    frames = std::max(frames, at + static_cast<std::size_t>(rendered[i].frames()));
  }
  out.samples.assign(2 * frames, 0.0f);
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    const Pcm& p = rendered[i];
    if (p.frames() == 0) continue;
    const auto at =
        2 * static_cast<std::size_t>(std::llround(static_cast<double>(i) * length * kMixRate));
    for (std::size_t k = 0; k < p.samples.size(); ++k) out.samples[at + k] += p.samples[k];
  }
  return out;
}

}  // namespace audio
