#include "platform/posix/heap_trim.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace posix {

double resident_mb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long size = 0, resident = 0;
  const bool read = std::fscanf(f, "%ld %ld", &size, &resident) == 2;
  std::fclose(f);
  return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
                    (1024.0 * 1024.0)
              : 0;
}

void release_free_heap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void HeapTrim::screen_entered(std::int64_t frame) {
  // A later entry takes the place of what an earlier one left to come.
  at_ = {frame + kSoon, frame + kAfterTextures};
}

bool HeapTrim::due(std::int64_t frame) {
  bool now = false;
  while (!at_.empty() && at_.front() <= frame) {
    at_.erase(at_.begin());
    now = true;
  }
  return now;
}

}  // namespace posix
