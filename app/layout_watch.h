#pragma once
// The layout check over the game's screens: draws what the runtime shows now onto a recording
// canvas and returns the faults found, one line each, leaving out those that are known and named
// here with what is wrong. Main thread only.

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/runtime.h"

namespace app {

// `measure`, when given, measures texts (the window's canvas, with the real fonts).
std::vector<std::string> layout_faults(engine::Runtime& runtime, engine::Canvas* measure = nullptr);

}  // namespace app
