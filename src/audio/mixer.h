#pragma once
// The game's sound output: voices of named sounds on three buses, mixed at 48 kHz stereo float.
// The AudioOut methods and add_sound() run on the game thread; render() runs on the audio thread
// (the device callback, or a test standing in for one). The two halves share nothing but two
// lock-free queues: commands go down, reports of ended voices and freed slots come back and are
// read in update().
//
// Every gain change (voice volume, bus volume, play start, stop, destroy) is a linear ramp of
// kRampFrames (5 ms), and the master output is soft-clipped. The command ring and the voice pool
// live inside the object (about 57 KB), so the audio side never allocates; do not put it on
// a small thread stack. Close the audio device before destroying it.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "audio/pcm.h"
#include "audio/render_core.h"
#include "audio/stop_flag.h"
#include "engine/audio.h"
#include "engine/log.h"

namespace audio {

class Mixer : public engine::AudioOut {
 public:
  static constexpr int kSampleRate = kMixRate;  // frames per second of render()
  static constexpr int kVoicePool = kVoiceSlots;

  Mixer();

  // Game thread only. Registers (or replaces) the sound played by voices created from now on
  // under `name`; voices already made keep the sound they had. A sound at another rate is
  // resampled to 48 kHz here. False, and nothing registered, for a sound that is not mono or
  // stereo.
  bool add_sound(std::string name, std::shared_ptr<const Pcm> pcm);

  // What a music source gives: the recording (null when it cannot be made) and console lines
  // about it, which the mixer writes on the game thread.
  struct MusicResult {
    std::shared_ptr<const Pcm> pcm;
    std::vector<std::string> lines;
  };
  // Where prepare_music() gets its recordings (the app sets a MusicCache). The source runs on a
  // worker thread of its own, so it must be safe to call from there.
  using MusicSource = std::function<MusicResult(const std::string& name,
                                                const std::vector<engine::MusicNote>& notes)>;
  // Game thread only.
  void set_music_source(MusicSource source, engine::Log& log) {
    music_source_ = std::move(source);
    music_log_ = &log;
  }
  // Where prepare_music() gets recordings that arrive later without a worker thread (the browser
  // fetches them): it returns at once a future that the game thread fulfils in a later frame.
  // Takes the place of a music source. Game thread only.
  using MusicFetch = std::function<std::future<MusicResult>(
      const std::string& name, const std::vector<engine::MusicNote>& notes)>;
  void set_music_fetch(MusicFetch fetch, engine::Log& log) {
    music_fetch_ = std::move(fetch);
    music_log_ = &log;
  }
  // Game thread only. Starts making the recording on a worker thread and returns at once.
  // Voices made for it meanwhile wait for it, and a play() meanwhile starts, when it is ready,
  // where the voice would have got to by then (update() counts the time).
  bool prepare_music(std::string_view name, const std::vector<engine::MusicNote>& notes) override;
  // Game thread only: true while some recording is still being made.
  bool music_pending() const { return !pending_.empty(); }

  // What a sounds source gives: sounds by name, and console lines about them.
  struct SoundsResult {
    std::vector<std::pair<std::string, std::shared_ptr<const Pcm>>> sounds;
    std::vector<std::string> lines;
  };
  // Makes sounds on a worker thread; it should return soon once its stop flag asks it to.
  using SoundsSource = std::function<SoundsResult(StopFlag)>;
  // Game thread only. Makes the sounds `names` with `source` on a worker thread of the mixer's and
  // returns at once; they are registered, and the source's lines written to `log`, at the first
  // update() after it returns. A voice made for one of them before then (also before this call)
  // is silent until then, and a play() meanwhile is never heard late; from then on the voice
  // plays the sound. Destroying the mixer asks a source still at work to stop, and waits for it.
  void prepare_sounds(std::vector<std::string> names, SoundsSource source, engine::Log& log);
  // Game thread only: true while some sounds are still being made.
  bool sounds_pending() const { return !pending_sounds_.empty(); }
  // Game thread only: blocks until every sounds source has returned, and registers its sounds.
  void wait_for_sounds();

  // Game thread only. A voice of an unknown sound, or one made when all kVoicePool slots are
  // taken, is silent: play() makes it playing until the next update(), as an empty sound would.
  // A recording made by prepare_music() is let go with the last voice made for it (an
  // accompaniment takes megabytes; a screen made again prepares it again).
  engine::VoiceId create_voice(std::string_view sound, int bus) override;
  void destroy_voice(engine::VoiceId voice) override;
  void play(engine::VoiceId voice, double from) override;
  void stop(engine::VoiceId voice) override;
  bool playing(engine::VoiceId voice) const override;
  double position(engine::VoiceId voice) const override;
  // Frames rendered since the mixer was made: the device's sample clock.
  std::int64_t frames_rendered() const { return core_.frames_rendered(); }
  void set_volume_db(engine::VoiceId voice, double db) override;
  double volume_db(engine::VoiceId voice) const override;
  void set_bus_volume_db(int bus, double db) override;
  double bus_volume_db(int bus) const override;
  // Game thread, once per displayed frame: reads the audio thread's reports and resends the
  // commands that found the queue full.
  void update(double dt) override;
  // Game thread only.
  void set_key_voice(int key, engine::VoiceId voice) override;
  // Called on a fast source's thread (a MIDI port's), never the audio thread: key `key` went
  // down; the voice set for it starts at the next audio period, without waiting for a frame.
  // False when the queue is full (the key then sounds at the game's press). Lock-free toward
  // the audio thread; several MIDI threads take turns through a lock it never takes.
  bool start_key(int key);

