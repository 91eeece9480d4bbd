#pragma once
// The system twin: keeps what the game asked for, so tests can assert "the Pix key was copied",
// "the privacy page was opened", "the program quit". Main thread only.

#include <string>
#include <vector>

#include "engine/system.h"

namespace headless {

class RecordingSystem : public engine::System {
 public:
  bool copy_to_clipboard(std::string_view text) override {
    clipboard = std::string(text);
    ++copies;
    return true;
  }
  bool open_url(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
  void vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
  void quit() override { quit_requested = true; }
  void set_auto_accept_quit(bool on) override { auto_accept = on; }
  bool auto_accept_quit() const override { return auto_accept; }

  std::string clipboard;
  int copies = 0;
  std::vector<std::string> opened;
  std::vector<int> vibrations;
  bool quit_requested = false;
  bool auto_accept = true;
};

}  // namespace headless
