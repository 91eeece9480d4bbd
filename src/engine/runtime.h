#pragma once
// The runtime of one process: the live objects, the frame loop, updates, waits, the pause, the
// overlap world, input and the current screen. The app makes one; each test makes its own.
// Main thread only. Game code takes time from here, never from the wall clock.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/audio.h"
#include "engine/lifetime.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/overlap.h"
#include "engine/screen.h"
#include "engine/signal.h"
#include "engine/system.h"

namespace engine {

class Canvas;

inline constexpr double kFixedStep = 1.0 / 60.0;  // seconds
// A frame of up to 0.25 s (the longest the window counts) runs all its steps, so a stall costs
// no game time; a slower frame drops the extra steps.
inline constexpr int kMaxStepsPerFrame = 15;

using WaitId = std::uint64_t;

// A key of the 25-key keyboard, pressed or released by some source (a finger, the mouse, the
// computer keyboard, MIDI, a script). Keys are numbered 0..24 from G3.
struct KeyInput {
  int key = 0;
  bool down = false;
  int source = 0;
};
// Sources of key input; each finger of a touch screen is a source of its own.
enum KeySource : int {
  kScriptKeys = 1,
  kMouseKeys = 2,
  kComputerKeys = 3,
  kMidiKeys = 4,
  kMicrophoneKeys = 5,  // a pitch heard by the microphone
  kFingerKeys = 100
};
// A touch button pressed or released, by object.
struct ButtonInput {
  ObjectId button = 0;
  bool down = false;
};
// A finger touching, moving on or leaving the screen, at a position in screen units. The mouse's
// left button is one more finger. A finger holds the touch button or slider it went down on;
// sliding onto another button releases the first and presses the new one if that one is pressed
// in passing (keyboard keys).
struct PointerInput {
  enum class Phase { down, move, up };
  Phase phase = Phase::down;
  int finger = 0;
  Vec2 pos;
};
// Every finger lets go (the window lost the focus).
struct LetGoInput {};
// A mouse wheel turned over a position: `dy` units to scroll down (negative: up).
struct WheelInput {
  Vec2 pos;
  double dy = 0;
};
using InputEvent = std::variant<KeyInput, ButtonInput, PointerInput, LetGoInput, WheelInput>;

class Runtime {
 public:
  Runtime(AudioOut& audio, Log& log);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  AudioOut& audio() { return audio_; }
  Log& log() { return log_; }
  // The operating system's services; until the app sets its own, one that does nothing.
  System& system() { return *system_; }
  const System& system() const { return *system_; }
  void set_system(System& system) { system_ = &system; }
  // Raised when the window system asks to close and the close is not accepted by itself.
  Signal<> close_requested;
  OverlapWorld& overlap() { return overlap_; }
  ScreenHost& screens() { return screens_; }

  // One displayed frame of `dt` seconds: input, fixed steps, per-frame updates, draw (when a
  // canvas is given), then removals and a pending change of screen.
  void run_frame(double dt, Canvas* canvas = nullptr);
  std::int64_t frame_count() const { return frames_; }
  // Game time in seconds: the sum of the frame times run so far.
  double time() const { return time_; }
  // Seconds of frame time not yet taken by a fixed step (0 to 1/60): what lies between the last
  // step and the frame being drawn. Things that move in fixed steps are drawn that far ahead.
  double step_lag() const { return accumulator_; }

  void push_input(InputEvent e) { input_.push_back(e); }
  // Draws the screen and the persistent trees as they stand, without advancing anything.
  void draw(Canvas& canvas);
  // Lets go of everything the fingers hold (the window lost the focus).
  void release_all_pointers();
  // The topmost visible touch button, slider or scroll area at a screen position, or nullptr.
  Node* hit(Vec2 pos) const;

  // The whole-game pause: fixed steps, per-frame updates, animations and waits stop, except for
  // nodes (and their descendants) marked PauseMode::always.
  bool paused() const { return paused_; }
  void set_paused(bool p);
  // Raised when the pause starts (true) or ends (false).
  Signal<bool> pause_changed;

  // Runs `fn` once after `seconds` of game time, unless `owner` ends first. It waits while the game
  // is paused unless the owner runs during a pause.
  WaitId after(const Node& owner, double seconds, std::function<void()> fn);
  WaitId after(const Lifetime& owner, bool runs_in_pause, double seconds, std::function<void()> fn);
  void cancel(WaitId id);
  std::size_t pending_waits() const;

  // Updates of objects that are not nodes (the process-wide objects), in the order of the lists.
  void add_fixed_update(const Lifetime& owner, std::function<void(double)> fn);
  // Runs at the start of every fixed step, before its overlaps, also while paused; input that
  // `fn` pushes is delivered at once, in that step. For sources that play in game time rather
  // than by the displayed frame (autoplay, replays).
  void add_step_start(const Lifetime& owner, std::function<void()> fn);
  void add_frame_update(const Lifetime& owner, std::function<void(double)> fn);

  // Trees that outlive screens (the fade transition), updated and drawn after the screen.
  void add_persistent_root(Node& root);

  // Live objects by id.
  Node* find(ObjectId id) const;
  std::size_t live_objects() const { return objects_.size(); }

  // The rectangle of the visible screen in screen units.
  Rect visible_rect() const { return {0, 0, 1280, 720}; }

  // Called by Node.
  ObjectId register_node(Node& n);
  void unregister_node(Node& n);
  void set_node_update(Node& n, bool fixed, bool on);
  void queue_free(Node& n) { frees_.push_back(n.id()); }

 private:
  struct Updater {
    LifeToken owner;
    Node* node = nullptr;  // valid while owner is alive; null for non-node updaters
    bool runs_in_pause = false;
    std::function<void(double)> fn;
  };
  struct Wait {
    WaitId id;
    LifeToken owner;
    ObjectId node = 0;  // when owned by a node: its pause mode is read at every frame
    bool runs_in_pause = false;
    double remaining = 0;
    std::function<void()> fn;
  };

  void deliver_input();
  void deliver_pointer(const PointerInput& p);
  std::vector<const Node*> roots() const;
  void fixed_step();
  void run_updaters(std::vector<Updater>& list, double dt);
  void run_waits(double dt);
  void flush_frees();
  bool runs_now(const Updater& u) const;

  struct InertSystem : System {
    bool copy_to_clipboard(std::string_view) override { return false; }
    bool open_url(std::string_view) override { return false; }
    void vibrate(int) override {}
    void quit() override {}
    void set_auto_accept_quit(bool on) override { auto_accept_ = on; }
    bool auto_accept_quit() const override { return auto_accept_; }
    bool auto_accept_ = true;
  };
  AudioOut& audio_;
  Log& log_;
  InertSystem inert_system_;
  System* system_ = &inert_system_;
  OverlapWorld overlap_;
  std::unordered_map<ObjectId, Node*> objects_;
  ObjectId last_id_ = 0;
  std::vector<Updater> fixed_updaters_;
  std::vector<Updater> frame_updaters_;
  std::vector<Updater> step_starts_;
  std::vector<Wait> waits_;
  WaitId last_wait_ = 0;
  std::vector<InputEvent> input_;
  struct Grip {
    ObjectId node = 0;  // what the finger holds
    Vec2 last;          // where it was last, for dragging
  };
  std::map<int, Grip> fingers_;
  std::vector<ObjectId> frees_;
  std::vector<Node*> persistent_roots_;
  double accumulator_ = 0;
  double time_ = 0;
  std::int64_t frames_ = 0;
  bool paused_ = false;
  ScreenHost screens_;  // last: the screen goes first, while everything else still stands
};

}  // namespace engine
