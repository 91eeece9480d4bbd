#pragma once
// Console and error-log lines. Main thread only.

#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  virtual ~Log() = default;
  // A diagnostic console line (no trailing newline).
  virtual void line(std::string_view text) = 0;
  // A line for the error log.
  virtual void error(std::string_view text) = 0;
};

}  // namespace engine
