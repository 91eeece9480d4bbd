#include "platform/headless/recording_log.h"

#include <cstdio>

namespace headless {

void RecordingLog::line(std::string_view text) {
  lines.emplace_back(text);
  if (on_line) on_line(text);
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void RecordingLog::error(std::string_view text) {
  errors.emplace_back(text);
  if (echo_) std::fprintf(stderr, "ERROR: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace headless
