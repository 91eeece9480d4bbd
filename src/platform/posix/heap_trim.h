#pragma once
// Hands the heap's free pages back to the system some moments after each change of screen.
// A screen, its accompaniment's first rendering and the pictures and texts of the screens
// before free their memory in small blocks, which glibc keeps resident: a long play grew by
// 16 MB in its first round, and after three levels 26 MB of the heap stood free but resident.
// Main thread only.

#include <cstdint>
#include <vector>

namespace posix {

// Resident memory of this process in MB (/proc/self/statm), or 0 where it cannot be read.
double resident_mb();

// malloc_trim(0) under glibc; elsewhere nothing.
void release_free_heap();

class HeapTrim {
 public:
  // Frames after an entry at which the heap is trimmed: the next frame, for what the screen
  // before left; then once the window has dropped the old screen's textures (those unused for
  // 600 frames, swept every 120).
  static constexpr std::int64_t kSoon = 1;
  static constexpr std::int64_t kAfterTextures = 750;

  void screen_entered(std::int64_t frame);
  // True when the heap is to be trimmed at this frame; each moment answers once.
  bool due(std::int64_t frame);

 private:
  std::vector<std::int64_t> at_;  // frames still to come, ascending
};

}  // namespace posix
