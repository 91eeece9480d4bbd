/*
 * Writes each message to stderr as one line; the precision bounds the view, which need not be
 * null-terminated.
 */
#include "platform/posix/stderr_log.h"

#include <cstdio>

namespace posix {

void StderrLog::line(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void StderrLog::error(std::string_view text) {
  std::fprintf(stderr, "ERROR: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace posix
