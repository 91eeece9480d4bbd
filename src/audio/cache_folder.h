#pragma once
// The rules of the sound cache, over the engine's cache and bundled files: what a rendered
// sound's file is called, where it is looked up (the bundled sound bank first, then the cache)
// and how the cache is kept under its cap. The pictures' rasterised sizes (.rgba, written by the
// SDL platform) share the cache, its names and its cap. Any thread but the audio thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/cache.h"

namespace audio {

struct Soundfont {
  std::string path;  // the file FluidSynth renders from; empty when there is none on this machine
  std::string id;    // a hash of its content; empty when unknown (nothing is found or rendered)
};

// Where rendered sounds are found and kept.
struct SoundStore {
  engine::Cache& cache;
  const engine::Assets* bank = nullptr;  // the bundled files holding a sound bank, or none
  Soundfont soundfont;
};

// A sound bank's files lie in this folder of the bundled files, named as in the cache.
inline constexpr std::string_view kBankFolder = "sounds";
// In the bank: the id of the soundfont it was rendered from, for a machine without one.
inline constexpr std::string_view kBankSoundfontFile = "soundfont.txt";

// The file name for a sound rendered by `recipe` (a text that spells out every render
// parameter) from the soundfont of content hash `soundfont_id`: the sound's name made file-safe,
// a hash of the three and the rendering code's version, `extension`. The same on every machine.
std::string cache_file_name(std::string_view sound, std::string_view recipe,
                            std::string_view soundfont_id, std::string_view extension = ".wav");

// The Ogg Vorbis file of an accompaniment: its name and every note in the recipe, so a changed
// score is a new file. The browser fetches the bank's files by this name too.
std::string music_file_name(std::string_view name, const std::vector<engine::MusicNote>& notes,
                            std::string_view soundfont_id);

// The bytes of the sound file `file`: from the bank when it holds it (`from_bank` set), else
// from the cache, marked used. Nothing when neither has it.
std::optional<std::string> find_sound_file(const SoundStore& store, const std::string& file,
                                           bool& from_bank);

// Removes the cache files of `sound` other than `keep`: those left from older soundfonts,
// versions or formats (a WAVE file where the sound is now kept as Ogg Vorbis, say).
void remove_stale_cache_files(engine::Cache& cache, std::string_view sound,
                              const std::string& keep);

// Deletes the cache files used longest ago until the cache's files add up to at most
// `cap_bytes`. Files being written (temporary files), files the game did not make and the files
// `in_use` says are in use are never deleted. Returns the bytes the cache holds afterwards.
std::uintmax_t trim_cache(engine::Cache& cache, std::uintmax_t cap_bytes,
                          const std::function<bool(const std::string& name)>& in_use);

}  // namespace audio
