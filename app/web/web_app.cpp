#include "web_app.h"

#include <emscripten.h>
#include <emscripten/wget.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "platform/sdl/midi_lane.h"
#include "platform/web/bundled_sounds.h"
#include "window_game.h"
#include "world.h"

namespace app {

namespace {

constexpr double kMaxFrameTime = 0.25;  // seconds: a longer stall (a hidden tab) counts as this
constexpr const char* kSoundFolder = "/sounds";
constexpr float kAudible = 1e-3f;  // peak of a period that counts as sound, of full scale

constexpr const char* kMusicUrl = "music/";  // the sound bank's accompaniments, beside the page

// One music file on its way: what the fetch's callbacks need to answer it.
struct MusicFetch {
  web::WebMusic* music;
  std::uint32_t id;
};

void on_music_loaded(unsigned /*handle*/, void* arg, void* data, unsigned size) {
  std::unique_ptr<MusicFetch> f(static_cast<MusicFetch*>(arg));
  f->music->arrived(f->id, std::string(static_cast<const char*>(data), size));
}

void on_music_failed(unsigned /*handle*/, void* arg, int status, const char* /*text*/) {
  std::unique_ptr<MusicFetch> f(static_cast<MusicFetch*>(arg));
  f->music->failed(f->id, status);
}

bool is_gesture(const SDL_Event& e) {
  return e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN;
}

}  // namespace

WebApp::WebApp(bool scripted)
    : data_(web::kSaveFolder, log_),
      assets_(kWebDataFolder),
      runtime_(mixer_, log_),
      game_(runtime_, data_, assets_),
      window_("Pauta", assets_.dir() + "/art", log_),
      input_(runtime_, window_),
      scripted_(scripted) {
  // Decoded one a frame once the first screen shows (decode_one_sound): all of them at once
  // would hold the start screen back by a few hundred ms, on a phone by over a second.
  sounds_to_decode_ = web::list_bundled_sounds(kSoundFolder, log_);
  std::reverse(sounds_to_decode_.begin(), sounds_to_decode_.end());
  if (!scripted_) start_music();
  set_up_windowed_game(game_, runtime_, system_);
  last_ms_ = emscripten_get_now();
}

void WebApp::start_music() {
  // The bank's soundfont id: its files' names hold it.
  std::ifstream in(std::string(kSoundFolder) + "/soundfont.txt");
  std::string soundfont_id;
  if (!std::getline(in, soundfont_id) || soundfont_id.empty()) {
    log_.line("no sound bank in this build (" + std::string(kSoundFolder) +
              "/soundfont.txt): the music stays silent");
    return;
  }
  music_ = std::make_unique<web::WebMusic>(
      kMusicUrl, soundfont_id, [this](std::uint32_t id, const std::string& url) {
        emscripten_async_wget2_data(url.c_str(), "GET", "", new MusicFetch{music_.get(), id},
                                    1, on_music_loaded, on_music_failed, nullptr);
      });
  mixer_.set_music_fetch(music_->as_fetch(), log_);
}

WebApp::~WebApp() {
  // The screen refers to the process-wide objects: it goes first.
  runtime_.screens().discard_current();
}

void WebApp::start(const std::string& first_screen) {
  runtime_.screens().change_to(first_screen);
  runtime_.screens().apply_pending();
}

void WebApp::midi_message(int status, int data1, int data2) {
  const std::vector<unsigned char> m{static_cast<unsigned char>(status),
                                     static_cast<unsigned char>(data1),
                                     static_cast<unsigned char>(data2)};
  if (const auto k = sdl::key_for_midi(m)) {
    runtime_.push_input(engine::KeyInput{k->pitch, k->down, engine::kMidiKeys});
  }
}

void WebApp::start_audio() {
  if (device_ || scripted_) return;
  device_ = std::make_unique<sdl::AudioDevice>(
      [this](float* out, int frames) {
        mixer_.render(out, frames);
        note_output(out, frames);
      },
      log_);
  // The keys' worklet on SDL's audio context, now that it exists.
  if (device_->open()) {
    EM_ASM({ if (Module.SDL2) Module.pautaKeys.start(Module.SDL2.audioContext); });
  }
}

void WebApp::keys_ready() {
  mixer_.set_keyboard_outlet(&key_outlet_);
}

void WebApp::note_output(const float* out, int frames) {
  float peak = 0;
  for (int i = 0; i < 2 * frames; ++i) peak = std::max(peak, std::fabs(out[i]));
  ++audio_periods_;
  // A sound starts where the output's peak more than doubles from one period to the next: a key's
  // attack, from silence or over the tail of the key before.
  if (peak >= kAudible && peak > 2 * last_peak_) {
    ++sound_starts_;
    last_sound_start_ms_ = emscripten_get_now();
  }
  last_peak_ = peak;
}

void WebApp::decode_one_sound() {
  if (sounds_to_decode_.empty()) return;
  const double t0 = emscripten_get_now();
  if (auto s = web::read_bundled_sound(sounds_to_decode_.back(), log_)) {
    mixer_.add_sound(s->name, s->pcm);
    key_outlet_.add_sound(s->name, *s->pcm);
    ++sounds_decoded_;
  }
  sounds_to_decode_.pop_back();
  decode_ms_ += emscripten_get_now() - t0;
  if (sounds_to_decode_.empty()) {
    log_.line(std::to_string(sounds_decoded_) + " key sounds decoded in " +
              std::to_string(static_cast<int>(decode_ms_)) + " ms, one a frame");
  }
}

double WebApp::frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (is_gesture(e)) {
      start_audio();
      input_frame_ms_ = emscripten_get_now();
    }
    // A tab is closed by the browser, never by the game: a close request has nothing to ask.
    input_.handle(e);
  }
  const double now = emscripten_get_now();
  double dt = std::min((now - last_ms_) / 1000, kMaxFrameTime);
  last_ms_ = now;
  if (scripted_) {
    dt = stall_ >= 0 ? stall_ : nominal_frame_time();
    stall_ = -1;
  }
  if (!device_ || !device_->open()) {
    // No sound yet: the mixer still runs, into nothing, so its voices end and its queue drains.
    const auto frames = static_cast<std::size_t>(dt * audio::Mixer::kSampleRate);
    silent_out_.resize(2 * frames);
    if (frames > 0) mixer_.render(silent_out_.data(), static_cast<int>(frames));
  }
  window_.begin_frame();
  runtime_.run_frame(dt, &window_.canvas());
  window_.present();
  publish_stats(emscripten_get_now() - now);
  decode_one_sound();
  if (music_) music_->step();
  return dt;
}

