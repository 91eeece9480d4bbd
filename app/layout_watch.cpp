#include "layout_watch.h"

#include "platform/headless/layout_check.h"
#include "platform/headless/recording_canvas.h"

namespace app {

std::vector<std::string> layout_faults(engine::Runtime& runtime, engine::Canvas* measure) {
  headless::RecordingCanvas canvas(measure);
  runtime.draw(canvas);
  std::vector<std::string> out;
  const engine::Screen* screen = runtime.screens().current();
  const std::string where = screen ? screen->identifier() + ": " : std::string();
  for (const headless::LayoutFault& f : headless::check_layout(canvas)) {
    out.push_back(where + f.message);
  }
  return out;
}

}  // namespace app
