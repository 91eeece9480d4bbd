#pragma once
// Whether the game listens to the microphone: the player's choice, kept in the user's settings
// store "ajustes1.save" under "microfone" (1 on, 0 off), over the shipped default (settings.json's
// "microphone", off when absent). The choice is applied to the platform's microphone when the app
// attaches it and at every change; `changed` tells the screens that show it. Main thread only.

#include <string>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/microphone.h"
#include "engine/signal.h"
#include "game/state/progress_store.h"

namespace game {

inline constexpr char kUserSettingsFile[] = "ajustes1.save";
inline constexpr char kMicrophoneKey[] = "microfone";

class MicrophoneSetting {
 public:
  MicrophoneSetting(engine::DataDir& dir, engine::Log& log);

  // The player's choice: the stored one, else the shipped default.
  bool on() const;
  void set_default(bool on) { default_on_ = on; }
  // Switches the microphone the app gives (which outlives this object's use of it) to the choice.
  void attach(engine::Microphone& microphone);
  // The player's switch: stores the choice and applies it.
  void set(bool on);
  engine::Microphone::State state() const { return microphone_->state(); }
  std::string device_name() const { return microphone_->device_name(); }
  engine::Signal<> changed;

  ProgressStore ajustes;  // the user's settings store

 private:
  engine::NoMicrophone none_;
  engine::Microphone* microphone_ = &none_;
  bool default_on_ = false;
};

}  // namespace game