  // Where the keyboard bus's voices sound instead (the browser's audio thread, the shortest way
  // from a touch to its sound there): the mixer keeps each voice's state and plays it silent, so
  // playing(), position() and its end stay the mixer's; the outlet hears every start, stop and
  // volume of the voices whose sound it holds, and the keyboard bus's gain with the master's.
  // Game thread only.
  class Outlet {
   public:
    virtual ~Outlet() = default;
    virtual bool holds(const std::string& sound) const = 0;
    // From `from` seconds into the sound, at `db` (the voice's own volume); a voice already
    // sounding starts again.
    virtual void play(engine::VoiceId voice, const std::string& sound, double from, double db) = 0;
    virtual void stop(engine::VoiceId voice) = 0;  // also for a voice destroyed while it sounds
    virtual void set_volume_db(engine::VoiceId voice, double db) = 0;
    virtual void set_gain_db(double db) = 0;  // the keyboard bus plus the master bus
  };
  // Null: none. Voices bound from now on are the outlet's when their sound is one it holds.
  void set_keyboard_outlet(Outlet* outlet);

  // Called on the audio thread: `frames` stereo frames into `interleaved_stereo` (2 × frames
  // floats). Does not allocate, lock or wait.
  void render(float* interleaved_stereo, int frames) { core_.render(interleaved_stereo, frames); }

 private:
  struct Voice {
    int slot = -1;  // -1: a silent voice
    int bus = 0;
    double volume_db = 0;
    bool playing = false;
    std::uint32_t generation = 0;  // counts play() calls
    std::string sound;             // the name it was made for
    std::string waiting_for;       // a recording being made; empty once bound or never
    std::string music;             // the recording from prepare_music() it plays, if any
    double waiting_position = 0;   // seconds played while waiting for it
    bool outlet = false;           // sounded by the keyboard outlet; silent here
  };
  struct PendingMusic {
    std::string name;
    std::future<MusicResult> result;
  };
  struct PendingSounds {
    std::vector<std::string> names;
    std::future<SoundsResult> result;
    engine::Log* log = nullptr;
    StoppingThread worker;  // last: asked to stop and joined first
  };
  struct SlotUse {
    engine::VoiceId owner = 0;       // 0 while free or releasing
    std::shared_ptr<const Pcm> pcm;  // what the audio thread may be reading
  };

  void bind(engine::VoiceId id, Voice& v, const std::shared_ptr<const Pcm>& pcm);
  void tell_outlet_gain();  // the keyboard bus's and the master's gain, to the outlet if any
  void collect_music();
  void collect_sounds();
  void bind_late(const std::string& name);
  void send(const Command& c);
  void flush_backlog();
  void read_reports();
  Voice* find(engine::VoiceId voice);
  const Voice* find(engine::VoiceId voice) const;

  // Game-thread state.
  MusicSource music_source_;
  MusicFetch music_fetch_;
  Outlet* outlet_ = nullptr;
  engine::Log* music_log_ = nullptr;
  std::vector<PendingMusic> pending_;
  std::vector<PendingSounds> pending_sounds_;
  std::unordered_map<std::string, std::shared_ptr<const Pcm>> sounds_;
  std::unordered_set<std::string> music_;  // the names in sounds_ that prepare_music() made
  std::unordered_map<engine::VoiceId, Voice> voices_;
  std::vector<SlotUse> slot_use_;
  std::vector<int> free_slots_;
  std::deque<Command> backlog_;  // commands waiting for room in the ring, oldest first
  double bus_db_[engine::kBusCount] = {0, 0, 0};
  engine::VoiceId last_voice_ = 0;

  std::array<engine::VoiceId, kFastKeys> key_voice_{};  // 0 where none

  // Shared with the audio thread.
  CommandQueue commands_;
  ReportQueue reports_;
  KeyStartQueue key_starts_;
  std::mutex key_start_producers_;  // one fast source at a time pushes; never the audio thread

  // Audio-thread state.
  RenderCore core_;
};

// Linear amplitude of a level in dB; -inf, NaN and anything at or below -150 dB are silence, and
// the gain stops at +24 dB.
float db_to_gain(double db);

}  // namespace audio
