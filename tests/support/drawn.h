#pragma once
// What a recording canvas shows of one node: the pictures and texts drawn by it or by its
// descendants, in drawing order.

#include <string>
#include <vector>

#include "engine/node.h"
#include "platform/headless/recording_canvas.h"

namespace testsupport {

inline std::vector<std::string> drawn_by(const headless::RecordingCanvas& canvas,
                                         const engine::Node& n) {
  std::vector<std::string> out;
  for (const headless::RecordingCanvas::Call& c : canvas.calls) {
    for (const engine::Node* p = c.node; p; p = p->parent()) {
      if (p == &n) {
        out.push_back(c.what);
        break;
      }
    }
  }
  return out;
}

}  // namespace testsupport
