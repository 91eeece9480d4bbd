#pragma once
// Runs a script against the real game, one frame of 1/60 s at a time. Before anything runs, every
// command is checked against a probe game that follows the script's own screen changes, so a
// script that names an unknown screen, object, field, operation or key stops at once.
// Dumps go to `out` as one line of JSON each. Main thread only.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/lifetime.h"
#include "script/process_objects.h"
#include "script/script.h"
#include "world.h"

namespace app {

inline constexpr double kScriptFrameTime = 1.0 / 60.0;  // seconds per frame in headless runs

// What runs the frames of a script: the headless loop at a fixed frame time, or the window.
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;
  // Runs one displayed frame; returns its frame time in seconds.
  virtual double frame() = 0;
  // Writes what the window shows now as a PNG; false on failure.
  virtual bool screenshot(const std::string& png_path) = 0;
  virtual bool has_window() const = 0;
  // True once the window was closed: the script ends.
  virtual bool closed() const { return false; }
};

// Frames of exactly 1/60 s, without a window; the run ends when the game quits.
class HeadlessDriver : public FrameDriver {
 public:
  explicit HeadlessDriver(engine::Runtime& runtime) : runtime_(runtime) {}
  double frame() override;
  bool screenshot(const std::string&) override { return false; }
  bool has_window() const override { return false; }
  bool closed() const override;

 private:
  engine::Runtime& runtime_;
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

  // One frame: autoplay's keys first, then the game's frame; returns its frame time in seconds.
  double frame();
  std::string state_json() const;
  static std::string object_json(const engine::Node& node);

 private:
  void execute(const Command& c);
  void autoplay_keys();
  void note_event(const std::string& name);
  void watch_screen(engine::Screen& screen);

  engine::Runtime& runtime_;
  game::Game& game_;
  FrameDriver& driver_;
  std::ostream& out_;
  std::vector<std::pair<std::string, ObjectAccess>> objects_;
  std::vector<std::pair<std::string, std::int64_t>> events_;  // since the last dump, merged
  bool autoplay_ = false;
  engine::Lifetime life_;
};

}  // namespace app
