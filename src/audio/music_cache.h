#pragma once
// Accompaniments: rendered with FluidSynth from their notes the first time they are asked for,
// and kept as Ogg Vorbis files beside the key recordings, so later openings only decode a file.
//
// Rendering: one synthesiser renders the piece from start to end, on a thread of the cache's
// own, into 16-bit samples and into the encoder at once (a synthesiser takes about 30 MB, and it
// renders some 50 times faster than the music plays). The recording is handed over as soon as
// its first seconds are there and plays while the rest is rendered (Pcm::filled); its file is
// written when the rendering ends.
//
// Reading: the file is read and checked whole first (a damaged or cut file is deleted and the
// music rendered afresh), then the first seconds are decoded and the recording handed over; the
// rest is decoded on a thread of the cache's own while it already plays (Pcm::filled).
//
// The cache is capped at `cap_bytes` (key recordings included): after each file written, the
// files used longest ago go first, never one being read or written. A recording in the store's
// sound bank is read from there and never rendered.
//
// get() runs on the mixer's worker threads, possibly several at once; never on the audio thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "audio/cache_folder.h"
#include "audio/mixer.h"
#include "audio/pcm.h"
#include "engine/audio.h"

namespace audio {

class MusicCache {
 public:
  // The folder's cap: room for every level's accompaniment (about 60 MB), the menu's and the
  // key recordings (about 12 MB) with a margin.
  static constexpr std::uintmax_t kDefaultCapBytes = 128ull << 20;
  // Decoded before a recording is handed over, so that it starts sounding at once.
  static constexpr double kLeadSeconds = 2.0;

  // The store's cache and bank must outlive this.
  explicit MusicCache(SoundStore store, std::uintmax_t cap_bytes = kDefaultCapBytes);
  // Stops the work behind (a file still being encoded is not written) and waits for it.
  ~MusicCache();
  MusicCache(const MusicCache&) = delete;
  MusicCache& operator=(const MusicCache&) = delete;

  // The recording of `notes` under `name` (null when there is no soundfont and the bank lacks
  // it), with console lines
  // about it, and about anything that went wrong behind earlier ones. The cache file's name holds
  // a hash of every note, so a changed score renders afresh.
  Mixer::MusicResult get(const std::string& name, const std::vector<engine::MusicNote>& notes);
  // get() as the mixer's music source; the cache must outlive the mixer it is given to.
  Mixer::MusicSource source() {
    return [this](const std::string& name, const std::vector<engine::MusicNote>& notes) {
      return get(name, notes);
    };
  }
  int renders() const;
  // Waits until every file being written is written and every recording being decoded is whole
  // (or was let go). Any thread but the audio thread.
  void wait_idle();

 private:
  struct Job {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  class InUse;  // marks a file as being read or written while it lives

  std::shared_ptr<const Pcm> read_cached(const std::string& file, std::vector<std::string>& lines);
  std::shared_ptr<const Pcm> render(const std::string& file, const std::string& name,
                                    const std::vector<engine::MusicNote>& notes,
                                    std::vector<std::string>& lines);
  void start_job(std::function<void()> work);
  void late_line(std::string line);

  const SoundStore store_;
  const std::uintmax_t cap_bytes_;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;  // guards everything below; rendering and decoding share nothing
  int renders_ = 0;
  std::vector<std::string> late_lines_;  // from the work behind, given out by the next get()
  std::multiset<std::string> in_use_;    // files being read or written: the cap spares them
  std::vector<Job> jobs_;
};

}  // namespace audio
