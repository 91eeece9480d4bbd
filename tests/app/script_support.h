#pragma once
// Runs a script through the real game, headless, on a fresh in-memory data directory, as
// `pauta --headless --script` would, its microphone as well (at `frame_rate` frames a second, as
// `--frame-rate` sets); returns its dumps, one JSON object a line.

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "file_microphone.h"
#include "script/runner.h"
#include "world.h"

namespace apptest {

inline std::vector<nlohmann::json> run_script(const std::string& text,
                                              std::vector<std::string>* console = nullptr,
                                              double frame_rate = app::kScriptFrameRate) {
  const auto script = app::parse_script(text);
  app::ScriptRunner::check(script, game::kFirstScreen);
  app::HeadlessWorld world(app::memory_data_dir(), false);
  app::FileMicrophone microphone(world.runtime, app::uses_microphone(script));
  world.game.microfone.attach(microphone);
  std::ostringstream out;
  app::HeadlessDriver driver(world.runtime, frame_rate);
  app::ScriptRunner runner(world.runtime, world.game, driver, out);
  runner.set_microphone(&microphone);
  runner.run(script, game::kFirstScreen);
  if (console) *console = world.log.lines;
  std::vector<nlohmann::json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  return dumps;
}

}  // namespace apptest
