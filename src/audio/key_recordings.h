#pragma once
// The recorded notes of the keyboard and the checker's error sound, rendered once with FluidSynth
// and kept as WAVE files in a cache folder, so later starts only read files. Game thread, at
// start-up (it blocks: about half a second when rendering, a few ms from the cache).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/pcm.h"
#include "engine/log.h"

namespace audio {

inline constexpr std::string_view kDefaultSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
inline constexpr std::string_view kSoundfontPackage = "fluid-soundfont-gm";
inline constexpr std::string_view kErrorSoundName = "sfx/erro";

// One key of the keyboard: the sound's name ("piano/C4") and its MIDI key (60).
struct KeySound {
  std::string name;
  int key = 60;
};

struct NamedSound {
  std::string name;
  std::shared_ptr<const Pcm> pcm;
};

// What a cache file's name depends on, besides the sound: change any of these and the old file
// no longer matches.
struct SoundfontStamp {
  std::string path;           // absolute
  std::uintmax_t size = 0;    // bytes
  std::int64_t modified = 0;  // last write time, in the file clock's ticks
  int render_version = 0;     // bumped whenever the rendering code changes its output
};

// The file name for a sound rendered by `recipe` (a text that spells out every render
// parameter) from the soundfont `stamp`: the sound's name made file-safe, a hash, ".wav".
std::string cache_file_name(std::string_view sound, std::string_view recipe,
                            const SoundfontStamp& stamp);

// The stamp of a soundfont file, or nothing when there is no such file.
std::optional<SoundfontStamp> stamp_of(const std::filesystem::path& soundfont);
// Removes the cache files of `sound` other than `keep` (left from older soundfonts or versions).
void remove_stale_cache_files(const std::filesystem::path& dir, std::string_view sound,
                              const std::string& keep);

// $XDG_CACHE_HOME/pauta, else $HOME/.cache/pauta, else a folder under the temporary directory;
// cache_dir_for takes the two variables as given (null when unset).
std::filesystem::path cache_dir_for(const char* xdg_cache_home, const char* home);
std::filesystem::path default_cache_dir();

// Called with a sound's name just before it is rendered (not when it comes from the cache).
using RenderHook = std::function<void(const std::string& name)>;

// The sounds of `keys` (piano notes) and the error sound, each read from `cache_dir` when a
// valid file for the current soundfont is there, else rendered and written there. With no
// soundfont file: one console line naming it and its package, and no sounds (the game runs
// silent). A cache folder that cannot be written costs a rendering at every start and one
// console line. Ends with one console line counting the sounds and the time taken.
std::vector<NamedSound> load_or_render_sounds(std::span<const KeySound> keys,
                                              const std::filesystem::path& cache_dir,
                                              const std::filesystem::path& soundfont,
                                              engine::Log& log, const RenderHook& on_render = {});

}  // namespace audio
