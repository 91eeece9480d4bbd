#pragma once
// The game in a browser tab: the SDL window on the page's canvas, sound through SDL's Web Audio
// device opened at the first touch, click or key (browsers start audio only after a gesture),
// saves in IndexedDB, the key sounds from files rendered ahead of time on the desktop, each
// accompaniment fetched from the sound bank when its screen opens. Each
// browser frame (emscripten_set_main_loop) runs one frame of the game with the same fixed step as
// the desktop. Also drives a script, as the desktop window does. Main thread only: this build has
// no threads, and SDL calls the audio device from the page's audio event on the main thread too.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "engine/runtime.h"
#include "game/game.h"
#include "platform/posix/stderr_log.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/input.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/sdl_window.h"
#include "platform/web/bundled_sounds.h"
#include "platform/posix/posix_assets.h"
#include "platform/web/web_data_dir.h"
#include "platform/web/web_music.h"
#include "key_outlet.h"
#include "script/runner.h"

namespace app {

inline constexpr char kWebDataFolder[] = "/data";  // where the build packs data/

class WebApp : public FrameDriver {
 public:
  // `scripted`: frames of exactly 1/60 s, as the headless run, and no sound device, so a script
  // scores as it does on the desktop. Throws std::runtime_error when SDL has no canvas.
  explicit WebApp(bool scripted);
  ~WebApp() override;

  engine::Runtime& runtime() { return runtime_; }
  game::Game& game() { return game_; }

  void start(const std::string& first_screen);
  // The keys' worklet runs (pre.js): the keyboard's voices sound there from now on.
  void keys_ready();
  // A MIDI message's three bytes; notes G3..G5 press and release the keys, others do nothing.
  void midi_message(int status, int data1, int data2);
  double frame() override;
  void stall(double seconds) override { stall_ = seconds; }
  bool screenshot(const std::string& png_path) override;
  bool has_window() const override { return true; }
  bool closed() const override { return system_.quit_requested(); }

 private:
  void start_audio();
  void decode_one_sound();
  void start_music();
  // Audio side (the page's audio event): counts the periods in which a sound starts.
  void note_output(const float* out, int frames);
  void publish_stats(double frame_ms);

  posix::StderrLog log_;
  KeyOutlet key_outlet_;  // before the mixer: it outlives every voice the mixer tells it of
  audio::Mixer mixer_;
  web::WebDataDir data_;
  posix::PosixAssets assets_;  // the data folder packed at /data of the page's file system
  engine::Runtime runtime_;
  game::Game game_;
  sdl::Window window_;
  std::unique_ptr<sdl::AudioDevice> device_;  // after the mixer: it goes first
  std::unique_ptr<web::WebMusic> music_;       // none in a scripted run
  sdl::InputMapper input_;
  sdl::SdlSystem system_{log_};
  bool scripted_ = false;
  double last_ms_ = 0;  // emscripten_get_now() of the last frame
  double stall_ = -1;   // seconds of the next scripted frame, when it is stalled
  std::vector<float> silent_out_;
  std::vector<web::BundledFile> sounds_to_decode_;  // the next one last
  int sounds_decoded_ = 0;
  double decode_ms_ = 0;
  // Written by note_output(), read by publish_stats(): both on the main thread.
  float last_peak_ = 0;  // of the last period, of full scale
  std::int64_t sound_starts_ = 0;
  double last_sound_start_ms_ = 0;
  std::int64_t audio_periods_ = 0;
  double input_frame_ms_ = 0;  // emscripten_get_now() of the frame that took the last gesture
};

}  // namespace app
