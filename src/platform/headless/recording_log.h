#pragma once
// A log that keeps its lines (for tests) and can echo them to standard error (headless runs).

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace headless {

class RecordingLog : public engine::Log {
 public:
  explicit RecordingLog(bool echo_to_stderr = false) : echo_(echo_to_stderr) {}
  void line(std::string_view text) override;
  void error(std::string_view text) override;

  std::vector<std::string> lines;   // console lines, in order
  std::vector<std::string> errors;  // error-log lines, in order
  // Called with each console line as it is written, for a test to see what stands by then.
  std::function<void(std::string_view)> on_line;

 private:
  bool echo_;
};

}  // namespace headless
