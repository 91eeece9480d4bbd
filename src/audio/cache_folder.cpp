#include "audio/cache_folder.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/hash.h"

namespace audio {

namespace {

// Bump when a change to the rendering code changes what it produces, so old cache files go.
constexpr int kRenderVersion = 2;
// A bank's files are short sounds and accompaniments of minutes: far below this.
constexpr std::size_t kMaxBankFileBytes = 256u << 20;

// Letters, digits and '-' stay, '/' becomes '_', anything else is escaped as %xx: different
// sound names never share a file-name prefix.
std::string file_safe(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') {
      out.push_back(c);
    } else if (c == '/') {
      out.push_back('_');
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02x", u);
      out += hex;
    }
  }
  return out;
}

// The kinds of file the cache has written, in this version or an earlier one.
bool is_cache_file(const std::string& name) {
  return !name.starts_with(".") &&
         (name.ends_with(".wav") || name.ends_with(".ogg") || name.ends_with(".rgba"));
}

}  // namespace

std::string cache_file_name(std::string_view sound, std::string_view recipe,
                            std::string_view soundfont_id, std::string_view extension) {
  const std::string hash = engine::StableHash()
                               .add("v" + std::to_string(kRenderVersion) + "\n")
                               .add(soundfont_id)
                               .add("\n")
                               .add(sound)
                               .add("\n")
                               .add(recipe)
                               .hex();
  return file_safe(sound) + "." + hash + std::string(extension);
}

std::string music_file_name(std::string_view name, const std::vector<engine::MusicNote>& notes,
                            std::string_view soundfont_id) {
  std::ostringstream recipe;
  recipe << "music 1\n";
  char line[160];
  for (const engine::MusicNote& n : notes) {
    std::snprintf(line, sizeof line, "%.6f %.6f %d %d %d %d\n", n.onset, n.duration, n.key,
                  n.velocity, n.channel, n.program);
    recipe << line;
  }
  return cache_file_name(name, recipe.str(), soundfont_id, ".ogg");
}

std::optional<std::string> find_sound_file(const SoundStore& store, const std::string& file,
                                           bool& from_bank) {
  from_bank = false;
  if (store.bank != nullptr) {
    engine::ReadResult r =
        store.bank->read(std::string(kBankFolder) + "/" + file, kMaxBankFileBytes);
    if (r.status == engine::ReadResult::Status::ok) {
      from_bank = true;
      return std::move(r.bytes);
    }
  }
  std::optional<std::string> bytes = store.cache.read(file);
  if (bytes) store.cache.mark_used(file);
  return bytes;
}

// Temporary files are left alone: another instance of the game may be writing one right now.
void remove_stale_cache_files(engine::Cache& cache, std::string_view sound,
                              const std::string& keep) {
  const std::string prefix = file_safe(sound) + ".";
  for (const engine::CacheEntry& entry : cache.list()) {
    if (entry.name != keep && entry.name.starts_with(prefix) && is_cache_file(entry.name)) {
      cache.remove(entry.name);
    }
  }
}

std::uintmax_t trim_cache(engine::Cache& cache, std::uintmax_t cap_bytes,
                          const std::function<bool(const std::string& name)>& in_use) {
  std::vector<engine::CacheEntry> files;
  std::uintmax_t total = 0;
  for (engine::CacheEntry& entry : cache.list()) {
    total += entry.bytes;
    if (is_cache_file(entry.name) && !in_use(entry.name)) files.push_back(std::move(entry));
  }
  if (total <= cap_bytes) return total;
  std::sort(
      files.begin(), files.end(),
      [](const engine::CacheEntry& a, const engine::CacheEntry& b) { return a.used < b.used; });
  for (const engine::CacheEntry& f : files) {
    if (total <= cap_bytes) break;
    cache.remove(f.name);
    total -= f.bytes;
  }
  return total;
}

}  // namespace audio
