#pragma once
// Turns SDL events into the engine's input events: every finger is a finger; the mouse's left
// button is one more; the computer keyboard plays the keys by position (two rows, as in music
// trackers); auto-repeat is ignored; losing the focus lets go of everything. Main thread only.

#include <SDL.h>

#include <map>
#include <optional>
#include <set>

#include "engine/runtime.h"
#include "platform/sdl/sdl_window.h"

namespace sdl {

// The computer key (by position) that plays keyboard key `pitch` (0 = G3 .. 24 = G5).
SDL_Scancode scancode_for_key(int pitch);
// The keyboard key a computer key plays, if any.
std::optional<int> key_for_scancode(SDL_Scancode code);
// The label of the computer key that plays a keyboard key ("Z", ";", "2").
const char* computer_key_label(int pitch);

class InputMapper {
 public:
  InputMapper(engine::Runtime& runtime, Window& window) : runtime_(runtime), window_(window) {}

  struct Result {
    bool quit_requested = false;
  };
  // Handles one event.
  Result handle(const SDL_Event& e);

 private:
  int finger_of(SDL_FingerID id);
  void release_computer_keys();

  engine::Runtime& runtime_;
  Window& window_;
  std::map<SDL_FingerID, int> fingers_;
  int next_finger_ = 1;
  std::set<int> computer_keys_down_;  // pitches
  bool mouse_down_ = false;
};

inline constexpr int kMouseFinger = 0;

}  // namespace sdl
