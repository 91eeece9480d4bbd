#pragma once
// The game in a real window with real sound and every kind of input. Also drives scripts at real
// time (`pauta --script FILE`), with screenshots. Main thread only.

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "audio/mixer.h"
#include "audio/music_cache.h"
#include "engine/draw_list.h"
#include "engine/runtime.h"
#include "game/game.h"
#include "platform/posix/heap_trim.h"
#include "platform/posix/posix_assets.h"
#include "platform/posix/posix_cache.h"
#include "platform/posix/posix_data_dir.h"
#include "platform/posix/posix_folder.h"
#include "platform/posix/stderr_log.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/input.h"
#include "platform/sdl/midi_input.h"
#include "platform/sdl/sdl_microphone.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/sdl_window.h"
#include "script/runner.h"
#include "world.h"

namespace app {

class WindowApp : public FrameDriver {
 public:
  // Throws std::runtime_error when there is no window to be had.
  WindowApp();
  ~WindowApp() override;

  engine::Runtime& runtime() { return runtime_; }
  game::Game& game() { return game_; }

  // Opens the first screen and runs until the window is closed.
  void run(const std::string& first_screen);

  double frame() override;
  void stall(double seconds) override;
  bool screenshot(const std::string& png_path) override;
  bool has_window() const override { return true; }
  bool closed() const override { return quit_ || system_.quit_requested(); }
  void wait_for_key_sounds() override;
  engine::Canvas* text_measure() override { return &window_.canvas(); }

 private:
  void draw_debug_overlay();
  // PAUTA_FRAME_STATS=1 with PAUTA_LAUNCHED_NS: one line on stderr, how long after launch.
  void tell_first_frame();
  void ask_for_key_sounds();

  posix::StderrLog log_;
  posix::PosixAssets assets_;  // the data folder, with the sound bank if one is bundled
  posix::PosixCache cache_;
  audio::SoundStore sounds_;
  audio::MusicCache music_;  // before the mixer: its worker threads may still be reading it
  audio::Mixer mixer_;
  std::unique_ptr<posix::PosixDataDir> data_;
  posix::PosixFolder pieces_;  // the teacher's pieces, in pecas/ of the data directory
  engine::Runtime runtime_;
  game::Game game_;
  sdl::Window window_;
  sdl::AudioDevice device_;  // after the mixer: it goes first
  sdl::InputMapper input_;
  sdl::MidiInput midi_;
  sdl::SdlMicrophone microphone_;  // the game only switches it while frames run
  sdl::SdlSystem system_{log_};
  // The frame drawn last and the one being drawn: a frame that draws the same presents nothing.
  engine::DrawList shown_;
  engine::DrawList drawing_;
  bool redraw_ = true;          // the window needs drawing whatever changed (shown, resized)
  std::int64_t presented_ = 0;  // frames presented, for the frame statistics
  Uint64 last_counter_ = 0;
  bool quit_ = false;
  bool sounds_asked_ = false;  // the key sounds are asked for after the first frame
  bool debug_ = false;
  bool frame_stats_ = false;              // PAUTA_FRAME_STATS=1: main-thread CPU time of each frame
  std::vector<double> frame_cpu_;         // seconds
  std::vector<float> silent_out_;         // where the mixer renders when there is no sound device
  std::array<double, 60> frame_times_{};  // seconds, for the debug readout
  std::size_t frame_index_ = 0;
  posix::HeapTrim heap_trim_;
  engine::Lifetime lifetime_;  // last: it ends before what it listens to
};

}  // namespace app
