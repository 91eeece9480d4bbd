#pragma once
// Hands the heap's free pages back to the system once a new screen has settled. A screen, its
// accompaniment's first rendering and the pictures and texts of the screens before free their
// memory in small blocks, which glibc keeps resident: a long play grew by 16 MB in its first
// round, and after three levels 26 MB of the heap stood free but resident. Main thread only.

#include <cstdint>
#include <optional>

namespace posix {

// Resident memory of this process in MB (/proc/self/statm), or 0 where it cannot be read.
double resident_mb();

// malloc_trim(0) under glibc; elsewhere nothing.
void release_free_heap();

class HeapTrim {
 public:
  // Frames after an entry before the trim: the fade in is over (0.6 s), and what the new
  // screen draws has been drawn.
  static constexpr std::int64_t kSettle = 90;

  // `frame` counts the window's frames; `mark` is any other count the caller wants back.
  void screen_entered(std::int64_t frame, std::int64_t mark);
  // At the frame the trim is due, the mark of the last entry before it; else nothing.
  // A later entry takes the place of an earlier one still to come.
  std::optional<std::int64_t> due(std::int64_t frame);

 private:
  struct Entry {
    std::int64_t at, mark;
  };
  std::optional<Entry> next_;
};

}  // namespace posix
