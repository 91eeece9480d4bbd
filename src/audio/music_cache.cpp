#include "audio/music_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <future>
#include <sstream>
#include <system_error>

#include "audio/ogg_vorbis.h"
#include "audio/soundfont_synth.h"

namespace audio {

namespace {

constexpr std::int64_t kDecodeStep = kMixRate;  // frames decoded at a time behind the lead
constexpr auto kLeadFrames = static_cast<std::int64_t>(MusicCache::kLeadSeconds * kMixRate);

// Accompaniments keep their whole tail (reverb included) and fade at its end, so that their
// length is known before they are rendered and they can play while they are.
EventsRender music_render() {
  EventsRender r;
  r.exact_tail = true;
  return r;
}

}  // namespace

class MusicCache::InUse {
 public:
  InUse(MusicCache& cache, std::string file) : cache_(cache), file_(std::move(file)) {
    std::lock_guard lock(cache_.mutex_);
    cache_.in_use_.insert(file_);
  }
  ~InUse() {
    std::lock_guard lock(cache_.mutex_);
    cache_.in_use_.erase(cache_.in_use_.find(file_));
  }
  InUse(const InUse&) = delete;
  InUse& operator=(const InUse&) = delete;

 private:
  MusicCache& cache_;
  const std::string file_;
};

MusicCache::MusicCache(SoundStore store, std::uintmax_t cap_bytes)
    : store_(std::move(store)), cap_bytes_(cap_bytes) {}

MusicCache::~MusicCache() {
  stopping_.store(true);
  wait_idle();
}

int MusicCache::renders() const {
  std::lock_guard lock(mutex_);
  return renders_;
}

void MusicCache::wait_idle() {
  for (;;) {
    std::vector<Job> jobs;
    {
      std::lock_guard lock(mutex_);
      jobs.swap(jobs_);
    }
    if (jobs.empty()) return;
    for (Job& j : jobs) j.thread.join();
  }
}

void MusicCache::start_job(std::function<void()> work) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread;
  try {
    thread = std::thread([work, done] {
      work();
      done->store(true);
    });
  } catch (const std::system_error&) {
    work();  // no thread to be had: do it here, late rather than never
    return;
  }
  std::vector<Job> finished;
  {
    std::lock_guard lock(mutex_);
    const auto ended = std::stable_partition(jobs_.begin(), jobs_.end(),
                                             [](const Job& j) { return !j.done->load(); });
    std::move(ended, jobs_.end(), std::back_inserter(finished));
    jobs_.erase(ended, jobs_.end());
    jobs_.push_back({std::move(thread), std::move(done)});
  }
  for (Job& j : finished) j.thread.join();
}

void MusicCache::late_line(std::string line) {
  std::lock_guard lock(mutex_);
  late_lines_.push_back(std::move(line));
}

Mixer::MusicResult MusicCache::get(const std::string& name,
                                   const std::vector<engine::MusicNote>& notes) {
  Mixer::MusicResult made;
  {
    std::lock_guard lock(mutex_);
    made.lines.swap(late_lines_);
  }
  if (store_.soundfont.id.empty()) return made;  // the app has said why the music is silent
  const std::string file = music_file_name(name, notes, store_.soundfont.id);
  if (auto cached = read_cached(file, made.lines)) {
    made.pcm = std::move(cached);
    return made;
  }
  if (store_.soundfont.path.empty()) {
    made.lines.push_back("music " + name +
                         " is not in the sound bank and there is no soundfont to render it; it "
                         "stays silent");
    return made;
  }
  const auto started = std::chrono::steady_clock::now();
  made.pcm = render(file, name, notes, made.lines);
  if (!made.pcm) return made;
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  char summary[200];
  std::snprintf(summary, sizeof summary, "music %s (%.1f s) plays after %.0f ms of rendering",
                name.c_str(), made.pcm->seconds(), ms);
  made.lines.push_back(summary);
  return made;
}

