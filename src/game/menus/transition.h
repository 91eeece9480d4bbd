#pragma once
// The fade transition `transition`: one object for the whole process, drawn above every screen
// and running during a pause. fade_to() stores the target and starts "fade", which covers the
// screen, calls the change step while it is covered, and uncovers the new screen.
// Main thread only.

#include <string>

#include "engine/animation.h"
#include "engine/node.h"
#include "engine/widgets.h"

namespace game {

class Transition : public engine::Node {
 public:
  explicit Transition(engine::Runtime& runtime);

  std::string next_path;  // replaced by every request, never cleared
  engine::ColorRect cobertura;
  engine::AnimationPlayer anin;

  void fade_to(const std::string& screen);
  // The change step: replaces the current screen with next_path, if there is one.
  void change();

  std::string_view kind() const override { return "Transition"; }
  void describe(engine::Fields& out) const override;

  static constexpr double kFadeSeconds = 0.6;
  static constexpr int kLayer = 100;  // above every screen's own layers
};

}  // namespace game
