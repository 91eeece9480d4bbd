#pragma once
// Plays out repeats and voltas: which written measure comes next in performance.

#include <cstddef>
#include <string>
#include <vector>

namespace content::musicxml {

struct RepeatMarks {
  bool forward = false;     // a repeat starts at its left
  bool backward = false;    // a repeat goes back at its right
  int times = 2;            // passes through the repeated section
  std::vector<int> ending;  // the passes of the volta it lies in; empty: none
};

// Indices of the written measures in the order they are played. Throws ScoreError (naming
// `file`) when the playing-out runs away.
std::vector<std::size_t> performed_order(const std::vector<RepeatMarks>& measures,
                                         const std::string& file);

}  // namespace content::musicxml
