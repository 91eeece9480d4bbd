#pragma once
// Runs the real program headless on one of the scripts in scripts/ (or on a script file at an
// absolute path), with its progress kept in a directory of the test's: the exit status, the dumps
// (one JSON object a line) and the console.

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace e2e {

struct WalkRun {
  int status = -1;
  std::vector<nlohmann::json> dumps;
  std::string console;
};

inline WalkRun run_walk(const testsupport::TempDir& dir, const std::string& script) {
  WalkRun r;
  const std::string bin = PAUTA_BIN_PATH;
  const std::string source = PAUTA_SOURCE_PATH;
  const std::string out = (dir.path() / "out.txt").string();
  const std::string err = (dir.path() / "err.txt").string();
  const std::string path =
      script.starts_with("/") ? script : source + "/tests/e2e/scripts/" + script;
  const std::string cmd = "XDG_DATA_HOME='" + (dir.path() / "data").string() + "' '" + bin +
                          "' --headless --check-layout --script '" + path + "' > '" + out + "' 2> '" + err + "'";
  r.status = std::system(cmd.c_str());
  std::ifstream lines(out);
  for (std::string line; std::getline(lines, line);) r.dumps.push_back(nlohmann::json::parse(line));
  std::ostringstream console;
  console << std::ifstream(err).rdbuf();
  r.console = console.str();
  return r;
}

}  // namespace e2e
