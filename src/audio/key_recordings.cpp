#include "audio/key_recordings.h"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "audio/soundfont_synth.h"
#include "audio/wav_file.h"

namespace audio {

namespace {

// The key recordings: each note held 2.5 s, then its release until it has died away, all
// brought to the same peak so no key stands out.
NoteRender key_note(int key) {
  NoteRender n;
  n.program = 0;  // Acoustic Grand Piano
  n.key = key;
  n.velocity = 100;
  n.hold_seconds = 2.5;
  n.max_tail_seconds = 4.0;
  n.silence_db = -70.0;
  n.peak_dbfs = -6.0;
  return n;
}

// The game's short sounds are dry (no reverb or chorus to smear them), cut at `max_seconds` and
// brought to `peak_dbfs`.
EventsRender short_sound(double tail_seconds, double max_seconds, double peak_dbfs) {
  EventsRender r;
  r.effects = false;
  r.max_tail_seconds = tail_seconds;
  r.max_seconds = max_seconds;
  r.peak_dbfs = peak_dbfs;
  return r;
}

// The checker's "oops": a falling two-step on a soft trombone, the second step a low
// minor-second cluster (B2 with C3), cut to half a second. Trombone rather than organ, so it
// reads as a friendly "uh-oh" rather than an alarm.
constexpr int kTrombone = 57;
const NoteEvent kErrorEvents[] = {
    {0.00, 0.15, 52, 80, 0, kTrombone},  // E3
    {0.17, 0.28, 47, 84, 0, kTrombone},  // B2
    {0.17, 0.28, 48, 72, 0, kTrombone},  // C3
};
const EventsRender kErrorRender = short_sound(0.3, 0.5, -6.0);

// The count-in's click: one soft stroke of the General MIDI kit's high wood block, its peak 10 dB
// under the keys' so it marks the beat without covering a note.
constexpr int kPercussion = 9;  // the MIDI channel of the percussion kit
const NoteEvent kClickEvents[] = {{0.0, 0.05, 76, 64, kPercussion, 0}};
const EventsRender kClickRender = short_sound(0.1, 0.12, -16.0);

// The cue of a missed note: a soft stroke on a muted conga, a dull "tok" that names no pitch and
// is gentler than the checker's "oops": 8 dB under its peak, and half as long.
const NoteEvent kMissEvents[] = {{0.0, 0.08, 62, 60, kPercussion, 0}};
const EventsRender kMissRender = short_sound(0.2, 0.25, -14.0);

struct Recipe {
  std::string name;
  std::string text;  // every render parameter: part of the cache key
  std::function<Pcm(SoundFontSynth&)> render;
};

std::string describe(const NoteRender& n) {
  std::ostringstream s;
  s << "note program=" << n.program << " key=" << n.key << " velocity=" << n.velocity
    << " hold=" << n.hold_seconds << " tail=" << n.max_tail_seconds << " silence=" << n.silence_db
    << " peak=" << n.peak_dbfs.value_or(0);
  return s.str();
}

std::string describe(std::span<const NoteEvent> events, const EventsRender& r) {
  std::ostringstream s;
  s << "events effects=" << r.effects << " tail=" << r.max_tail_seconds
    << " silence=" << r.silence_db << " max=" << r.max_seconds.value_or(0)
    << " peak=" << r.peak_dbfs.value_or(0);
  for (const NoteEvent& e : events) {
    s << " [" << e.onset << ' ' << e.duration << ' ' << e.key << ' ' << e.velocity << ' '
      << e.channel << ' ' << e.program << ']';
  }
  return s.str();
}

std::vector<Recipe> recipes_for(std::span<const KeySound> keys) {
  std::vector<Recipe> out;
  for (const KeySound& k : keys) {
    const NoteRender note = key_note(k.key);
    out.push_back(
        {k.name, describe(note), [note](SoundFontSynth& s) { return s.render_note(note); }});
  }
  const struct {
    std::string_view name;
    std::span<const NoteEvent> events;
    EventsRender render;
  } effects[] = {{kErrorSoundName, kErrorEvents, kErrorRender},
                 {kClickSoundName, kClickEvents, kClickRender},
                 {kMissSoundName, kMissEvents, kMissRender}};
  for (const auto& e : effects) {
    out.push_back({std::string(e.name), describe(e.events, e.render),
                   [events = e.events, r = e.render](SoundFontSynth& s) {
                     return s.render_events(events, r);
                   }});
  }
  return out;
}

// Keeps the lines written on a worker thread, for the game thread to write out.
class KeptLines : public engine::Log {
 public:
  void line(std::string_view text) override { lines.emplace_back(text); }
  void error(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

bool usable(const std::optional<Pcm>& pcm) {
  return pcm && pcm->sample_rate == kMixRate && pcm->frames() > 0;
}

}  // namespace

std::vector<std::string> sound_names(std::span<const KeySound> keys) {
  std::vector<std::string> names;
  for (const Recipe& r : recipes_for(keys)) names.push_back(r.name);
  return names;
}

Mixer::SoundsSource sounds_source(std::vector<KeySound> keys, const SoundStore& store) {
  return [keys = std::move(keys), store](StopFlag stop) {
    KeptLines log;
    Mixer::SoundsResult r;
    for (NamedSound& s : load_or_render_sounds(keys, store, log, {}, stop)) {
      r.sounds.emplace_back(std::move(s.name), std::move(s.pcm));
    }
    r.lines = std::move(log.lines);
    return r;
  };
}

std::vector<NamedSound> load_or_render_sounds(std::span<const KeySound> keys,
                                              const SoundStore& store, engine::Log& log,
                                              const RenderHook& on_render, StopFlag stop) {
  const auto started = std::chrono::steady_clock::now();
  if (store.soundfont.id.empty()) return {};  // the app has said why
  bool cache_writable = true;
  std::vector<NamedSound> sounds;
  std::vector<std::string> missing;       // not in the bank nor the cache, and no soundfont here
  std::unique_ptr<SoundFontSynth> synth;  // opened only if something has to be rendered
  int rendered = 0;
  int from_bank = 0;
  for (const Recipe& recipe : recipes_for(keys)) {
    if (stop.stop_requested()) return sounds;
    const std::string file = cache_file_name(recipe.name, recipe.text, store.soundfont.id);
    bool in_bank = false;
    // Kept 16-bit as stored: half the memory of float, and the same sound.
    if (const auto bytes = find_sound_file(store, file, in_bank)) {
      if (std::optional<Pcm> cached = decode_wav(*bytes, true); usable(cached)) {
        from_bank += in_bank ? 1 : 0;
        sounds.push_back({recipe.name, std::make_shared<const Pcm>(std::move(*cached))});
        continue;
      }
    }
    if (store.soundfont.path.empty()) {
      missing.push_back(recipe.name);
      continue;
    }
    if (!synth) {
      std::string error;
      synth = SoundFontSynth::open(store.soundfont.path, error);
      if (!synth) {
        log.line(error + "; the game runs without the sounds it could not find in the cache");
        return sounds;
      }
    }
    if (on_render) on_render(recipe.name);
    auto pcm = std::make_shared<const Pcm>(to_16bit(recipe.render(*synth)));
    ++rendered;
    if (cache_writable) {
      std::string error;
      if (store.cache.write(file, encode_wav(*pcm), error)) {
        remove_stale_cache_files(store.cache, recipe.name, file);
      } else {
        log.line("sound cache " + store.cache.where() + " cannot be written (" + error +
                 "); rendering the sounds at every start");
        cache_writable = false;
      }
    }
    sounds.push_back({recipe.name, std::move(pcm)});
  }
  if (!missing.empty()) {
    std::string names;
    for (const std::string& n : missing) names += (names.empty() ? "" : ", ") + n;
    log.line("sounds missing from the sound bank, with no soundfont to render them: " + names);
  }
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  std::ostringstream summary;
  summary.precision(1);
  const auto cached = static_cast<int>(sounds.size()) - rendered - from_bank;
  summary << std::fixed << "sounds: " << sounds.size() << " ready (" << rendered << " rendered, "
          << from_bank << " from the sound bank, " << cached << " from the cache in "
          << store.cache.where() << ") in " << ms << " ms";
  log.line(summary.str());
  return sounds;
}

}  // namespace audio