std::shared_ptr<const Pcm> MusicCache::read_cached(const std::string& file,
                                                   std::vector<std::string>& lines) {
  const InUse reading(*this, file);
  bool from_bank = false;
  std::optional<std::string> bytes = find_sound_file(store_, file, from_bank);
  if (!bytes) return nullptr;  // not made yet
  const std::string where = from_bank ? store_.bank->where(std::string(kBankFolder) + "/" + file)
                                      : store_.cache.where() + "/" + file;
  std::string error;
  std::shared_ptr<VorbisReader> reader = VorbisReader::open(std::move(*bytes), error);
  if (reader && (reader->sample_rate() != kMixRate || reader->frames() == 0)) {
    error = "no sound at " + std::to_string(kMixRate) + " Hz";
    reader.reset();
  }
  auto pcm = std::make_shared<Pcm>();
  std::int64_t lead = 0;
  if (reader) {
    pcm->channels = reader->channels();
    pcm->samples16.resize(static_cast<std::size_t>(reader->frames() * pcm->channels));
    lead = std::min(reader->frames(), kLeadFrames);
    if (reader->read(pcm->samples16.data(), lead) != lead) {
      error = "its sound does not decode";
      reader.reset();
    }
  }
  if (!reader) {
    lines.push_back("music file " + where + " is damaged (" + error + "); rendering it afresh");
    if (!from_bank) store_.cache.remove(file);
    return nullptr;
  }
  if (lead == reader->frames()) return pcm;
  // The rest behind the lead, a second at a time, for as long as somebody holds the recording.
  auto filled = std::make_shared<std::atomic<std::int64_t>>(lead);
  pcm->filled = filled;
  start_job([this, weak = std::weak_ptr<Pcm>(pcm), filled, reader, file, where, from_bank] {
    const std::int64_t frames = reader->frames();
    const int channels = reader->channels();
    for (std::int64_t at = filled->load(std::memory_order_relaxed); at < frames;) {
      const std::shared_ptr<Pcm> target = weak.lock();
      if (!target || stopping_.load()) return;
      const std::int64_t n = std::min(kDecodeStep, frames - at);
      if (reader->read(target->samples16.data() + at * channels, n) != n) {
        // What was not decoded stays silent.
        late_line("music file " + where + " is damaged (its sound stops at frame " +
                  std::to_string(at) + (from_bank ? ")" : "); it is rendered afresh next time"));
        if (!from_bank) store_.cache.remove(file);
        return;
      }
      at += n;
      filled->store(at, std::memory_order_release);
    }
  });
  return pcm;
}

std::shared_ptr<const Pcm> MusicCache::render(const std::string& file, const std::string& name,
                                              const std::vector<engine::MusicNote>& notes,
                                              std::vector<std::string>& lines) {
  if (notes.empty()) return nullptr;
  std::string error;
  std::shared_ptr<SoundFontSynth> synth = SoundFontSynth::open(store_.soundfont.path, error);
  std::vector<NoteEvent> events;
  for (const engine::MusicNote& n : notes) {
    events.push_back({n.onset, n.duration, n.key, n.velocity, n.channel, n.program});
  }
  const EventsRender options = music_render();
  const std::int64_t frames = SoundFontSynth::length_of(events, options);
  std::shared_ptr<VorbisEncoder> encoder = VorbisEncoder::open(2, kMixRate, frames);
  if (!synth || !encoder) {
    lines.push_back((synth ? std::string("libvorbis refuses 48 kHz stereo") : error) +
                    "; the music stays silent");
    return nullptr;
  }
  {
    std::lock_guard lock(mutex_);
    ++renders_;
  }
  auto pcm = std::make_shared<Pcm>();
  pcm->channels = 2;
  pcm->samples16.resize(static_cast<std::size_t>(2 * frames));
  auto filled = std::make_shared<std::atomic<std::int64_t>>(0);
  pcm->filled = filled;
  // The rendering goes on behind: into the recording, which may already be playing, and into
  // the encoder, whose file is written at the end. The recording is handed over once its lead
  // is there.
  auto lead = std::make_shared<std::promise<void>>();
  std::future<void> lead_ready = lead->get_future();
  start_job(
      [this, file, name, synth, encoder, events = std::move(events), options, pcm, filled, lead] {
        const InUse writing(*this, file);
        std::int64_t at = 0;
        bool told = false;
        const auto tell = [&] {
          if (!told) lead->set_value();
          told = true;
        };
        synth->stream_events(events, options, [&](std::span<const float> piece) {
          const auto n = static_cast<std::int64_t>(piece.size() / 2);
          if (stopping_.load() || at + n > pcm->frames()) return false;
          std::int16_t* into = pcm->samples16.data() + 2 * at;
          for (std::size_t k = 0; k < piece.size(); ++k) into[k] = to_int16(piece[k]);
          encoder->add(into, n);
          at += n;
          filled->store(at, std::memory_order_release);
          if (at >= std::min(kLeadFrames, pcm->frames())) tell();
          return true;
        });
        tell();
        const std::optional<std::string> bytes = encoder->finish();
        if (stopping_.load()) return;  // a file not finished is not kept
        if (!bytes) {
          late_line("music " + name + " rendered " + std::to_string(at) + " frames, not " +
                    std::to_string(pcm->frames()) + "; it is not cached");
          return;
        }
        std::string error;
        if (!store_.cache.write(file, *bytes, error)) {
          late_line("music cache " + store_.cache.where() + " cannot be written (" + error + ")");
          return;
        }
        remove_stale_cache_files(store_.cache, name, file);
        trim_cache(store_.cache, cap_bytes_, [this](const std::string& f) {
          std::lock_guard lock(mutex_);
          return in_use_.contains(f);
        });
      });
  lead_ready.wait();
  return pcm;
}

}  // namespace audio
