#pragma once
// The operating system's services through SDL: the clipboard, web addresses (SDL_OpenURL runs the
// desktop's handler directly, with no shell between), quitting. There is no vibration on a
// desktop. Main thread only.

#include "engine/log.h"
#include "engine/system.h"

namespace sdl {

class SdlSystem : public engine::System {
 public:
  explicit SdlSystem(engine::Log& log) : log_(log) {}
  bool copy_to_clipboard(std::string_view text) override;
  bool open_url(std::string_view url) override;
  void vibrate(int /*milliseconds*/) override {}
  void quit() override { quit_ = true; }
  void set_auto_accept_quit(bool on) override { auto_accept_ = on; }
  bool auto_accept_quit() const override { return auto_accept_; }
  bool quit_requested() const { return quit_; }

 private:
  engine::Log& log_;
  bool quit_ = false;
  bool auto_accept_ = true;
};

}  // namespace sdl
