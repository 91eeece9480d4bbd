#pragma once
// What the game asks of the operating system: the clipboard, web addresses, vibration, ending
// the program, and whether a close request of the window system is accepted by itself.
// Main thread only.

#include <string>
#include <string_view>

namespace engine {

class System {
 public:
  virtual ~System() = default;
  // Puts the text on the system clipboard; false when the platform refused it.
  virtual bool copy_to_clipboard(std::string_view text) = 0;
  // Opens a web address with the default handler (never through a shell); false on failure.
  virtual bool open_url(std::string_view url) = 0;
  // Vibrates the device for a number of milliseconds, where it can.
  virtual void vibrate(int milliseconds) = 0;
  // Ends the program once the current frame is over, with exit status 0.
  virtual void quit() = 0;
  // Off: a close request of the window system no longer ends the program by itself.
  virtual void set_auto_accept_quit(bool on) = 0;
  virtual bool auto_accept_quit() const = 0;
};

}  // namespace engine
