#pragma once
// Runs a script against the real game, one frame at a time (headless: 1/60 s unless told). Before
// anything runs, every command is checked against a probe game that follows the script's own screen
// changes, so a script that names an unknown screen, object, field, operation or key stops at once.
// Dumps go to `out` as one line of JSON each. Main thread only.

#include <array>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas.h"
#include "engine/lifetime.h"
#include "game/play/autoplay.h"
#include "script/process_objects.h"
#include "script/script.h"
#include "script/sound_feed.h"
#include "world.h"

namespace app {

inline constexpr double kScriptFrameRate = 60;  // frames per second of headless runs by default

// What runs the frames of a script: the headless loop at a fixed frame time, or the window.
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  // Runs one displayed frame; returns its frame time in seconds.
  virtual double frame() = 0;
  // The frame time that `seconds S` counts with (the window's is only nominal).
  virtual double nominal_frame_time() const { return 1 / kScriptFrameRate; }
  // Makes the next frame last `seconds` (a stalled frame): headless exactly, in the window by
  // waiting that long first.
  virtual void stall(double seconds) = 0;
  // Writes what the window shows now as a PNG; false on failure.
  virtual bool screenshot(const std::string& png_path) = 0;
  virtual bool has_window() const = 0;
  // Waits until the key sounds are ready, where they come after the first frame: a scripted key
  // press is heard, where a player's before then would be silent. The wait is no frame time.
  virtual void wait_for_key_sounds() {}
  // True once the window was closed: the script ends.
  virtual bool closed() const { return false; }
  // What measures texts as the player sees them (the window's canvas), or nullptr: the tables.
  virtual engine::Canvas* text_measure() { return nullptr; }
};

// The layout check found faults in a frame that the script ran.
class LayoutError : public std::runtime_error {
 public:
  LayoutError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// Frames of exactly 1/rate s (a display of that rate), without a window; the run ends when the
// game quits.
class HeadlessDriver : public FrameDriver {
 public:
  explicit HeadlessDriver(engine::Runtime& runtime, double frame_rate = kScriptFrameRate)
      : runtime_(runtime), frame_time_(1 / frame_rate) {}
  double frame() override;
  double nominal_frame_time() const override { return frame_time_; }
  void stall(double seconds) override { stall_ = seconds; }
  bool screenshot(const std::string&) override { return false; }
  bool has_window() const override { return false; }
  bool closed() const override;

 private:
  engine::Runtime& runtime_;
  double frame_time_;  // seconds
  double stall_ = -1;  // seconds of the next frame, when it is stalled
};

class ScriptRunner {
 public:
  ScriptRunner(engine::Runtime& runtime, game::Game& game, FrameDriver& driver, std::ostream& out);

  // Throws ScriptError for the first command whose names do not resolve. `window` allows the
  // commands that need one.
  static void check(const std::vector<Command>& script, const std::string& first_screen,
                    bool window = false);

  // Enters the first screen, then runs the commands. Throws ScriptError when a command cannot be
  // carried out when its turn comes (a button that is hidden by then, say).
  void run(const std::vector<Command>& script, const std::string& first_screen);

  // After every frame, checks the layout of what it shows (see layout_watch.h) and throws
  // LayoutError, naming the script's line and every fault, when something is wrong.
  void check_layout_of_every_frame(bool on) { check_layout_ = on; }
  // What `mic FILE` plays into; a script with `mic` needs one.
  void set_microphone(SoundFeed* microphone) { microphone_ = microphone; }

  // One frame of the game; returns its frame time in seconds.
  double frame();
  // The touch buttons of the current screen, one a line: the name a tap takes, the path, whether
  // a finger can reach it (shown, hidden, or disabled) and its text.
  std::string button_list() const;
  std::string state_json() const;
  static std::string object_json(const engine::Node& node);

 private:
  void execute(const Command& c);
  void note_event(const std::string& name);
  void watch_screen(engine::Screen& screen);

  engine::Runtime& runtime_;
  game::Game& game_;
  FrameDriver& driver_;
  std::ostream& out_;
  std::vector<std::pair<std::string, ObjectAccess>> objects_;
  std::vector<std::pair<std::string, std::int64_t>> events_;  // since the last dump, merged
  game::Autoplay autoplay_;  // plays in the fixed step, so alike at every frame rate
  bool check_layout_ = false;
  SoundFeed* microphone_ = nullptr;
  int line_ = 0;  // the command running
  engine::Lifetime life_;
};

}  // namespace app
