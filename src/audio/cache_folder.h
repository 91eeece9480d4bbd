#pragma once
// The cache folder ($XDG_CACHE_HOME/pauta) of the sounds and of the pictures' rasterised sizes
// (.rgba, written by the SDL platform): what its files are called, how one is written
// so that a reader never sees half of it, and how the folder is kept under its cap. Any thread
// but the audio thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace audio {

// What a cache file's name depends on, besides the sound: change any of these and the old file
// no longer matches.
struct SoundfontStamp {
  std::string path;           // absolute
  std::uintmax_t size = 0;    // bytes
  std::int64_t modified = 0;  // last write time, in the file clock's ticks
  int render_version = 0;     // bumped whenever the rendering code changes its output
};

// The file name for a sound rendered by `recipe` (a text that spells out every render
// parameter) from the soundfont `stamp`: the sound's name made file-safe, a hash, `extension`.
std::string cache_file_name(std::string_view sound, std::string_view recipe,
                            const SoundfontStamp& stamp, std::string_view extension = ".wav");

// The stamp of a soundfont file, or nothing when there is no such file.
std::optional<SoundfontStamp> stamp_of(const std::filesystem::path& soundfont);

// Removes the cache files of `sound` other than `keep`: those left from older soundfonts,
// versions or formats (a WAVE file where the sound is now kept as Ogg Vorbis, say).
void remove_stale_cache_files(const std::filesystem::path& dir, std::string_view sound,
                              const std::string& keep);

// $XDG_CACHE_HOME/pauta, else $HOME/.cache/pauta, else a folder under the temporary directory;
// cache_dir_for takes the two variables as given (null when unset).
std::filesystem::path cache_dir_for(const char* xdg_cache_home, const char* home);
std::filesystem::path default_cache_dir();

// Writes `bytes` to a temporary file in the folder of `path` and renames it over `path`, so a
// reader sees the old file or the whole new one, never a part. On failure returns false, leaves
// no temporary file and puts the reason in `error`.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string& error);

// The whole content of a file; nothing when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// Marks a cache file as used now (its modification time), so the cap takes it last.
void mark_used(const std::filesystem::path& path);

// Deletes the cache files used longest ago until the folder's files add up to at most
// `cap_bytes`. Files being written (hidden temporary files) and the files `in_use` says are in
// use are never deleted. Returns the bytes the folder holds afterwards.
std::uintmax_t trim_cache_folder(const std::filesystem::path& dir, std::uintmax_t cap_bytes,
                                 const std::function<bool(const std::string& name)>& in_use);

}  // namespace audio
