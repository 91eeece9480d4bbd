/*
 * Measures resident memory, gives free heap pages back, and holds the frame at which that is next
 * due. HeapTrim only keeps time: its caller polls due and calls release_free_heap itself.
 */
#include "platform/posix/heap_trim.h"

#include <unistd.h>

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace posix {

double resident_mb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long size = 0, resident = 0;
  // The second number counts resident pages: 2560 pages of 4096 bytes make 10 MB.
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

void HeapTrim::screen_entered(std::int64_t frame, std::int64_t mark) {
  next_ = Entry{frame + kSettle, mark};
}

std::optional<std::int64_t> HeapTrim::due(std::int64_t frame) {
  // Entered at frame 100, an entry is due from frame 190 on, so a skipped frame does not lose it;
  // the reset below hands it out once.
  if (!next_ || frame < next_->at) return std::nullopt;
  const std::int64_t mark = next_->mark;
  next_.reset();
  return mark;
}

}  // namespace posix
