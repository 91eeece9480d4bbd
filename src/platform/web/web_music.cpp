#include "platform/web/web_music.h"

#include <algorithm>
#include <utility>

#include "audio/cache_folder.h"

namespace web {

namespace {

constexpr std::int64_t kLeadFrames = 2 * audio::kMixRate;  // decoded before it plays
// Decoded a frame behind the lead: 0.25 s, some 2 ms of a phone's frame, 15 times faster than it
// plays at 60 frames a second.
constexpr std::int64_t kStepFrames = audio::kMixRate / 4;

// A bank file's name in a URL: its escapes ("%5f" for "_") escaped again, as the server unescapes.
std::string url_path(const std::string& file) {
  std::string out;
  for (const char c : file) out += c == '%' ? std::string("%25") : std::string(1, c);
  return out;
}

}  // namespace

WebMusic::WebMusic(std::string base_url, std::string soundfont_id, Start start)
    : base_url_(std::move(base_url)), soundfont_id_(std::move(soundfont_id)),
      start_(std::move(start)) {}

std::future<audio::Mixer::MusicResult> WebMusic::fetch(
    const std::string& name, const std::vector<engine::MusicNote>& notes) {
  Request r{++last_id_, name, base_url_ + url_path(audio::music_file_name(name, notes, soundfont_id_)), {}};
  auto future = r.result.get_future();
  const std::uint32_t id = r.id;
  const std::string url = r.url;
  requests_.push_back(std::move(r));
  start_(id, url);  // may answer at once
  return future;
}

std::optional<WebMusic::Request> WebMusic::take(std::uint32_t id) {
  const auto it =
      std::find_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.id == id; });
  if (it == requests_.end()) return std::nullopt;
  Request r = std::move(*it);
  requests_.erase(it);
  return r;
}

void WebMusic::arrived(std::uint32_t id, std::string bytes) {
  std::optional<Request> r = take(id);
  if (!r) return;
  audio::Mixer::MusicResult made;
  std::string error;
  std::unique_ptr<audio::VorbisReader> reader = audio::VorbisReader::open(std::move(bytes), error);
  if (reader && (reader->sample_rate() != audio::kMixRate || reader->frames() == 0)) {
    error = "no sound at " + std::to_string(audio::kMixRate) + " Hz";
    reader.reset();
  }
  auto pcm = std::make_shared<audio::Pcm>();
  if (reader) {
    pcm->channels = reader->channels();
    pcm->samples16.resize(static_cast<std::size_t>(reader->frames() * pcm->channels));
    const std::int64_t lead = std::min(reader->frames(), kLeadFrames);
    if (reader->read(pcm->samples16.data(), lead) != lead) {
      error = "its sound does not decode";
      reader.reset();
    } else if (lead < reader->frames()) {
      auto filled = std::make_shared<std::atomic<std::int64_t>>(lead);
      pcm->filled = filled;
      decoding_.push_back(Decoding{pcm, filled, std::move(reader)});
    }
  }
  if (error.empty()) {
    made.pcm = std::move(pcm);
    ++arrived_;
  } else {
    made.lines.push_back("music file " + r->url + " is damaged (" + error + "); " + r->name +
                         " stays silent");
  }
  r->result.set_value(std::move(made));
}

void WebMusic::failed(std::uint32_t id, int status) {
  std::optional<Request> r = take(id);
  if (!r) return;
  audio::Mixer::MusicResult made;
  made.lines.push_back("music " + r->name + " could not be fetched from " + r->url +
                       (status > 0 ? " (HTTP " + std::to_string(status) + ")" : " (no answer)") +
                       "; it stays silent");
  r->result.set_value(std::move(made));
}

void WebMusic::step() {
  for (auto it = decoding_.begin(); it != decoding_.end();) {
    const std::shared_ptr<audio::Pcm> pcm = it->pcm.lock();
    const std::int64_t at = it->filled->load(std::memory_order_relaxed);
    const std::int64_t n = std::min(kStepFrames, it->reader->frames() - at);
    bool done = !pcm;  // nobody holds it any more
    if (!done) {
      if (it->reader->read(pcm->samples16.data() + at * pcm->channels, n) != n) {
        done = true;  // what was not decoded stays silent
      } else {
        it->filled->store(at + n, std::memory_order_release);
        done = at + n >= it->reader->frames();
      }
    }
    it = done ? decoding_.erase(it) : it + 1;
  }
}

}  // namespace web
