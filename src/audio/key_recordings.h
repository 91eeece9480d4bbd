#pragma once
// The recorded notes of the keyboard and the game's short sounds (the checker's error sound, the
// count-in's click and the cue of a missed note), rendered once with FluidSynth and kept as
// 16-bit WAVE files in the sound cache, so later starts only read files: they are few and short
// (about 12 MB in all), and read at every start, where a WAVE file costs no decoding.
// Any thread but the audio thread; the game makes them on a worker of the mixer's after its first
// frame (about half a second when rendering, some 10 ms from the cache).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/cache_folder.h"
#include "audio/mixer.h"
#include "audio/pcm.h"
#include "engine/log.h"

namespace audio {

inline constexpr std::string_view kErrorSoundName = "sfx/erro";
inline constexpr std::string_view kClickSoundName = "sfx/clique";       // the count-in's beat
inline constexpr std::string_view kMissSoundName = "sfx/nota_perdida";  // a note left unplayed

// One key of the keyboard: the sound's name ("piano/C4") and its MIDI key (60).
struct KeySound {
  std::string name;
  int key = 60;
};

struct NamedSound {
  std::string name;
  std::shared_ptr<const Pcm> pcm;
};

// Called with a sound's name just before it is rendered (not when it comes from the cache).
using RenderHook = std::function<void(const std::string& name)>;

// The sounds of `keys` (piano notes) and the short sounds, each read from the store's bank or
// cache when a file made from the current soundfont is there, else rendered and written to the
// cache. With no soundfont id: no sounds (the game runs silent); with an id but no soundfont
// file, only what the bank and the cache hold, with one console line for what is missing. A
// cache that cannot be written costs a rendering at every start and one console line. Ends with
// one console line counting the sounds and the time taken. Once `stop` is asked for, it returns
// after the sound at hand, with the sounds made so far (every file in the cache is whole).
std::vector<NamedSound> load_or_render_sounds(std::span<const KeySound> keys,
                                              const SoundStore& store, engine::Log& log,
                                              const RenderHook& on_render = {}, StopFlag stop = {});

// The names of the sounds load_or_render_sounds makes for `keys`, in its order.
std::vector<std::string> sound_names(std::span<const KeySound> keys);

// load_or_render_sounds as a source for Mixer::prepare_sounds: it runs on the mixer's worker
// thread and hands its console lines over with the sounds. The store's cache and bank outlive
// the mixer.
Mixer::SoundsSource sounds_source(std::vector<KeySound> keys, const SoundStore& store);

}  // namespace audio
