/*
 * handle() takes one SDL event, turns its position into logical coordinates where it has one, and
 * pushes the engine's event into the runtime; only a wish to quit goes back to the caller.
 * Fingers, the mouse button and the held computer keys are remembered between events, so that a
 * release matches its press. Losing the focus clears all three.
 */
#include "platform/sdl/input.h"

#include <array>

namespace sdl {

namespace {

using Phase = engine::PointerInput::Phase;

struct KeyMap {
  SDL_Scancode code;
  const char* label;
};

// White keys from G3 on the lower letter row, their sharps on the row above; from C5 the upper
// letter row, with its sharps on the number row.
constexpr std::array<KeyMap, 25> kMap{{
    {SDL_SCANCODE_Z, "Z"},         {SDL_SCANCODE_S, "S"},     {SDL_SCANCODE_X, "X"},
    {SDL_SCANCODE_D, "D"},         {SDL_SCANCODE_C, "C"},     {SDL_SCANCODE_V, "V"},
    {SDL_SCANCODE_G, "G"},         {SDL_SCANCODE_B, "B"},     {SDL_SCANCODE_H, "H"},
    {SDL_SCANCODE_N, "N"},         {SDL_SCANCODE_M, "M"},     {SDL_SCANCODE_K, "K"},
    {SDL_SCANCODE_COMMA, ","},     {SDL_SCANCODE_L, "L"},     {SDL_SCANCODE_PERIOD, "."},
    {SDL_SCANCODE_SEMICOLON, ";"}, {SDL_SCANCODE_SLASH, "/"}, {SDL_SCANCODE_Q, "Q"},
    {SDL_SCANCODE_2, "2"},         {SDL_SCANCODE_W, "W"},     {SDL_SCANCODE_3, "3"},
    {SDL_SCANCODE_E, "E"},         {SDL_SCANCODE_R, "R"},     {SDL_SCANCODE_5, "5"},
    {SDL_SCANCODE_T, "T"},
}};

}  // namespace

// A pitch is an index into kMap, so the order of that table is the tuning: Z is 0, Q is 17, T is
// 24. at() throws for a pitch outside 0..24.
SDL_Scancode scancode_for_key(int pitch) {
  return kMap.at(static_cast<std::size_t>(pitch)).code;
}

std::optional<int> key_for_scancode(SDL_Scancode code) {
  for (std::size_t i = 0; i < kMap.size(); ++i) {
    if (kMap[i].code == code) return static_cast<int>(i);
  }
  return std::nullopt;
}

const char* computer_key_label(int pitch) {
  return kMap.at(static_cast<std::size_t>(pitch)).label;
}

// Gives a finger its number at first sight and the same one until it is forgotten. Numbers count
// up from 1 and are not handed out again, so a new touch is not taken for an old one when SDL
// reuses an id; 0 is the mouse.
int InputMapper::finger_of(SDL_FingerID id) {
  const auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  return fingers_[id] = next_finger_++;
}

// Sends the key-ups itself, since the real ones may go to another window once the focus is lost.
void InputMapper::release_computer_keys() {
  for (int pitch : computer_keys_down_) {
    runtime_.push_input(engine::KeyInput{pitch, false, engine::kComputerKeys});
  }
  computer_keys_down_.clear();
}

InputMapper::Result InputMapper::handle(const SDL_Event& e) {
  Result r;
  switch (e.type) {
    case SDL_QUIT:
      r.quit_requested = true;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Phase phase = e.type == SDL_FINGERDOWN ? Phase::down
                          : e.type == SDL_FINGERUP ? Phase::up
                                                   : Phase::move;
      const int finger = finger_of(e.tfinger.fingerId);
      runtime_.push_input(
          engine::PointerInput{phase, finger, window_.touch_to_logical(e.tfinger.x, e.tfinger.y)});
      // Forgotten only after finger_of() has looked it up: erased earlier, the lift would get a
      // new number and not end its own press.
      if (phase == Phase::up) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also makes mouse events out of touches; they are skipped, as the finger events already
      // told of them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouse_down_ = e.type == SDL_MOUSEBUTTONDOWN;
      runtime_.push_input(engine::PointerInput{
          mouse_down_ ? Phase::down : Phase::up, kMouseFinger,
          window_.to_logical(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) break;
      runtime_.push_input(engine::PointerInput{
          Phase::move, kMouseFinger,
          window_.to_logical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      // preciseY carries parts of a notch from smooth wheels; when it is 0 the whole notches
      // count. The sign is turned round: one notch of +1 becomes -60, half a notch -30.
      const double notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : e.wheel.y;
      runtime_.push_input(engine::WheelInput{
          window_.to_logical(static_cast<float>(x), static_cast<float>(y)), -notches * 60});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
        window_.toggle_fullscreen();
        break;
      }
      const auto pitch = key_for_scancode(e.key.keysym.scancode);
      if (!pitch) break;
      const bool down = e.type == SDL_KEYDOWN;
      // A press of a key already held, or a release of one that is not, changes nothing and is
      // dropped, such as the late key-up of a key that the loss of focus has already released.
      if (down == computer_keys_down_.contains(*pitch)) break;
      if (down) {
        computer_keys_down_.insert(*pitch);
      } else {
        computer_keys_down_.erase(*pitch);
      }
      runtime_.push_input(engine::KeyInput{*pitch, down, engine::kComputerKeys});
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        release_computer_keys();
        mouse_down_ = false;
        fingers_.clear();
        runtime_.push_input(engine::LetGoInput{});
      }
      break;
    default:
      break;
  }
  return r;
}

}  // namespace sdl