void WebApp::publish_stats(double frame_ms) {
  // For the page and its tests: window.pauta (pre.js) holds what the game reports. (EM_ASM's
  // JavaScript is C++ tokens to clang-format, which splits "===": only "==" here.)
  EM_ASM(
      {
        const p = window.pauta;
        if (++p.frames == 1) p.firstFrameMs = performance.now();
        p.frameMs = $0;
        p.maxFrameMs = Math.max(p.maxFrameMs, $0);
        p.frameMsTotal += $0;
        // A sound start seen in SDL's output, or the keys' worklet telling of one.
        p.soundStarts = $1 + p.workletStarts;
        p.lastSoundStartMs = Math.max($2, p.workletStartMs);
        p.audioPeriods = $3;
        p.audioStarted = $4;
        p.screen = UTF8ToString($5);
        p.inputFrameMs = $6;
        p.soundsPending = $7;
        p.musicPending = $8;
        if ($9 > p.musicArrived) p.musicArrivedMs = performance.now();
        p.musicArrived = $9;
      },
      frame_ms, static_cast<double>(sound_starts_), last_sound_start_ms_,
      static_cast<double>(audio_periods_), device_ && device_->open() ? 1 : 0,
      runtime_.screens().current() ? runtime_.screens().current()->identifier().c_str() : "",
      input_frame_ms_, static_cast<int>(sounds_to_decode_.size()), mixer_.music_pending() ? 1 : 0,
      music_ ? music_->arrived() : 0);
}

bool WebApp::screenshot(const std::string& png_path) {
  window_.begin_frame();
  runtime_.draw(window_.canvas());
  return window_.screenshot(png_path);
}

}  // namespace app
