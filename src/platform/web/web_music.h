#pragma once
// The accompaniments in the browser: the sound bank's Ogg Vorbis files, rendered ahead of time on
// the desktop (tools/sound_bank), fetched from the server's music/ folder when a screen prepares
// its music, so the first download holds none of them. The first 2 s are decoded when the file
// arrives and the recording plays at once; the rest is decoded a piece a frame (step()), well
// ahead of what plays. The fetching itself is the app's (emscripten's wget in the browser, a
// table in the tests): it is handed a request's id and URL and reports back by that id. Main
// thread only: the browser build has no threads.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "audio/ogg_vorbis.h"
#include "engine/audio.h"

namespace web {

class WebMusic {
 public:
  // Starts fetching `url` for request `id`; the answer comes back through arrived() or failed().
  using Start = std::function<void(std::uint32_t id, const std::string& url)>;

  // `base_url`: where the files are ("music/"); `soundfont_id`: the bank's soundfont.txt, which
  // the files' names hold.
  WebMusic(std::string base_url, std::string soundfont_id, Start start);

  // The mixer's music fetch: the recording once its file has arrived, or none with a console line
  // when it cannot be fetched or does not decode (the music is silent, the level plays on).
  std::future<audio::Mixer::MusicResult> fetch(const std::string& name,
                                               const std::vector<engine::MusicNote>& notes);
  audio::Mixer::MusicFetch as_fetch() {
    return [this](const std::string& name, const std::vector<engine::MusicNote>& notes) {
      return fetch(name, notes);
    };
  }
  // Once a frame: decodes the next piece of every recording still being decoded and still held.
  void step();
  // Files asked for and not yet arrived or failed.
  int in_flight() const { return static_cast<int>(requests_.size()); }
  // Files that arrived and decode.
  int arrived() const { return arrived_; }
  // Recordings still being decoded.
  int decoding() const { return static_cast<int>(decoding_.size()); }

  // What a fetch hands back: the file's bytes, or the HTTP status (0: no answer). Unknown ids are
  // ignored (a request answered twice).
  void arrived(std::uint32_t id, std::string bytes);
  void failed(std::uint32_t id, int status);

 private:
  struct Request {
    std::uint32_t id;
    std::string name, url;
    std::promise<audio::Mixer::MusicResult> result;
  };
  struct Decoding {
    std::weak_ptr<audio::Pcm> pcm;
    std::shared_ptr<std::atomic<std::int64_t>> filled;
    std::unique_ptr<audio::VorbisReader> reader;
  };

  std::optional<Request> take(std::uint32_t id);

  std::string base_url_;
  std::string soundfont_id_;
  Start start_;
  std::uint32_t last_id_ = 0;
  int arrived_ = 0;
  std::vector<Request> requests_;
  std::vector<Decoding> decoding_;
};

}  // namespace web
