#pragma once
// The texts of one drawn frame, in drawing order: what a player sees written on the screen.

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "platform/headless/recording_canvas.h"

namespace testsupport {

inline std::vector<std::string> drawn_texts(engine::Runtime& runtime) {
  headless::RecordingCanvas canvas;
  runtime.draw(canvas);
  std::vector<std::string> out;
  for (const auto& c : canvas.calls) {
    if (c.kind == headless::RecordingCanvas::Call::Kind::text) out.push_back(c.what);
  }
  return out;
}

}  // namespace testsupport
