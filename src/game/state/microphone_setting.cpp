#include "game/state/microphone_setting.h"

namespace game {

MicrophoneSetting::MicrophoneSetting(engine::DataDir& dir, engine::Log& log)
    : ajustes(dir, log, kUserSettingsFile, Dictionary{}) {}

bool MicrophoneSetting::on() const {
  if (!ajustes.savedata.contains(kMicrophoneKey)) return default_on_;
  return ajustes.savedata.get(kMicrophoneKey) != 0;
}

void MicrophoneSetting::attach(engine::Microphone& microphone) {
  if (microphone_ != &microphone) microphone_->switch_on(false);
  microphone_ = &microphone;
  microphone_->switch_on(on());
  changed.raise();
}

void MicrophoneSetting::set(bool on_) {
  ajustes.savedata.set(kMicrophoneKey, on_ ? 1 : 0);
  ajustes.save();
  microphone_->switch_on(on_);
  changed.raise();
}

}  // namespace game
