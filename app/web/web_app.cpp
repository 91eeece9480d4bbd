#include "web_app.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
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
  set_up_windowed_game(game_, runtime_, system_);
  last_ms_ = emscripten_get_now();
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
        p.soundStarts = $1;
        p.lastSoundStartMs = $2;
        p.audioPeriods = $3;
        p.audioStarted = $4;
        p.screen = UTF8ToString($5);
        p.inputFrameMs = $6;
        p.soundsPending = $7;
      },
      frame_ms, static_cast<double>(sound_starts_), last_sound_start_ms_,
      static_cast<double>(audio_periods_), device_ && device_->open() ? 1 : 0,
      runtime_.screens().current() ? runtime_.screens().current()->identifier().c_str() : "",
      input_frame_ms_, static_cast<int>(sounds_to_decode_.size()));
}

bool WebApp::screenshot(const std::string& png_path) {
  window_.begin_frame();
  runtime_.draw(window_.canvas());
  return window_.screenshot(png_path);
}

}  // namespace app
