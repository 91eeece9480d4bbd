/*
 * Feeds a stored sound to the game as microphone input. play() keeps the samples, the callback
 * registered at construction runs step() on each fixed step, and step() passes one slice to the
 * pitch tracker, whose key changes reach the runtime through deliver(). The tracker exists only
 * while the microphone is on.
 */
#include "file_microphone.h"

#include <algorithm>
#include <span>

namespace app {

namespace {
constexpr int kRate = 48000;
// Adding 0.5 rounds to the nearest frame: with a step of 1/60 s, 800.5 is cut to 800, where a
// product just under 800 would give 799.
constexpr auto kStepFrames = static_cast<std::size_t>(kRate * engine::kFixedStep + 0.5);
}  // namespace

FileMicrophone::FileMicrophone(engine::Runtime& runtime, bool present)
    : runtime_(runtime), present_(present) {
  runtime_.add_step_start(life_, [this] { step(); });
}

engine::Microphone::State FileMicrophone::switch_on(bool on) {
  if (!on) {
    // The tracker's last key changes must be delivered before reset() destroys it.
    if (tracker_) tracker_->release([this](const audio::KeyChange& c) { deliver(c); });
    tracker_.reset();
    state_ = State::off;
  } else if (!present_) {
    if (!told_missing_) {
      runtime_.log().line(
          "no microphone: this run has none (a script's 'mic FILE.wav' plays one); the game "
          "goes on without it");
      told_missing_ = true;
    }
    state_ = State::missing;
  } else {
    if (!tracker_) tracker_ = std::make_unique<audio::PitchTracker>();
    state_ = State::listening;
  }
  return state_;
}

void FileMicrophone::play(const audio::Pcm& pcm) {
  sound_ = audio::mono_samples(pcm, kRate);
  at_ = 0;
}

void FileMicrophone::step() {
  if (!sounding()) return;
  const std::size_t n = std::min(kStepFrames, sound_.size() - at_);
  const std::span<const float> part(sound_.data() + at_, n);
  at_ += n;
  if (!tracker_) return;  // off: the room hears it, the game does not
  tracker_->feed(part, [this](const audio::KeyChange& c) { deliver(c); });
  // True only in the step that took the last frames, so the closing silence is fed once.
  if (!sounding()) {
    // The file ends in silence, as a room would go quiet.
    const std::vector<float> quiet(tracker_->config().window, 0.0f);
    tracker_->feed(quiet, [this](const audio::KeyChange& c) { deliver(c); });
    tracker_->release([this](const audio::KeyChange& c) { deliver(c); });
  }
}

void FileMicrophone::deliver(const audio::KeyChange& c) {
  runtime_.push_input(engine::KeyInput{c.key, c.down, engine::kMicrophoneKeys});
}

}  // namespace app
