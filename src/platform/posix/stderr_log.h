#pragma once
// Console and error-log lines on standard error. Main thread only.

#include "engine/log.h"

namespace posix {

class StderrLog : public engine::Log {
 public:
  void line(std::string_view text) override;
  void error(std::string_view text) override;
};

}  // namespace posix
