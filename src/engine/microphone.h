#pragma once
// The microphone as a source of keys: the platform's capture device, or in scripts a WAVE file
// played into it. The platform delivers what it hears as key input of source kMicrophoneKeys;
// this interface only switches it and tells how it stands. Main thread only.

#include <string>

namespace engine {

class Microphone {
 public:
  enum class State {
    off,        // not listening
    listening,  // a capture device is open
    missing     // asked to listen, but there is no capture device
  };
  virtual ~Microphone() = default;
  // Opens (on) or closes the capture device and returns the new state. With no device: missing,
  // and one console line the first time.
  virtual State switch_on(bool on) = 0;
  virtual State state() const = 0;
  // The device listened to, for the player to recognise; empty when none.
  virtual std::string device_name() const = 0;
};

// No microphone at all: every attempt to listen finds none.
class NoMicrophone : public Microphone {
 public:
  State switch_on(bool on) override {
    state_ = on ? State::missing : State::off;
    return state_;
  }
  State state() const override { return state_; }
  std::string device_name() const override { return {}; }

 private:
  State state_ = State::off;
};

}  // namespace engine
